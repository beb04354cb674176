#include "zo/Variant.h"

#include "zo/Failure.h"
#include "zo/Numeric.h"

// This goes through the checked conversion, so VARIANT(40000) throws instead of wrapping to a
// negative word.
VARIANT::VARIANT(int v) : v_(zo::toInt16(v)) {}
VARIANT::VARIANT(double v) : v_(static_cast<float>(v)) {}

bool VARIANT::isNumber() const {
    auto k = kind();
    return k == Kind::Int16 || k == Kind::Byte || k == Kind::Single;
}

double VARIANT::toDouble() const {
    switch (kind()) {
        case Kind::Empty:
            return 0.0;
        case Kind::Int16:
            return std::get<int16_t>(v_);
        case Kind::Byte:
            return std::get<uint8_t>(v_);
        case Kind::Single:
            return std::get<float>(v_);
        case Kind::Text: {
            auto n = zo::parseNumber(std::get<QString>(v_));
            if (!n)
                throw zo::TypeMismatch("text is not a number: " +
                                       std::get<QString>(v_).toStdString());
            return *n;
        }
        default:
            throw zo::TypeMismatch("value is not a number");
    }
}

int16_t VARIANT::toInt16() const {
    return zo::toInt16(toDouble());
}
int32_t VARIANT::toInt32() const {
    return zo::toInt32(toDouble());
}
uint8_t VARIANT::toByte() const {
    return zo::toByte(toDouble());
}

float VARIANT::toSingle() const {
    double d = toDouble();
    // The largest finite float bounds the range; a value inside it may still lose digits in the
    // cast.
    if (d > 3.4028234663852886e38 || d < -3.4028234663852886e38)
        throw zo::Overflow("overflow converting to a single");
    return static_cast<float>(d);
}

QString VARIANT::toText() const {
    switch (kind()) {
        case Kind::Empty:
            return QString();
        case Kind::Int16:
            return QString::number(std::get<int16_t>(v_));
        case Kind::Byte:
            return QString::number(std::get<uint8_t>(v_));
        case Kind::Single:
            return zo::numberText(std::get<float>(v_));
        case Kind::Text:
            return std::get<QString>(v_);
        default:
            throw zo::TypeMismatch("value is not a text");
    }
}

zo::Picture VARIANT::toPicture() const {
    // Unlike toArray, an empty value is not a mismatch here: it reads as no picture.
    if (kind() == Kind::Empty) return nullptr;
    if (kind() != Kind::Picture) throw zo::TypeMismatch("value is not a picture");
    return std::get<zo::Picture>(v_);
}

zo::VariantArrayRef VARIANT::toArray() const {
    if (kind() != Kind::Array) throw zo::TypeMismatch("value is not an array");
    return std::get<zo::VariantArrayRef>(v_);
}
