#include <gtest/gtest.h>

#include <QPushButton>
#include <random>

#include "EstensioniOggetti.h"
#include "PluginTestKit.h"
#include "plugins/senses/Talbrino_Vista/VistaExt.h"
#include "tests/support/GuiTestApp.h"

using talbrino_vista::librarySettings;
using talbrino_vista::Vista;
using talbrino_vista::ZoExt;

namespace {

constexpr int32_t kFood = 10922, kPoison = 23763, kWall = 26431;

std::shared_ptr<EstensioneOggetti> object(int x, int y, int32_t kind) {
    auto o = std::make_shared<EstensioneOggetti>();
    o->setMouseX(static_cast<int16_t>(x));
    o->setMouseY(static_cast<int16_t>(y));
    o->setID(kind);
    return o;
}

// One creature looking: it is alone, so its calls always refresh the table.
struct Sight : ::testing::Test {
    Sight() { nomlet.Add(me); }
    uint8_t look(int16_t sw, uint8_t input = 1) {
        uint8_t r = input;
        vista.Esegui(sw, nomlet, oggetti, *me, r);
        return r;
    }
    Vista vista;
    std::shared_ptr<NomClass> me = kit::creature("io", 100, 100);
    NomletCollection nomlet;
    OggettiCollection oggetti;
};

}  // namespace

TEST_F(Sight, BitAndDirectionFromTheSwitch) {
    struct Case {
        int16_t sw;
        int bit;
        int dx, dy;  // where the object must lie to be in the cell's direction
    } cases[] = {
        {0, 8, -5, 0},      {1, 8, 5, 0},  {2, 8, 0, -5},    {3, 8, 0, 5},      {28672, 15, -5, 0},
        {-32768, 0, -5, 0}, {-1, 7, 0, 5}, {4096, 9, -5, 0}, {-28669, 1, 0, 5}, {32767, 15, 0, 5},
    };
    for (const auto& k : cases) {
        oggetti.clear();
        oggetti.Add(object(100 + k.dx, 100 + k.dy, 1 << k.bit));
        EXPECT_EQ(look(k.sw, 0), 1) << k.sw;
        oggetti.clear();
        oggetti.Add(object(100 + k.dx, 100 + k.dy, 0xFFFF & ~(1 << k.bit)));
        EXPECT_EQ(look(k.sw), 0) << k.sw;
        oggetti.clear();  // on the other side: not seen
        oggetti.Add(object(100 - k.dx, 100 - k.dy, 1 << k.bit));
        EXPECT_EQ(look(k.sw), 0) << k.sw;
    }
}

TEST_F(Sight, FieldOfViewAndLevelObjects) {
    struct Case {
        int x, y;
        int16_t sw;
        uint8_t seen;
    } cases[] = {
        {130, 100, 1, 1}, {131, 100, 1, 0}, {70, 130, 0, 1},  {70, 131, 0, 0},
        {100, 70, 2, 1},  {100, 69, 2, 0},  {100, 100, 0, 1}, {100, 100, 1, 1},
        {100, 100, 2, 1}, {100, 100, 3, 1}, {100, 130, 0, 1}, {100, 130, 1, 1},
    };
    for (const auto& k : cases) {
        oggetti.clear();
        oggetti.Add(object(k.x, k.y, 1 << 8));  // bit 8 for words 0..3
        EXPECT_EQ(look(k.sw, 0), k.seen) << k.x << "," << k.y << " " << k.sw;
    }
    // Narrower fields of view, on each axis.
    librarySettings().fovX = 10;
    librarySettings().fovY = 5;
    oggetti.clear();
    oggetti.Add(object(110, 105, 1 << 8));
    EXPECT_EQ(look(1, 0), 1);
    oggetti.clear();
    oggetti.Add(object(111, 100, 1 << 8));
    EXPECT_EQ(look(1, 0), 0);
    oggetti.clear();
    oggetti.Add(object(100, 106, 1 << 8));
    EXPECT_EQ(look(3, 0), 0);
}

TEST_F(Sight, KindCodesAndTheLastObjectInViewWins) {
    oggetti.Add(object(90, 100, kFood));
    const int16_t bit0 = -32768, bit1 = -28672, bit7 = -4096;  // all looking left
    EXPECT_EQ(look(bit1, 0), 1);
    EXPECT_EQ(look(bit0), 0);
    oggetti.clear();
    oggetti.Add(object(90, 100, kPoison));
    EXPECT_EQ(look(bit0, 0), 1);

    oggetti.clear();
    oggetti.Add(object(90, 100, kFood));
    oggetti.Add(object(95, 100, kWall));
    EXPECT_EQ(look(bit7), 0);
    oggetti.Add(object(300, 100, kFood));  // out of view: no say
    EXPECT_EQ(look(bit7), 0);
    oggetti.Remove(2);
    EXPECT_EQ(look(bit7, 0), 1);

    oggetti.clear();
    EXPECT_EQ(look(bit7, 1), 0);  // no objects: always 0, whatever the input
}

// The table is refreshed only by the calls of the creature remembered when
// a round of as many calls as there are creatures ends.
TEST(Vista, TableRefreshedByOneCreature) {
    Vista vista;
    auto a = kit::creature("a", 100, 100), b = kit::creature("b", 100, 100);
    NomletCollection nomlet;
    nomlet.Add(a);
    nomlet.Add(b);
    OggettiCollection oggetti;
    auto o = object(90, 100, 1 << 8);
    oggetti.Add(o);
    auto look = [&](const std::shared_ptr<NomClass>& c) {
        uint8_t r = 0;
        vista.Esegui(0, nomlet, oggetti, *c, r);
        return r;
    };
    // Before the first round ends nobody is remembered: the table is all 0.
    EXPECT_EQ(look(a), 0);
    EXPECT_EQ(vista.callCounter(), 1);
    EXPECT_EQ(look(b), 0);
    EXPECT_EQ(vista.callCounter(), 0);
    EXPECT_EQ(vista.rememberedName(), QStringLiteral("a"));
    EXPECT_EQ(look(b), 0);  // b's calls do not refresh
    EXPECT_EQ(look(a), 1);  // a's do
    EXPECT_EQ(vista.entry(1).kind, 1 << 8);

    o->setMouseX(300);  // moved away: b sees it where a last saw it
    EXPECT_EQ(look(b), 1);
    EXPECT_EQ(look(a), 0);
    EXPECT_EQ(look(b), 0);

    // Objects added since the last refresh read as fresh entries at (0, 0).
    a->setXpos(5);
    a->setYpos(5);
    oggetti.Add(object(3, 5, 1 << 8));
    EXPECT_EQ(look(a), 1);  // a refreshes: the new object is in its table
    b->setXpos(5);
    b->setYpos(5);
    oggetti.Add(object(3, 5, 1 << 8));
    EXPECT_EQ(look(b), 0);  // entry 3 is still the fresh (0, 0) of kind 0
}

// All of a creature's cells at once answer as its cells one by one: the
// round of calls ending part-way through a creature, the first creature's
// refresh then seeing objects that moved, and objects added since.
TEST(Vista, CellsAtOnceAnswerAsOneByOne) {
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Vista once, byCell;
    NomletCollection nomlet;
    // The third bears the first one's name: its calls refresh as well.
    for (const char* name : {"a", "b", "a"}) nomlet.Add(kit::creature(name, 100, 100));
    OggettiCollection oggetti;
    for (int i = 0; i < 3; ++i) oggetti.Add(object(100, 100, pick(0, 0xFFFF)));
    for (int round = 0; round < 400; ++round) {
        // Now and then another creature comes first, and its name is remembered.
        if (pick(0, 3) == 0) {
            auto first = nomlet.Item(1);
            nomlet.Remove(1);
            nomlet.Add(first);
        }
        auto& c = static_cast<NomClass&>(*nomlet.Item(pick(1, 3)));
        c.setXpos(static_cast<int16_t>(pick(60, 140)));
        c.setYpos(static_cast<int16_t>(pick(60, 140)));
        for (const auto& o : oggetti) {
            o->setMouseX(static_cast<int16_t>(pick(60, 140)));
            o->setMouseY(static_cast<int16_t>(pick(60, 140)));
        }
        if (round % 50 == 49) oggetti.Add(object(pick(60, 140), pick(60, 140), pick(0, 0xFFFF)));
        const int n = pick(1, 8);
        std::vector<int16_t> sw(static_cast<size_t>(n));
        std::vector<uint8_t> r(static_cast<size_t>(n), 7);
        for (int16_t& w : sw) w = static_cast<int16_t>(pick(-32768, 32767));
        once.EseguiCelle(sw.data(), r.data(), n, nomlet, oggetti, c, c.name(), c.Xpos(), c.Ypos());
        for (int i = 0; i < n; ++i) {
            uint8_t one = 7;
            byCell.Esegui(sw[static_cast<size_t>(i)], nomlet, oggetti, c, one);
            ASSERT_EQ(r[static_cast<size_t>(i)], one) << "round " << round << ", cell " << i;
        }
        ASSERT_EQ(once.callCounter(), byCell.callCounter());
    }
}

// More objects than the table starts with: it grows and every one is seen.
TEST_F(Sight, MoreObjectsThanTheTableHolds) {
    for (int i = 0; i < 1500; ++i) oggetti.Add(object(1000, 1000, 0));
    oggetti.Add(object(90, 100, 1 << 8));
    EXPECT_EQ(look(0, 0), 1);
    EXPECT_GE(vista.tableSize(), 1501);
    EXPECT_EQ(vista.entry(1501).x, 90);
}

TEST(VistaExt, FieldsOfViewSharedAndResetByANewInstance) {
    ZoExt one;
    auto two = std::make_unique<ZoExt>();
    EXPECT_EQ(one.DllName(), QStringLiteral("Talbrino_Vista"));
    EXPECT_EQ(one.Nome(), QStringLiteral("Talbrino Visiva-Input 1.0"));
    EXPECT_EQ(one.NumImage(), 0);

    StateArray in;
    in[1] = QStringLiteral("Occhio");
    in[2] = QStringLiteral("12");
    in[3] = QStringLiteral("7");
    two->Gload(in);
    EXPECT_EQ(two->Nome(), QStringLiteral("Occhio"));
    StateArray out;
    out.resetForSave();
    one.Gsave(out);
    EXPECT_EQ(out[1], VARIANT(QStringLiteral("Talbrino Visiva-Input 1.0")));
    EXPECT_EQ(out[2], VARIANT(int16_t{12}));
    EXPECT_EQ(out[3], VARIANT(int16_t{7}));
    EXPECT_EQ(out[4], VARIANT(int16_t{0}));

    ZoExt third;  // inserting another resets them for every instance
    out.resetForSave();
    one.Gsave(out);
    EXPECT_EQ(out[2], VARIANT(int16_t{30}));
    EXPECT_EQ(out[3], VARIANT(int16_t{30}));
}

TEST(VistaExt, OneDialogForTheLibrary) {
    ZoExt one, two;
    librarySettings().fovX = 20;
    librarySettings().fovY = 40;
    NomletCollection nomlet;
    OggettiCollection oggetti;
    one.proprietà(nomlet, oggetti);
    auto* d = ZoExt::dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Talbrino Percezzione Visiva 1.0"));
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->slider(0), d->campoY());
    EXPECT_EQ(d->campoY()->Text(), QStringLiteral("Campo Y"));
    EXPECT_EQ(d->campoX()->Text(), QStringLiteral("Campo X"));
    EXPECT_EQ(d->campoY()->Max, 50);
    EXPECT_EQ(d->campoX()->Max, 50);
    EXPECT_EQ(d->campoY()->Value(), 40);
    EXPECT_EQ(d->campoX()->Value(), 20);

    kit::drag(d->campoX(), 10);
    kit::drag(d->campoY(), 25);
    EXPECT_EQ(librarySettings().fovX, 10);
    EXPECT_EQ(librarySettings().fovY, 25);

    two.proprietà(nomlet, oggetti);
    EXPECT_EQ(ZoExt::dialog(), d);
    d->okButton()->click();  // hides and unloads
    kit::flushDeletes();
    EXPECT_EQ(ZoExt::dialog(), nullptr);
}

// One creature looking again and again from one spot, the field of view
// changing between its calls: each answer is the plain scan's of the moment.
TEST(Vista, AnswersFromOneSpotFollowTheFieldOfView) {
    Vista vista;
    auto a = kit::creature("a", 1000, 1000), b = kit::creature("b", 100, 100);
    NomletCollection nomlet;
    nomlet.Add(a);
    nomlet.Add(b);
    OggettiCollection oggetti;
    oggetti.Add(object(120, 100, 1 << 8));
    oggetti.Add(object(90, 75, 1 << 9));
    uint8_t r = 0;
    for (int i = 0; i < 3; ++i) vista.Esegui(0, nomlet, oggetti, *a, r);  // a refreshes
    struct Case {
        int16_t fovX, fovY, sw;
        uint8_t seen;
    } cases[] = {
        {30, 30, 1, 1},    {10, 30, 1, 0},    {30, 30, 1, 1}, {30, 30, 2, 0}, {30, 30, 4098, 1},
        {30, 20, 4098, 0}, {20, 25, 4098, 1}, {20, 25, 1, 1}, {19, 25, 1, 0},
    };
    for (const auto& k : cases) {
        librarySettings() = {k.fovX, k.fovY};
        r = 1 - k.seen;
        vista.Esegui(k.sw, nomlet, oggetti, *b, r);
        EXPECT_EQ(r, k.seen) << k.fovX << "," << k.fovY << " word " << k.sw;
        EXPECT_EQ(r, vista.scan(k.sw, oggetti.Count(), *b));
    }
    librarySettings() = {};
}
