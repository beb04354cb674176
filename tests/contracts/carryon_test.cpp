#include "zo/CarryOn.h"

#include <gtest/gtest.h>

#include "zo/Failure.h"

using namespace zo;

TEST(CarryOn, RecordsWhatFailedAndWhereThenGoesOn) {
    const uint64_t before = lastPassedOver().count;
    int ran = 0;
    EXPECT_TRUE(carryOn("first", [&] { ++ran; }));
    EXPECT_EQ(lastPassedOver().count, before);  // a statement that runs through is not recorded

    EXPECT_FALSE(carryOn("overflow step", [&] {
        ++ran;
        throw Overflow("too wide");
    }));
    PassedOver p = lastPassedOver();
    EXPECT_EQ(p.where, "overflow step");
    EXPECT_EQ(p.what, "too wide");
    EXPECT_EQ(p.count, before + 1);

    // Foreign code may throw anything.
    EXPECT_FALSE(carryOn("foreign", [] { throw 42; }));
    p = lastPassedOver();
    EXPECT_EQ(p.where, "foreign");
    EXPECT_EQ(p.what, "");
    EXPECT_EQ(p.count, before + 2);
    EXPECT_EQ(ran, 2);
}
