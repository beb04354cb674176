#pragma once

#include <QString>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "zo/Export.h"

// 16-bit arithmetic of the world: values wrap, Int is the floor, conversions
// from reals round halves to even and fail when the result does not fit.
namespace zo {

constexpr int16_t wrap16(int64_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}
constexpr int32_t wrap32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}
// Held at the nearest end of the 16-bit range instead of wrapping.
constexpr int16_t saturate16(int64_t v) {
    return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

// Inline: senses and objects call these in every step.

// Int(x): the largest integer not above x.
inline double intFloor(double x) {
    return std::floor(x);
}

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline double roundHalfEven(double x) {
    return std::nearbyint(x);  // default FE_TONEAREST
}

// Throws Overflow for a conversion to 'what'.
[[noreturn]] ZO_SHARED_EXPORT void overflowTo(const char* what);

namespace detail {
template <typename T>
inline T checked(double x, const char* what) {
    const double r = roundHalfEven(x);
    // Written so that NaN fails too; infinities fail the range test.
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        overflowTo(what);
    return static_cast<T>(r);
}
}  // namespace detail

// Checked conversions: round half to even, throw Overflow when the result does not fit.
inline int16_t toInt16(double x) {
    return detail::checked<int16_t>(x, "a 16-bit integer");
}
inline int32_t toInt32(double x) {
    return detail::checked<int32_t>(x, "a 32-bit integer");
}
inline uint8_t toByte(double x) {
    return detail::checked<uint8_t>(x, "a byte");
}

// Int(x) as a 16-bit value, failing when it does not fit.
inline int16_t floorToInt16(double x) {
    return toInt16(intFloor(x));
}

// The leading number of a text: after spaces, an optional sign, digits, an
// optional decimal point and digits. 0 when there is none.
ZO_SHARED_EXPORT double leadingNumber(const QString& text);
// The same reading, and an exponent after the digits read too ("2.5e3").
ZO_SHARED_EXPORT double leadingNumberWithExponent(const QString& text);

// The whole text as a decimal number, blanks allowed around it; nothing when
// the text is not a number.
ZO_SHARED_EXPORT std::optional<double> parseNumber(const QString& text);

// Decimal text of a number as the program shows it: integers without a
// fraction, other values with up to seven significant digits.
ZO_SHARED_EXPORT QString numberText(double v);

}  // namespace zo
