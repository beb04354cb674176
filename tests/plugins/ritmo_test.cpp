#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "PluginTestKit.h"
#include "plugins/senses/Talbrino_Ritmo/RitmoExt.h"
#include "tests/support/GuiTestApp.h"
#include "zo/Random.h"

using talbrino_ritmo::Ritmo;
using talbrino_ritmo::ZoExt;

namespace {

struct Clock : ::testing::Test {
    Clock() {
        for (const char* n : {"a", "b", "c"}) nomlet.Add(kit::creature(n, 0, 0));
        ritmo.setCounter(0);
    }
    uint8_t call(int i, int16_t sw = 0) {
        uint8_t r = 0;
        ritmo.Esegui(sw, nomlet, *nomlet.Item(i), r);
        return r;
    }
    // One cycle in which every creature calls once.
    void cycle() {
        for (int i = 1; i <= nomlet.Count(); ++i) call(i);
    }
    Ritmo ritmo;
    NomletCollection nomlet;
};

}  // namespace

TEST(Ritmo, StartsAtARandomCount) {
    zo::Random::instance().queueDraws({0.0, 0.999, 0.5});
    EXPECT_EQ(Ritmo().counter(), 0);
    EXPECT_EQ(Ritmo().counter(), 254);
    EXPECT_EQ(Ritmo().counter(), 127);
}

TEST_F(Clock, EachCallReadsTheBitThePreviousCallChose) {
    ritmo.setCounter(0b1010'1001);
    // First call: bit 0 whatever the word.
    struct Step {
        int16_t sw;
        uint8_t expected;
    } steps[] = {{3, 1}, {5, 1}, {6, 1}, {7, 0}, {-1, 1}, {8, 1}, {1, 1}, {2, 0}};
    // Bits read: 0, 3, 5, 6, 7, 7 (-1 AND 7), 0 (8 AND 7), 1.
    for (const auto& s : steps) {
        uint8_t r = 1 - s.expected;
        ritmo.Esegui(s.sw, nomlet, *nomlet.Item(1), r);
        EXPECT_EQ(r, s.expected) << s.sw;
    }
    EXPECT_EQ(ritmo.bitNumber(), 2);
}

TEST_F(Clock, AdvancesOncePerRoundOfCallers) {
    cycle();
    EXPECT_EQ(ritmo.counter(), 1);
    // Three cells of one creature are one change of caller.
    call(1);
    call(1);
    call(1);
    call(2);
    EXPECT_EQ(ritmo.counter(), 1);
    call(3);
    EXPECT_EQ(ritmo.counter(), 2);
    // Two of three creatures calling: every third change.
    for (int k = 0; k < 3; ++k) {
        call(1);
        call(2);
    }
    EXPECT_EQ(ritmo.counter(), 4);
}

// The count runs 0..254: bit 7 is set from 128 to 254, a period of 255.
TEST_F(Clock, Bit7HasAPeriodOf255) {
    ritmo.setCounter(127);
    int ones = 0;
    for (int k = 0; k < 255; ++k) {
        call(1, 7);
        ones += call(2, 7);  // reads bit 7 before this cycle's advance
        call(3, 7);
    }
    EXPECT_EQ(ones, 127);
    EXPECT_EQ(ritmo.counter(), 127);
}

TEST_F(Clock, ALoneCreatureAdvancesItOnce) {
    NomletCollection alone;
    alone.Add(nomlet.Item(1));
    for (int k = 0; k < 5; ++k) {
        uint8_t r = 0;
        ritmo.Esegui(0, alone, *alone.Item(1), r);
    }
    EXPECT_EQ(ritmo.counter(), 1);
}

// Creatures leave while a round is part-way: the clock goes on instead of
// waiting for a count of callers it has already passed.
TEST_F(Clock, KeepsGoingWhenThePopulationShrinks) {
    call(1);
    call(2);
    EXPECT_EQ(ritmo.callerChanges(), 2);
    nomlet.Remove(3);
    nomlet.Remove(2);
    call(1);
    EXPECT_EQ(ritmo.callerChanges(), 0);
    EXPECT_EQ(ritmo.counter(), 1);
}

TEST(RitmoExt, ANewDialogAtEveryOpening) {
    auto timer = std::make_unique<ZoExt>();
    EXPECT_EQ(timer->DllName(), QStringLiteral("Talbrino_Ritmo"));
    EXPECT_EQ(timer->Nome(), QStringLiteral("Talbrino Timer Generator 1.0"));
    EXPECT_EQ(timer->NumImage(), 0);
    timer->setNome(QStringLiteral("Ritmo  [4]"));
    NomletCollection nomlet;
    OggettiCollection oggetti;
    timer->proprietà(nomlet, oggetti);
    QPointer<zo::frame::PropertyDialog> first = timer->lastDialog();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Ritmo  [4]"));
    EXPECT_EQ(first->presetBox(), nullptr);
    EXPECT_EQ(first->sliderCount(), 0);
    EXPECT_EQ(first->okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(first->helpButton()->text(), QStringLiteral("Help"));
    EXPECT_FALSE(first->windowFlags() & Qt::WindowStaysOnTopHint);

    timer->proprietà(nomlet, oggetti);
    QPointer<zo::frame::PropertyDialog> second = timer->lastDialog();
    EXPECT_NE(second.data(), first.data());
    EXPECT_TRUE(first->isVisible());
    second->okButton()->click();
    kit::flushDeletes();
    EXPECT_TRUE(second.isNull());

    StateArray out;
    out.resetForSave();
    timer->Gsave(out);
    EXPECT_EQ(out[1], VARIANT(QStringLiteral("Ritmo  [4]")));
    EXPECT_EQ(out[2], VARIANT(int16_t{0}));
    StateArray in;
    in[1] = QStringLiteral("Battito");
    timer->Gload(in);
    EXPECT_EQ(timer->Nome(), QStringLiteral("Battito"));

    timer.reset();  // its windows go with it
    EXPECT_TRUE(first.isNull());
}
