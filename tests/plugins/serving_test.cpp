/*
 * Tests the Serving model behind the food and poison objects, and their two ZoExt wrappers. The
 * model tests cover which creatures are in reach, how each bite moves their energy and counts down
 * the serving, and how the food picture and the jump to a random spot follow that count. They also
 * cover how the state is saved and loaded. Random draws are queued through zo::Random before any
 * call that may jump, so positions are exact. The last two tests go through the wrappers: their
 * fixed constants, pictures, ignored puts and slider dialog.
 */
#include <gtest/gtest.h>

#include "creature/NomClass.h"
#include "plugins/objects/Talbrino_Cibo/Cibo.h"
#include "plugins/objects/Talbrino_Veleno/Veleno.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/SliderInput.h"
#include "zo/Failure.h"
#include "zo/Random.h"

using zo::serving::Kind;
using zo::serving::Serving;

namespace {

// Sets a 400 by 300 arena, the size the jump keeps inside. The energy of 1000 leaves room to move
// both ways.
std::shared_ptr<NomClass> creatureAt(int x, int y, int energy = 1000) {
    auto c = std::make_shared<NomClass>();
    c->setXpos(static_cast<int16_t>(x));
    c->setYpos(static_cast<int16_t>(y));
    c->setEnergia(static_cast<int16_t>(energy));
    c->setArenaX_Ext(400);
    c->setArenaY_Ext(300);
    return c;
}

// Only the position is set. Everything else is the Kind's default: food gives 40 energy over 120
// bites, and poison takes 40 over 30 bites.
Serving placed(Kind kind, int x = 100, int y = 100) {
    Serving s(kind, QStringLiteral("prova"));
    s.mouseX = static_cast<int16_t>(x);
    s.mouseY = static_cast<int16_t>(y);
    return s;
}

}  // namespace

TEST(Serving, ReachIsUnderTenPixelsOnBothAxes) {
    struct Case {
        int dx, dy;
        bool eats;
    } cases[] = {{0, 0, true},   {9, 9, true},   {-9, -9, true},  {9, -9, true},
                 {10, 0, false}, {0, 10, false}, {-10, 5, false}, {3, -10, false}};
    // Reach is strict: 9 off on both axes eats, and 10 off on either axis does not. A fresh
    // serving in each case starts the count at 120.
    for (const auto& c : cases) {
        Serving food = placed(Kind::Food);
        NomletCollection nomlet;
        nomlet.Add(creatureAt(100 + c.dx, 100 + c.dy));
        food.Esegui(nomlet);
        EXPECT_EQ(nomlet.Item(1)->Energia(), c.eats ? 1040 : 1000) << c.dx << "," << c.dy;
        EXPECT_EQ(food.bitesLeft(), c.eats ? 119 : 120);
    }
}

TEST(Serving, EveryCreatureInReachTakesABite) {
    Serving poison = placed(Kind::Poison);
    NomletCollection nomlet;
    nomlet.Add(creatureAt(95, 104, 500));
    nomlet.Add(creatureAt(300, 300, 500));
    nomlet.Add(creatureAt(108, 92, 700));
    // Creatures 1 (off by 5,4) and 3 (off by 8,8) each lose 40. The far one is untouched, so the
    // count falls from 30 to 28.
    poison.Esegui(nomlet);
    EXPECT_EQ(nomlet.Item(1)->Energia(), 460);
    EXPECT_EQ(nomlet.Item(2)->Energia(), 500);
    EXPECT_EQ(nomlet.Item(3)->Energia(), 660);
    EXPECT_EQ(poison.bitesLeft(), 28);
}

TEST(Serving, EnergyStaysWithinThirtyTwoThousand) {
    struct Case {
        Kind kind;
        int16_t energy;
        int before, after;
    } cases[] = {
        {Kind::Food, 40, 31990, 31990},     {Kind::Food, 40, 31959, 31999},
        {Kind::Food, 40, 31960, 31960},     {Kind::Food, 1000, 31900, 31900},
        {Kind::Food, 40, -32768, -32728},   {Kind::Poison, 40, -31990, -31990},
        {Kind::Poison, 40, -31959, -31999}, {Kind::Poison, 40, -31960, -31960},
        {Kind::Poison, 1000, 32767, 31767},
    };
    // The limit applies only in the direction the serving pushes, and the result must stay
    // strictly inside 32000. Food at 31959 + 40 = 31999 is allowed, but 31960 + 40 = 32000 is
    // refused and the energy stays put. Food on -32768 and poison on 32767 move freely.
    for (const auto& c : cases) {
        Serving s = placed(c.kind);
        s.energy = c.energy;
        NomletCollection nomlet;
        nomlet.Add(creatureAt(100, 100, c.before));
        s.Esegui(nomlet);
        EXPECT_EQ(nomlet.Item(1)->Energia(), c.after) << c.before << " +/- " << c.energy;
        EXPECT_EQ(s.bitesLeft(), c.kind == Kind::Food ? 119 : 29);  // the bite is taken anyway
    }
}

TEST(Serving, FoodPictureFollowsTheBitesLeft) {
    struct Case {
        int perServing, leftAfter, pictureBefore, picture;
    } cases[] = {
        {120, 119, 2, 0}, {120, 80, 2, 0}, {120, 79, 0, 1}, {120, 40, 0, 1}, {120, 39, 0, 2},
        {120, 1, 0, 2},   {10, 49, 2, 2},  {10, 10, 1, 1},  // at or above the serving: unchanged
    };
    for (const auto& c : cases) {
        Serving food = placed(Kind::Food);
        NomletCollection nomlet;
        nomlet.Add(creatureAt(100, 100));
        // Reach the picture the case starts from, then set the counter.
        const int reach[] = {100, 50, 10};
        food.setBitesLeft(static_cast<int16_t>(reach[c.pictureBefore] + 1));
        food.Esegui(nomlet);
        // The picture changes only on a bite, so a first bite at 120 per serving sets the starting
        // picture: 100 left shows 0, 50 shows 1 and 10 shows 2.
        ASSERT_EQ(food.picture(), c.pictureBefore);
        food.setBitesPerServing(static_cast<int16_t>(c.perServing));
        // The count is set one above the target because Esegui bites before it picks the picture.
        food.setBitesLeft(static_cast<int16_t>(c.leftAfter + 1));
        food.Esegui(nomlet);
        EXPECT_EQ(food.bitesLeft(), c.leftAfter);
        // At 120 per serving, 80 and up shows picture 0, 40 to 79 shows 1 and below 40 shows 2.
        // While bitesLeft is not below bitesPerServing, as in the cases with 10 per serving, the
        // picture stays.
        EXPECT_EQ(food.picture(), c.picture) << c.perServing << " " << c.leftAfter;
    }
}

TEST(Serving, LastBiteJumpsAtOnceWithAFreshServing) {
    for (Kind kind : {Kind::Food, Kind::Poison}) {
        Serving s = placed(kind);
        s.setBitesPerServing(50);
        s.setBitesLeft(1);
        NomletCollection nomlet;
        for (int i = 0; i < 3; ++i) nomlet.Add(creatureAt(100 + i, 100, 1000));
        zo::Random::instance().queueDraws({0.5, 0.25});
        // All three creatures are in reach, but the first bite empties the serving. It jumps away
        // and refills to 50, so creatures 2 and 3 get nothing.
        s.Esegui(nomlet);
        EXPECT_EQ(s.mouseX, 15 + 185);  // 15 + Int((400 - 30) * 0.5)
        EXPECT_EQ(s.mouseY, 15 + 67);   // 15 + Int((300 - 30) * 0.25)
        EXPECT_EQ(s.bitesLeft(), 50);
        EXPECT_EQ(s.picture(), 0);
        EXPECT_EQ(nomlet.Item(1)->Energia(), kind == Kind::Food ? 1040 : 960);
        EXPECT_EQ(nomlet.Item(2)->Energia(), 1000);
        EXPECT_EQ(nomlet.Item(3)->Energia(), 1000);
    }

    // The jump stays 15 pixels inside the arena.
    struct Case {
        double r;
        int x, y;
    } bounds[] = {{0.0, 15, 15}, {0.9999999, 384, 284}};
    // Draws of 0 and just under 1 give 15 and 15 + Int(370 * 0.9999999) = 384 for x, and 284 for
    // y.
    for (const auto& b : bounds) {
        Serving s = placed(Kind::Food);
        s.setBitesLeft(1);
        NomletCollection nomlet;
        nomlet.Add(creatureAt(100, 100));
        zo::Random::instance().queueDraws({b.r, b.r});
        s.Esegui(nomlet);
        EXPECT_EQ(s.mouseX, b.x);
        EXPECT_EQ(s.mouseY, b.y);
    }
}

TEST(Serving, CountersWrapWithNoBitesPerServing) {
    Serving food = placed(Kind::Food);
    // With zero bites per serving, the first bite wraps the byte-sized food counter from 0 to 255.
    // The serving jumps only when the count comes back to 0.
    food.setMorsi(0);
    NomletCollection nomlet;
    nomlet.Add(creatureAt(100, 100));
    food.Esegui(nomlet);
    EXPECT_EQ(food.bitesLeft(), 255);
    zo::Random::instance().queueDraws({0.9, 0.9});
    long bites = 1;
    for (; bites < 1000 && food.mouseX == 100; ++bites) food.Esegui(nomlet);
    // That is 256 bites: one before the loop and 255 in it. The last one moves mouseX to 15 +
    // Int(370 * 0.9) = 348.
    EXPECT_EQ(bites, 256);

    Serving poison = placed(Kind::Poison);
    poison.setMorsi(0);
    nomlet.Item(1)->setXpos(100);
    nomlet.Item(1)->setYpos(100);
    nomlet.Item(1)->setEnergia(0);
    // Zero energy keeps the creature's energy still through every bite. The poison counter wraps
    // as 16 bits, so it needs 65536 bites to get back to 0.
    poison.energy = 0;
    poison.Esegui(nomlet);
    EXPECT_EQ(poison.bitesLeft(), -1);
    long n = 1;
    zo::Random::instance().queueDraws({0.9, 0.9});
    for (; n < 70000 && poison.mouseX == 100; ++n) poison.Esegui(nomlet);
    EXPECT_EQ(n, 65536);
}

TEST(Serving, SavesFiveElementsWithTheFoodCounterAsAByte) {
    Serving food = placed(Kind::Food, 120, 80);
    food.name = QStringLiteral("Talbrino PizZa Buona 1.0  [2]");
    food.setBitesLeft(77);
    food.energy = 300;
    StateArray out;
    out.resetForSave();
    food.Gsave(out);
    // Element 1 is y and element 2 is x. The food counter is saved as a byte and the poison
    // counter as 16 bits. Energy is not saved.
    EXPECT_EQ(out[1], VARIANT(int16_t{80}));
    EXPECT_EQ(out[2], VARIANT(int16_t{120}));
    EXPECT_EQ(out[3], VARIANT(uint8_t{77}));
    EXPECT_EQ(out[4], VARIANT(int16_t{120}));
    EXPECT_EQ(out[5], VARIANT(QStringLiteral("Talbrino PizZa Buona 1.0  [2]")));
    for (int i = 6; i <= 12; ++i) EXPECT_EQ(out[i], VARIANT(int16_t{0}));

    Serving poison = placed(Kind::Poison);
    poison.setBitesLeft(-5);
    out.resetForSave();
    poison.Gsave(out);
    EXPECT_EQ(out[3], VARIANT(int16_t{-5}));

    StateArray in;
    // texts[0] is unused, so each index matches its element.
    const char* texts[] = {"", "80", "120", "300", "150", "Pizza  [1]", "0"};
    for (int i = 1; i <= 12; ++i) in[i] = QStringLiteral("0");
    for (int i = 1; i <= 6; ++i) in[i] = QString::fromUtf8(texts[i]);
    Serving restored(Kind::Food, QStringLiteral("x"));
    restored.energy = 7;
    // Food keeps only the low 8 bits of the count (300 - 256 = 44), while poison keeps 300.
    restored.Gload(in);
    EXPECT_EQ(restored.mouseY, 80);
    EXPECT_EQ(restored.mouseX, 120);
    EXPECT_EQ(restored.bitesLeft(), 44);  // the low 8 bits of 300
    EXPECT_EQ(restored.bitesPerServing(), 150);
    EXPECT_EQ(restored.name, QStringLiteral("Pizza  [1]"));
    EXPECT_EQ(restored.energy, 7);  // not stored

    Serving restoredPoison(Kind::Poison, QStringLiteral("x"));
    restoredPoison.Gload(in);
    EXPECT_EQ(restoredPoison.bitesLeft(), 300);

    in[2] = QStringLiteral("sinistra");
    Serving failing(Kind::Poison, QStringLiteral("x"));
    // The bad x throws after y has already been applied, so the serving is left with mouseY 80 and
    // its starting mouseX of 0.
    EXPECT_THROW(failing.Gload(in), zo::Failure);
    EXPECT_EQ(failing.mouseY, 80);
    EXPECT_EQ(failing.mouseX, 0);
}

TEST(ServingObject, ConstantsPicturesAndIgnoredPuts) {
    talbrino_cibo::ZoExt food;
    talbrino_veleno::ZoExt poison;
    EXPECT_EQ(food.DllName(), QStringLiteral("Talbrino_Cibo"));
    EXPECT_EQ(poison.DllName(), QStringLiteral("Talbrino_Veleno"));
    EXPECT_EQ(food.Name(), QStringLiteral("Talbrino PizZa Buona 1.0"));
    EXPECT_EQ(poison.Name(), QStringLiteral("Talbrino PizZa Cattiva 1.0"));
    EXPECT_EQ(food.ID(), 10922);
    EXPECT_EQ(poison.ID(), 23763);
    // Puts to ID, User and DllName change nothing.
    food.setID(1);
    food.setUser(9);
    food.setDllName(QStringLiteral("x"));
    EXPECT_EQ(food.ID(), 10922);
    EXPECT_EQ(food.User(), 0);
    EXPECT_EQ(food.DllName(), QStringLiteral("Talbrino_Cibo"));
    EXPECT_EQ(food.model().bitesLeft(), 120);
    EXPECT_EQ(poison.model().bitesLeft(), 30);

    const auto& foodPictures = talbrino_cibo::pictures();
    ASSERT_EQ(foodPictures.size(), 3u);
    for (const auto& p : foodPictures) EXPECT_EQ(p->size(), QSize(20, 19));
    EXPECT_NE(*foodPictures[0], *foodPictures[1]);
    EXPECT_NE(*foodPictures[1], *foodPictures[2]);
    ASSERT_EQ(talbrino_veleno::pictures().size(), 1u);
    EXPECT_EQ(talbrino_veleno::pictures()[0]->size(), QSize(20, 18));

    // The host's picture is ignored, and BmpImage follows the model's count.
    food.setBmpImage(VARIANT(talbrino_veleno::pictures()[0]));
    EXPECT_EQ(food.BmpImage().toPicture(), foodPictures[0]);
    food.model().setBitesLeft(50);  // 49 after the bite: partly eaten
    NomletCollection nomlet;
    OggettiCollection oggetti;
    nomlet.Add(creatureAt(0, 0));
    food.Esegui(nomlet, oggetti);
    // 49 of 120 falls in the 40 to 79 band, which is picture 1. Poison has one picture only.
    EXPECT_EQ(food.BmpImage().toPicture(), foodPictures[1]);
    EXPECT_EQ(poison.BmpImage().toPicture(), talbrino_veleno::pictures()[0]);
}

TEST(ServingObject, SlidersRefillTheServingAndSetTheEnergy) {
    talbrino_cibo::ZoExt food;
    food.model().setBitesLeft(12);
    // Opening the dialog refills nothing. Morsi shows the bites per serving, 120, not the 12 left.
    food.proprietà();
    zo::serving::ServingDialog* d = food.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Talbrino PizZa Buona 1.0"));
    EXPECT_EQ(d->energySlider()->Text(), QStringLiteral("Energia"));
    EXPECT_EQ(d->energySlider()->Max, 1000);
    EXPECT_EQ(d->energySlider()->Value(), 40);
    EXPECT_EQ(d->morsiSlider()->Text(), QStringLiteral("Morsi"));
    EXPECT_EQ(d->morsiSlider()->Max, 200);
    EXPECT_EQ(d->morsiSlider()->Value(), 120);
    EXPECT_EQ(food.model().bitesLeft(), 12);  // opening changed nothing

    // Dragging Morsi sets the bites per serving and refills the current serving to the same 80.
    dragSlider(d->morsiSlider(), knobFor(80, 200));
    EXPECT_EQ(food.model().bitesPerServing(), 80);
    EXPECT_EQ(food.model().bitesLeft(), 80);
    dragSlider(d->energySlider(), knobFor(200, 1000));
    EXPECT_EQ(food.model().energy, 200);

    talbrino_veleno::ZoExt poison;
    poison.proprietà();
    // Poison gets its own energy label and its default of 30 bites.
    EXPECT_EQ(poison.dialog()->energySlider()->Text(), QStringLiteral("AntiEnerg"));
    EXPECT_EQ(poison.dialog()->morsiSlider()->Value(), 30);
}
