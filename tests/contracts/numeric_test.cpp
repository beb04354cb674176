/*
 * Checks the numeric helpers. wrap16 and wrap32 wrap by 2^16 and 2^32, saturate16 clamps, and
 * intFloor rounds toward minus infinity. toInt16, toByte and toInt32 round half to even and throw
 * Overflow outside their range. leadingNumber reads the number at the start of text, and
 * parseNumber accepts only text that is one number.
 */
#include "zo/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>

#include "zo/Failure.h"

using namespace zo;

TEST(Numeric, WrapAndFloor) {
    EXPECT_EQ(wrap16(32767 + 1), -32768);
    EXPECT_EQ(wrap16(-32768 - 1), 32767);
    // 65541 - 65536 = 5.
    EXPECT_EQ(wrap16(65536 + 5), 5);
    EXPECT_EQ(wrap32(2147483647LL + 1), -2147483647 - 1);
    EXPECT_EQ(intFloor(-0.5), -1.0);
    EXPECT_EQ(intFloor(2.999), 2.0);
    EXPECT_EQ(intFloor(-3.0), -3.0);
}

TEST(Numeric, SaturateHoldsAtTheEnds) {
    EXPECT_EQ(saturate16(32767 + 1), 32767);
    EXPECT_EQ(saturate16(-32768 - 1), -32768);
    EXPECT_EQ(saturate16(INT64_MAX), 32767);
    EXPECT_EQ(saturate16(INT64_MIN), -32768);
    EXPECT_EQ(saturate16(-5), -5);
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. So -32768.5 stays in
// range as -32768, while 32767.5 rounds to 32768 and overflows.
TEST(Numeric, RoundsHalfToEvenAndChecksRange) {
    struct Case {
        double in;
        int expected;
    } cases[] = {{0.5, 0},    {1.5, 2},         {2.5, 2},          {3.5, 4},
                 {-2.5, -2},  {-3.5, -4},       {12.5, 12},        {13.5, 14},
                 {2.4999, 2}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& c : cases) EXPECT_EQ(toInt16(c.in), c.expected) << c.in;

    for (double bad : {32767.5, 40000.0, -32768.6, -40000.0, double(NAN), double(INFINITY)})
        EXPECT_THROW(toInt16(bad), Overflow) << bad;
    EXPECT_EQ(toByte(255.4), 255);
    EXPECT_THROW(toByte(-0.6), Overflow);
    EXPECT_THROW(toByte(255.5), Overflow);  // 256 after rounding
    EXPECT_EQ(toInt32(2147483647.0), 2147483647);
    EXPECT_THROW(toInt32(2147483648.0), Overflow);
    // Floors rather than rounds: -0.1 gives -1, where toInt16 would give 0.
    EXPECT_EQ(floorToInt16(-0.1), -1);
}

TEST(Numeric, LeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {{"60", 60}, {"  25abc", 25}, {"-12.75xyz", -12.75}, {"+7", 7},         {"abc", 0},
                 {"", 0},    {"   ", 0},      {".5", 0.5},           {"3.", 3},         {"-", 0},
                 {"1,5", 1}, {"2.5 e", 2.5},  {"40000", 40000},      {" 31000 ", 31000}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Digits beyond any number's range read as that much, never as 0.
    const QString huge(400, u'9');
    EXPECT_EQ(leadingNumber(huge), INFINITY);
    EXPECT_EQ(leadingNumber(QStringLiteral("-") + huge + QStringLiteral("x")), -INFINITY);
    EXPECT_THROW(toInt16(leadingNumber(huge)), Overflow);
    // A tail too small to represent reads as 0 without failing.
    EXPECT_EQ(leadingNumber(QStringLiteral("0.") + QString(400, u'0') + u'1'), 0.0);
}

TEST(Numeric, ParseWholeNumber) {
    // Spaces around the number and exponent notation are accepted. Any other text before, inside
    // or after it, or no digits at all, gives no value.
    EXPECT_EQ(parseNumber(" 12.5 "), 12.5);
    EXPECT_EQ(parseNumber("-3"), -3.0);
    EXPECT_EQ(parseNumber("1E3"), 1000.0);
    for (const char* bad : {"", " ", "12abc", "abc", "1 2", "-", "."})
        EXPECT_FALSE(parseNumber(QString::fromUtf8(bad)).has_value()) << bad;
}
