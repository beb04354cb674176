// The locomotion sense's push, and the reading of a cell's word that the
// beam-like senses share, against the real-number arithmetic they were
// written in, over every word (and speed) they can receive.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "creature/NomClass.h"
#include "plugins/senses/Talbrino_Moto/Locomozione.h"
#include "plugins/senses/common/SwitchWord.h"
#include "zo/Failure.h"
#include "zo/Numeric.h"

using talbrino_moto::Locomozione;

namespace {

// The push as first written, in doubles.
void pushInReals(int16_t sw, int16_t speed, int16_t maxStep, _NomClass& creature) {
    const double s = speed;
    const double d = std::floor(sw / 256.0) + 128;
    if (d < 64)
        creature.setXstep(zo::toInt16(creature.Xstep() - std::floor((s / 8) * (d / 10))));
    else if (d < 128)
        creature.setXstep(zo::toInt16(std::floor(((d - 64) / 10) * (s / 8)) + creature.Xstep()));
    else if (d < 192)
        creature.setYstep(zo::toInt16(creature.Ystep() - std::floor((s * ((d - 128) / 10)) / 8)));
    else
        creature.setYstep(zo::toInt16(std::floor((((d - 192) / 10) * s) / 8) + creature.Ystep()));
    const int m = maxStep;
    if (creature.Xstep() > m)
        creature.setXstep(zo::toInt16(m));
    else if (creature.Xstep() < -m)
        creature.setXstep(zo::toInt16(-m));
    if (creature.Ystep() > m)
        creature.setYstep(zo::toInt16(m));
    else if (creature.Ystep() < -m)
        creature.setYstep(zo::toInt16(-m));
}

struct Outcome {
    int16_t x, y;
    bool failed;
    bool operator==(const Outcome&) const = default;
};

template <typename Push>
Outcome run(NomClass& c, int16_t x0, int16_t y0, Push push) {
    c.setXstep(x0);
    c.setYstep(y0);
    bool failed = false;
    try {
        push();
    } catch (const zo::Overflow&) {
        failed = true;
    }
    return {c.Xstep(), c.Ystep(), failed};
}

}  // namespace

// Every speed with every word's high byte (the low byte plays no part), from
// a standing start and no effective bound: the push itself.
TEST(LocomozioneArithmetic, EveryPushOfEverySpeedMatchesTheRealArithmetic) {
    NomClass c;
    Locomozione moto;
    moto.maxStep = 32767;
    int mismatches = 0;
    for (int speed = -32768; speed <= 32767; ++speed) {
        moto.speed = static_cast<int16_t>(speed);
        for (int d = 0; d < 256; ++d) {
            const auto sw = static_cast<int16_t>((d - 128) * 256 + (speed & 255));
            const Outcome got = run(c, 0, 0, [&] { moto.Esegui(sw, c, 1); });
            const Outcome want =
                run(c, 0, 0, [&] { pushInReals(sw, moto.speed, moto.maxStep, c); });
            if (!(got == want) && ++mismatches <= 5)
                ADD_FAILURE() << "speed " << speed << " d " << d << ": " << got.x << "," << got.y
                              << " against " << want.x << "," << want.y;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// All 65,536 words with the settings' edge values and steps near the ends of
// the 16-bit range, failures included.
TEST(LocomozioneArithmetic, EveryWordWithEdgeSettingsMatchesTheRealArithmetic) {
    const int16_t speeds[] = {-32768, -1, 0, 1, 11, 50, 32767};
    const int16_t bounds[] = {-32768, -1, 0, 40, 100, 32767};
    const int16_t starts[][2] = {{0, 0},          {32767, -32768}, {-32768, 32767},
                                 {-30000, 30000}, {41, -41},       {-100, 100}};
    NomClass c;
    Locomozione moto;
    int mismatches = 0, failures = 0;
    for (int16_t speed : speeds)
        for (int16_t bound : bounds) {
            moto.speed = speed;
            moto.maxStep = bound;
            for (const auto& start : starts)
                for (int w = -32768; w <= 32767; ++w) {
                    const auto sw = static_cast<int16_t>(w);
                    const Outcome got = run(c, start[0], start[1], [&] { moto.Esegui(sw, c, 1); });
                    const Outcome want =
                        run(c, start[0], start[1], [&] { pushInReals(sw, speed, bound, c); });
                    failures += want.failed;
                    if (!(got == want) && ++mismatches <= 5)
                        ADD_FAILURE() << "speed " << speed << " bound " << bound << " word " << w;
                }
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(failures, 0);  // the overflow paths were reached
    // An inactive cell does nothing, whatever the word.
    moto.speed = 50;
    EXPECT_EQ(run(c, 5, -5, [&] { moto.Esegui(32767, c, 0); }), (Outcome{5, -5, false}));
    // A fresh sense, whatever its first settings: nothing counts as worked
    // out before its first push.
    for (int16_t speed : speeds)
        for (int16_t bound : bounds) {
            const auto sw = static_cast<int16_t>(100 * 256 + 7);
            Locomozione fresh;
            fresh.speed = speed;
            fresh.maxStep = bound;
            const uint8_t on = 1;
            EXPECT_EQ(run(c, 3, -3, [&] { fresh.EseguiCelle(&sw, &on, 1, c); }),
                      run(c, 3, -3, [&] { pushInReals(sw, speed, bound, c); }))
                << "speed " << speed << " bound " << bound;
        }
}

TEST(SwitchWordArithmetic, HighByteAndBeamOfEveryWordMatchTheRealArithmetic) {
    for (int w = -32768; w <= 32767; ++w) {
        const auto sw = static_cast<int16_t>(w);
        const int inReals = static_cast<int>(std::floor(sw / 256.0)) + 128;
        ASSERT_EQ(zo::sense::highByte(sw), inReals) << w;
        ASSERT_EQ(static_cast<int>(zo::sense::beamOf(sw)), inReals / 64) << w;
    }
}

// A creature's run of cells in one call against the same cells one by one:
// the same steps, and a failure at the same point, with bounds that do and
// do not keep every sum within 16 bits and steps starting inside and outside
// the bound.
TEST(LocomozioneArithmetic, ARunOfCellsPushesAsEachCellInTurn) {
    const int16_t speeds[] = {-32768, -1, 0, 11, 50, 32767};
    const int16_t bounds[] = {-32768, -40, 0, 40, 32767};
    const int16_t starts[][2] = {{0, 0}, {39, -40}, {41, 0}, {0, -41}, {32767, -32768}};
    std::mt19937 rng(5);
    NomClass c;
    Locomozione moto;
    for (int16_t speed : speeds)
        for (int16_t bound : bounds)
            for (const auto& start : starts)
                for (int trial = 0; trial < 40; ++trial) {
                    moto.speed = speed;
                    moto.maxStep = bound;
                    const int n = std::uniform_int_distribution<int>(1, 30)(rng);
                    std::vector<int16_t> words;
                    std::vector<uint8_t> active;
                    for (int i = 0; i < n; ++i) {
                        words.push_back(static_cast<int16_t>(rng()));
                        // Now and then a run with no active cell at all.
                        active.push_back(static_cast<uint8_t>(trial % 4 != 0 && rng() % 3 != 0));
                    }
                    const Outcome once = run(c, start[0], start[1], [&] {
                        moto.EseguiCelle(words.data(), active.data(), n, c);
                    });
                    const Outcome each = run(c, start[0], start[1], [&] {
                        for (int i = 0; i < n; ++i) moto.Esegui(words[i], c, active[i]);
                    });
                    ASSERT_EQ(once, each) << "speed " << speed << " bound " << bound << " start "
                                          << start[0] << "," << start[1];
                }
}
