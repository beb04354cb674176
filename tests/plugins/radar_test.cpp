#include <gtest/gtest.h>

#include <random>

#include "PluginTestKit.h"
#include "plugins/senses/Talbrino_Radar/RadarExt.h"

using talbrino_radar::libraryTable;
using talbrino_radar::PositionTable;
using talbrino_radar::Radar;
using talbrino_radar::ZoExt;

namespace {

// The switch words of the four directions.
constexpr int16_t kDown = -32768, kUp = -16384, kRight = 0, kLeft = 16384;

uint8_t detect(int16_t sw, const NomletCollection& nomlet, const _NomClass& c) {
    uint8_t r = 1;
    Radar::Esegui(sw, nomlet, c, r);
    return r;
}

struct Detector : ::testing::Test {
    Detector() { libraryTable().reset(); }
    ~Detector() override { libraryTable().reset(); }
};

}  // namespace

// The first creature refreshes the table; a creature that is not in it
// (so not at any entry) then looks around the second one, at (100, 100).
TEST_F(Detector, WindowsOnEachSide) {
    NomletCollection nomlet;
    auto first = kit::creature("primo", 500, 500), other = kit::creature("altro", 100, 100);
    nomlet.Add(first);
    nomlet.Add(other);
    detect(kUp, nomlet, *first);
    struct Case {
        int16_t sw;
        int x, y;
        uint8_t seen;
    } cases[] = {
        // down: -21 <= Y - y <= 2
        {kDown, 100, 79, 1},
        {kDown, 100, 78, 0},
        {kDown, 100, 102, 1},
        {kDown, 100, 103, 0},
        {kDown, 109, 90, 1},
        {kDown, 110, 90, 0},
        // up: 4 <= Y - y <= 21
        {kUp, 100, 104, 1},
        {kUp, 100, 103, 0},
        {kUp, 91, 121, 1},
        {kUp, 100, 122, 0},
        {kUp, 100, 90, 0},
        // right: -21 <= X - x <= 2
        {kRight, 79, 100, 1},
        {kRight, 102, 109, 1},
        {kRight, 103, 100, 0},
        {kRight, 100, 110, 0},
        // left: 4 <= X - x <= 21
        {kLeft, 104, 100, 1},
        {kLeft, 103, 100, 0},
        {kLeft, 121, 91, 1},
        {kLeft, 122, 100, 0},
    };
    for (const auto& k : cases) {
        auto looker = kit::creature("guarda", k.x, k.y);
        EXPECT_EQ(detect(k.sw, nomlet, *looker), k.seen) << k.sw << " " << k.x << "," << k.y;
    }
}

TEST_F(Detector, ACreatureAloneSeesItselfDownAndRight) {
    NomletCollection nomlet;
    auto c = kit::creature("solo", 100, 100);
    nomlet.Add(c);
    EXPECT_EQ(detect(kDown, nomlet, *c), 1);
    EXPECT_EQ(detect(kRight, nomlet, *c), 1);
    EXPECT_EQ(detect(0, nomlet, *c), 1);  // word 0 looks right
    EXPECT_EQ(detect(kUp, nomlet, *c), 0);
    EXPECT_EQ(detect(kLeft, nomlet, *c), 0);

    auto above = kit::creature("sopra", 100, 90);
    nomlet.Add(above);
    EXPECT_EQ(detect(kUp, nomlet, *c), 1);
    above->setYpos(97);  // 3 above: not yet in the up window
    EXPECT_EQ(detect(kUp, nomlet, *c), 0);
}

TEST_F(Detector, OnlyTheFirstCreatureRefreshesTheTable) {
    NomletCollection nomlet;
    auto first = kit::creature("primo", 300, 300), second = kit::creature("secondo", 0, 10);
    nomlet.Add(first);
    nomlet.Add(second);
    // Never refreshed: every entry is at (0, 0), 10 above the second.
    EXPECT_EQ(detect(kUp, nomlet, *second), 1);
    EXPECT_EQ(libraryTable().entry(2).y, 0);
    detect(kUp, nomlet, *first);
    EXPECT_EQ(libraryTable().entry(2).y, 10);
    EXPECT_EQ(detect(kUp, nomlet, *second), 0);

    // The table keeps the positions of the first creature's last call.
    first->setXpos(0);
    first->setYpos(0);
    EXPECT_EQ(detect(kUp, nomlet, *second), 0);
    detect(kLeft, nomlet, *first);
    EXPECT_EQ(detect(kUp, nomlet, *second), 1);
}

// More creatures than the table starts with: it grows and sees them all.
TEST_F(Detector, MoreCreaturesThanTheTableHolds) {
    NomletCollection nomlet;
    auto first = kit::creature("primo", 1000, 1000);
    nomlet.Add(first);
    for (int i = 0; i < 3499; ++i) nomlet.Add(kit::creature(QString::number(i), -1000, -1000));
    auto last = kit::creature("ultimo", 1000, 990);
    nomlet.Add(last);
    EXPECT_EQ(detect(kUp, nomlet, *first), 1);
    EXPECT_EQ(libraryTable().size(), 3501);
    EXPECT_EQ(libraryTable().entry(3501).y, 990);
    EXPECT_EQ(libraryTable().entry(3502).y, 0);
}

TEST_F(Detector, ConstantNameNothingSavedNoDialog) {
    ZoExt radar;
    EXPECT_EQ(radar.DllName(), QStringLiteral("Talbrino_Radar"));
    EXPECT_EQ(radar.Nome(), QStringLiteral("Talbrino Creature Detect 1.0"));
    radar.setNome(QStringLiteral("Talbrino Creature Detect 1.0  [3]"));
    EXPECT_EQ(radar.Nome(), QStringLiteral("Talbrino Creature Detect 1.0"));
    EXPECT_EQ(radar.NumImage(), 0);

    StateArray out;
    out.resetForSave();
    out[0] = QStringLiteral("x");
    radar.Gsave(out);
    EXPECT_TRUE(out[0].isEmpty());
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(out[i], VARIANT(int16_t{0}));
    radar.Gload(out);

    NomletCollection nomlet;
    OggettiCollection oggetti;
    radar.proprietà(nomlet, oggetti);
    std::shared_ptr<_NomClass> c = kit::creature("c", 5, 5);
    nomlet.Add(c);
    int16_t sw = kDown;
    uint8_t r = 0;
    radar.Esegui(sw, nomlet, oggetti, c, r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(sw, kDown);
}

// Whatever happens between calls, the table follows the rule as first
// written: every call of the first creature, by identity or by name,
// refreshes it. A table of our own refreshed by that rule is the yardstick;
// namesakes, renames, removals, additions, a creature listed twice, moves,
// the loop's grid coming and going and a second collection all come by,
// and a creature calls with several words from one spot.
TEST_F(Detector, TableFollowsThePlainRuleWhateverChangesBetweenCalls) {
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const QString names[] = {"a", "b", "A", "ab", "ba"};
    auto someName = [&] { return names[pick(0, 4)]; };
    NomletCollection one, two;
    for (NomletCollection* w : {&one, &two})
        for (int i = 0; i < 5; ++i) w->Add(kit::creature(someName(), pick(0, 60), pick(0, 60)));
    auto outsider = kit::creature("a", 30, 30);
    PositionTable plain;
    kit::Published published;
    for (int call = 0; call < 4000; ++call) {
        NomletCollection& w = pick(0, 9) ? one : two;
        switch (pick(0, 9)) {
            case 0:
                if (w.Count()) w.Item(pick(1, w.Count()))->setName(someName());
                break;
            case 1:  // another creature takes the first one's name
                if (w.Count() > 1) w.Item(pick(2, w.Count()))->setName(w.Item(1)->name());
                break;
            case 2:
                if (w.Count()) w.Remove(pick(0, 1) ? 1 : pick(1, w.Count()));
                break;
            case 3:
                if (w.Count() < 8) w.Add(kit::creature(someName(), pick(0, 60), pick(0, 60)));
                break;
            case 4:  // the same creature listed twice
                if (w.Count() && w.Count() < 8) w.Add(w.Item(pick(1, w.Count())));
                break;
            case 5:
                if (w.Count()) w.Item(pick(1, w.Count()))->setXpos(int16_t(pick(0, 60)));
                break;
            case 6:
            case 7:
                published.publish(one);
                break;
            case 8:
                published.reset();
                break;
            default:
                break;
        }
        const int who = pick(0, w.Count());
        const _NomClass& c = who ? *w.Item(who) : *outsider;
        // A creature's cells call one after another, each with its own word.
        for (int again = pick(1, 4); again > 0; --again) {
            const auto sw = static_cast<int16_t>(pick(-32768, 32767));
            uint8_t got = 1;
            Radar::Esegui(sw, w, c, got);
            if (!w.isEmpty() && (w.Item(1).get() == &c || w.Item(1)->name() == c.name()))
                plain.refresh(w);
            ASSERT_EQ(libraryTable().size(), plain.size()) << call;
            for (int i = 1; i <= w.Count() + 1; ++i) {
                ASSERT_EQ(libraryTable().entry(i).x, plain.entry(i).x) << call << " entry " << i;
                ASSERT_EQ(libraryTable().entry(i).y, plain.entry(i).y) << call << " entry " << i;
            }
            // The answer as a plain scan of that table.
            const int X = c.Xpos(), Y = c.Ypos(), q = ((sw >> 8) + 128) / 64;
            uint8_t want = 0;
            for (int i = 1; i <= w.Count(); ++i) {
                const int dx = X - plain.entry(i).x, dy = Y - plain.entry(i).y;
                if (q == 0   ? std::abs(dx) <= 9 && dy >= -21 && dy <= 2
                    : q == 1 ? std::abs(dx) <= 9 && dy >= 4 && dy <= 21
                    : q == 2 ? std::abs(dy) <= 9 && dx >= -21 && dx <= 2
                             : std::abs(dy) <= 9 && dx >= 4 && dx <= 21)
                    want = 1;
            }
            ASSERT_EQ(got, want) << call;
        }
    }
}

// A looker that stays put while the others change between two of its calls:
// once the loop's grid is built again and the first creature has called,
// the looker's answer follows the new positions.
TEST_F(Detector, AnswerFromOneSpotFollowsTheNewGrid) {
    struct Case {
        const char* what;
        int ay;  // where the other creature starts, (100, ay)
        void (*change)(NomletCollection&);
    } cases[] = {
        {"moves out", 100, [](NomletCollection& w) { w.Item(2)->setYpos(200); }},
        {"moves in", 200, [](NomletCollection& w) { w.Item(2)->setYpos(100); }},
        {"removed", 100, [](NomletCollection& w) { w.Remove(2); }},
        {"one added", 200, [](NomletCollection& w) { w.Add(kit::creature("nuovo", 100, 100)); }},
    };
    for (const auto& k : cases) {
        libraryTable().reset();
        NomletCollection w;
        w.Add(kit::creature("primo", 500, 500));
        w.Add(kit::creature("altro", 100, k.ay));
        auto looker = kit::creature("guarda", 100, 110);  // looking up: 89..106
        kit::Published published;
        published.publish(w);
        detect(kDown, w, *w.Item(1));
        const uint8_t before = detect(kUp, w, *looker);
        k.change(w);
        published.publish(w);
        detect(kDown, w, *w.Item(1));
        const uint8_t after = detect(kUp, w, *looker);
        EXPECT_NE(before, after) << k.what;
        EXPECT_EQ(after, k.ay == 100 ? 0 : 1) << k.what;
    }
}
