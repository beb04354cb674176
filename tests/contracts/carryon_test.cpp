/*
 * Tests carryOn, which runs a statement and returns whether it ran through; on any throw it
 * records where and what in a record shared by the whole process. That record holds the last
 * failure with a running count, and per-place-and-plug-in tallies that forgetPassedOver clears.
 */
#include "zo/CarryOn.h"

#include <gtest/gtest.h>

#include "zo/Failure.h"

using namespace zo;

TEST(CarryOn, RecordsWhatFailedAndWhereThenGoesOn) {
    // A baseline rather than zero, since earlier tests may already have counted failures and
    // forgetting never resets this count (see the end of the next test).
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
    // A throw of something other than a zo exception still counts, with an empty message.
    p = lastPassedOver();
    EXPECT_EQ(p.where, "foreign");
    EXPECT_EQ(p.what, "");
    EXPECT_EQ(p.count, before + 2);
    EXPECT_EQ(ran, 2);
}

// Failures are counted by place and plug-in, with the last message of each;
// the plug-in's name is asked only when its code failed.
TEST(CarryOn, CountsFailuresByPlaceAndPlugin) {
    // Clears the tallies so the rows and totals below start from none.
    forgetPassedOver();
    int asked = 0;
    auto name = [&](const char* n) {
        return [&asked, n] {
            ++asked;
            return std::string(n);
        };
    };
    EXPECT_TRUE(carryOn(
        "cycle", [] {}, name("Cibo")));
    // The name callable is not called for a statement that ran through.
    EXPECT_EQ(asked, 0);
    for (int i = 0; i < 3; ++i)
        carryOn(
            "cycle", [i] { throw Failure("step " + std::to_string(i)); }, name("Cibo"));
    carryOn(
        "cycle", [] { throw 7; }, name("Incrocio"));
    carryOn(
        "drawing", [] { throw Failure("no picture"); }, name("Cibo"));
    carryOn("mouse", [] { throw Failure("lost"); });
    // A name that cannot be had leaves the plug-in unnamed, the failure counted.
    carryOn(
        "cycle", [] { throw Failure("x"); }, []() -> std::string { throw 1; });

    const auto counts = passedOverCounts();
    // Three failures of "cycle" in Cibo merge into one row that keeps the last message, "step 2".
    // That makes 3 + 1 + 1 + 1 + 1 = 7 failures in five rows, checked in the order each pair first
    // failed. Only the five calls made through name() raise asked.
    ASSERT_EQ(counts.size(), 5u);
    const struct {
        const char *where, *plugin, *what;
        uint64_t count;
    } expected[] = {{"cycle", "Cibo", "step 2", 3},
                    {"cycle", "Incrocio", "", 1},
                    {"drawing", "Cibo", "no picture", 1},
                    {"mouse", "", "lost", 1},
                    {"cycle", "", "x", 1}};
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i].where, expected[i].where) << i;
        EXPECT_EQ(counts[i].plugin, expected[i].plugin) << i;
        EXPECT_EQ(counts[i].what, expected[i].what) << i;
        EXPECT_EQ(counts[i].count, expected[i].count) << i;
    }
    EXPECT_EQ(passedOverSinceForget(), 7u);
    EXPECT_EQ(asked, 5);

    const uint64_t total = lastPassedOver().count;
    // Forgetting empties the tallies and the since-forget count, but the last record's running
    // count carries on.
    forgetPassedOver();
    EXPECT_TRUE(passedOverCounts().empty());
    EXPECT_EQ(passedOverSinceForget(), 0u);
    EXPECT_EQ(lastPassedOver().count, total);
}
