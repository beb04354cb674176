#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "zo/Export.h"
#include "zo/Picture.h"

namespace zo {
class VARIANT;
using VariantArray = std::vector<VARIANT>;
using VariantArrayRef = std::shared_ptr<VariantArray>;
}  // namespace zo

// The interfaces' tagged value: empty, a 16-bit integer, an 8-bit integer, a
// 32-bit float, a text, a picture, or a reference to an array of values.
// Reading a text as a number parses it as a decimal number (blanks allowed
// around it) and rounds half to even to the target width; reading a number as
// text gives its decimal form. A conversion that cannot be made throws.
class ZO_SHARED_EXPORT VARIANT {
  public:
    enum class Kind { Empty, Int16, Byte, Single, Text, Picture, Array };

    VARIANT() = default;
    VARIANT(int16_t v) : v_(v) {}
    VARIANT(uint8_t v) : v_(v) {}
    VARIANT(float v) : v_(v) {}
    VARIANT(const QString& v) : v_(v) {}
    VARIANT(const char* v) : v_(QString::fromUtf8(v)) {}
    VARIANT(zo::Picture v) : v_(std::move(v)) {}
    VARIANT(zo::VariantArrayRef v) : v_(std::move(v)) {}
    // Integer literals become 16-bit integers and reals single-precision ones;
    // a value that does not fit fails.
    VARIANT(int v);
    VARIANT(double v);

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNumber() const;

    int16_t toInt16() const;
    int32_t toInt32() const;
    uint8_t toByte() const;
    float toSingle() const;
    double toDouble() const;
    QString toText() const;
    zo::Picture toPicture() const;  // none for an empty value
    zo::VariantArrayRef toArray() const;

    bool operator==(const VARIANT& o) const { return v_ == o.v_; }

  private:
    std::variant<std::monostate, int16_t, uint8_t, float, QString, zo::Picture, zo::VariantArrayRef>
        v_;
};
