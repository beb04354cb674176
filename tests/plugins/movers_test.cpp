/*
 * Runs the moving food and the predator one cycle at a time through Esegui over a creature
 * collection. It checks their bouncing or wrapping, their feeding or draining, and the energy
 * limits against worked positions and energies. The fixture's creatures supply the arena: the food
 * bounces inside the first one's, while the predator wraps inside the last one's. The predator's
 * turns take draws queued on the shared random source, which the fixture empties before and after
 * each test so that no queued draw reaches another test. The last two tests go through each
 * library's object wrapper: identity, save and restore order, and the settings dialog.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "PluginTestKit.h"
#include "plugins/objects/Talbrino_Cacciatore/CacciatoreExt.h"
#include "plugins/objects/Talbrino_CiboMobile/CiboMobileExt.h"
#include "tests/support/GuiTestApp.h"
#include "zo/Random.h"

using talbrino_cacciatore::Cacciatore;
using talbrino_cibomobile::CiboMobile;

namespace {

// A world whose first creature gives an arena of 400 x 300.
struct MoverStep : ::testing::Test {
    MoverStep() { zo::Random::instance().clearQueuedDraws(); }
    ~MoverStep() override { zo::Random::instance().clearQueuedDraws(); }
    // Each creature is named after its place in the collection, counting from 1, so the k-th add
    // is nomlet.Item(k).
    std::shared_ptr<NomClass> add(int x, int y, int energy = 0) {
        auto c = kit::creature(QString::number(nomlet.Count() + 1), x, y, energy);
        nomlet.Add(c);
        return c;
    }
    NomletCollection nomlet;
};

}  // namespace

TEST_F(MoverStep, MovingFoodBouncesAtTheEdges) {
    // This creature is far from every food position, so it only sets up the arena. In these cases
    // y moves up by speed each cycle.
    add(-500, -500);
    // An x at or below 0 reverses dx whatever its sign, so a food standing at 0 with speed 0 flips
    // every cycle. On the far side, 383 and 384 reverse while 380 does not. 32766 + 2 wraps to
    // -32768 and counts as below 0.
    struct Case {
        int x, dx, speed;
        int newX, newDx;
    } cases[] = {
        {0, 1, 2, 2, 1},    {2, -1, 2, 0, 1},          {378, 1, 6, 384, -1}, {374, 1, 6, 380, 1},
        {0, -1, 0, 0, 1},   {0, 1, 0, 0, -1},          {390, 1, 2, 392, -1}, {385, -1, 2, 383, 1},
        {-4, -1, 2, -6, 1}, {32766, 1, 2, -32768, -1},
    };
    for (const auto& k : cases) {
        CiboMobile food;
        food.speed = static_cast<int16_t>(k.speed);
        food.mouseX = static_cast<int16_t>(k.x);
        food.dx = static_cast<int16_t>(k.dx);
        food.mouseY = 100;
        food.Esegui(nomlet);
        EXPECT_EQ(food.mouseX, k.newX) << k.x << " " << k.dx << " " << k.speed;
        EXPECT_EQ(food.dx, k.newDx) << k.x << " " << k.dx << " " << k.speed;
        EXPECT_EQ(food.mouseY, 100 + k.speed);
    }
    // The same on y, against the arena's height.
    CiboMobile food;
    // The default speed is 2: 279 becomes 281 and turns dy to -1 while dx stays 1. Back at 279 it
    // keeps heading up.
    food.mouseX = 100;
    food.mouseY = 279;
    food.Esegui(nomlet);
    EXPECT_EQ(food.mouseY, 281);
    EXPECT_EQ(food.dy, -1);
    EXPECT_EQ(food.dx, 1);
    food.Esegui(nomlet);
    EXPECT_EQ(food.mouseY, 279);
    EXPECT_EQ(food.dy, -1);
}

TEST_F(MoverStep, MovingFoodFeedsEveryCreatureInReachEveryCycle) {
    CiboMobile food;
    food.speed = 0;
    food.mouseX = 100;
    food.mouseY = 100;
    // Offsets of 9 on either axis are fed and 110 is not, so the reach is 9 on either side of the
    // food.
    auto near = add(109, 91, 0), other = add(91, 109, 5), far = add(110, 100, 0);
    // Each cycle gives 30. A gift that would pass 31999 is skipped rather than cut: 31969 takes
    // one gift to 31999 and then refuses the next, while 31970 refuses both.
    auto rich = add(100, 100, 31969), richer = add(100, 100, 31970);
    food.Esegui(nomlet);
    food.Esegui(nomlet);
    EXPECT_EQ(near->Energia(), 60);
    EXPECT_EQ(other->Energia(), 65);
    EXPECT_EQ(far->Energia(), 0);
    EXPECT_EQ(rich->Energia(), 31999);
    EXPECT_EQ(richer->Energia(), 31970);

    // A negative energy from a file stops short of the bottom, as the top.
    food.energy = -40;
    // With -40, -31960 would reach -32000 and is left alone, while -31959 lands exactly on -31999.
    auto poor = add(100, 100, -31960), poorer = add(100, 100, -31959);
    food.Esegui(nomlet);
    EXPECT_EQ(poor->Energia(), -31960);
    EXPECT_EQ(poorer->Energia(), -31999);
}

// With an empty collection the food keeps its place.
TEST_F(MoverStep, MovingFoodStandsStillWithoutCreatures) {
    CiboMobile food;
    food.mouseX = 50;
    food.mouseY = 60;
    food.Esegui(nomlet);
    EXPECT_EQ(food.mouseX, 50);
    EXPECT_EQ(food.mouseY, 60);
}

TEST_F(MoverStep, PredatorStartsUpAndLeftAndTurnsEveryFewCycles) {
    zo::Random::instance().queueDraws({0.0, 0.999});
    Cacciatore p;
    EXPECT_EQ(p.dx, -3);
    EXPECT_EQ(p.dy, -1);
    add(-500, -500);
    p.mouseX = 200;
    p.mouseY = 150;
    // At the default speed of 2, each cycle moves x by -6 and y by -2 and counts the turn counter
    // up by one.
    for (int i = 0; i < 7; ++i) p.Esegui(nomlet);
    EXPECT_EQ(p.mouseX, 200 - 7 * 6);
    EXPECT_EQ(p.mouseY, 150 - 7 * 2);
    EXPECT_EQ(p.turnCounter, 7);

    // The turn: the next one after 11 cycles; 0.3 as a single is a stand-still.
    zo::Random::instance().queueDraws({0.0, 0.30000001});
    // With the counter at 7 this cycle turns: the counter drops to -3, and the stand-still
    // direction takes effect before the move, so x stays at 158.
    p.Esegui(nomlet);
    EXPECT_EQ(p.turnCounter, -3);
    EXPECT_EQ(p.dx, 0);
    EXPECT_EQ(p.dy, 0);
    EXPECT_EQ(p.mouseX, 158);
    for (int i = 0; i < 10; ++i) p.Esegui(nomlet);
    EXPECT_EQ(p.turnCounter, 7);
    zo::Random::instance().queueDraws({0.999, 0.3001, 0.0, 0.999});
    // This time the new direction (-2, 2) already moves the predator in the turning cycle: x goes
    // 158 - 4 and y goes 136 + 4.
    p.Esegui(nomlet);
    EXPECT_EQ(p.turnCounter, 2);  // the next one after 6 cycles
    EXPECT_EQ(p.dx, -2);
    EXPECT_EQ(p.dy, 2);
    EXPECT_EQ(p.mouseX, 158 - 4);
    EXPECT_EQ(p.mouseY, 150 - 14 + 4);
}

TEST_F(MoverStep, PredatorDrainsASquareRightAndBelowItsPlace) {
    Cacciatore p;
    p.speed = 0;
    p.mouseX = 100;
    p.mouseY = 100;
    // The square is centred on (107, 107).
    struct Case {
        // The reach is 14 on either side of (107, 107): 121 and 93 are in, 122 and 92 are out. The
        // default drain is 100, and a drain that would fall below -31999 is skipped, so -31950
        // keeps its energy while -31899 ends at exactly -31999.
        int x, y, before, after;
    } cases[] = {
        {121, 93, 0, -100},   {93, 121, 0, -100},         {122, 107, 0, 0},
        {107, 92, 0, 0},      {107, 107, -31950, -31950}, {107, 107, -31899, -31999},
        {100, 100, 500, 400},
    };
    for (const auto& k : cases) add(k.x, k.y, k.before);
    p.Esegui(nomlet);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(nomlet.Item(i + 1)->Energia(), cases[i].after) << cases[i].x << "," << cases[i].y;
    EXPECT_EQ(p.mouseX, 100);  // speed 0 holds it whatever its direction

    // A drain loaded from a file as a gift stops at the top of the range.
    p.energy = -100;
    // A gift, unlike a drain, is cut rather than skipped: 32700 + 100 stops at 32767.
    auto rich = add(107, 107, 32700);
    p.Esegui(nomlet);
    EXPECT_EQ(rich->Energia(), 32767);
}

TEST_F(MoverStep, PredatorWrapsWithTheLastCreaturesArena) {
    add(-500, -500);
    auto last = add(-500, -500);
    // The arena is taken from the last creature, 200 x 100, not from the first.
    last->setArenaX_Ext(200);
    last->setArenaY_Ext(100);
    // Past 195 (or 95) a coordinate comes back at 5, and below 0 it comes back at 195 (or 95). 193
    // + 2 = 195 stays, and 196 with dx 0 still wraps. The last rows fix the outcome when both axes
    // leave in one step.
    struct Case {
        int x, y, dx, dy;
        int newX, newY;
    } cases[] = {
        {195, 50, 1, 0, 5, 50},  {193, 50, 1, 0, 195, 50}, {50, 95, 0, 1, 50, 5},
        {1, 50, -1, 0, 195, 50}, {50, 1, 0, -1, 50, 95},   {195, 95, 1, 1, 5, 97},
        {1, 1, -1, -1, 195, -1}, {196, 1, 0, -1, 5, 95},
    };
    for (const auto& k : cases) {
        Cacciatore p;
        p.mouseX = static_cast<int16_t>(k.x);
        p.mouseY = static_cast<int16_t>(k.y);
        p.dx = static_cast<int16_t>(k.dx);
        p.dy = static_cast<int16_t>(k.dy);
        p.Esegui(nomlet);
        EXPECT_EQ(p.mouseX, k.newX) << k.x << "," << k.y;
        EXPECT_EQ(p.mouseY, k.newY) << k.x << "," << k.y;
    }
}

TEST_F(MoverStep, PredatorWaitsForCreatures) {
    Cacciatore p;
    p.mouseX = 50;
    p.mouseY = 60;
    // An empty collection leaves the position and the turn counter as they were.
    p.Esegui(nomlet);
    EXPECT_EQ(p.mouseX, 50);
    EXPECT_EQ(p.mouseY, 60);
    EXPECT_EQ(p.turnCounter, 0);
}

// Both libraries' object class, settings and dialog.
TEST(Movers, ObjectClassSettingsAndDialog) {
    struct Case {
        std::shared_ptr<_EstensioneOggetti> object;
        const char *dll, *name, *caption, *energyCaption;
        int32_t id;
        int16_t energy, energyMax;
        QSize picture;
    } cases[] = {
        {std::make_shared<talbrino_cibomobile::ZoExt>(), "Talbrino_CiboMobile",
         "Talbrino PizZa Mobile 1.0", "Talbrino Pizza Mobile 1.0", "Energia", 32544, 30, 200,
         QSize(19, 19)},
        {std::make_shared<talbrino_cacciatore::ZoExt>(), "Talbrino_Cacciatore",
         "Talbrino Predatore 1.0", "Talbrino Predatore 1.0", "AntiEnerg", 91252, 100, 500,
         QSize(17, 17)},
    };
    for (auto& k : cases) {
        _EstensioneOggetti& o = *k.object;
        EXPECT_EQ(o.DllName(), QString::fromUtf8(k.dll));
        EXPECT_EQ(o.Name(), QString::fromUtf8(k.name));
        EXPECT_EQ(o.ID(), k.id);
        // The setters for ID, User, DLL name and picture are ignored; the getters keep the
        // library's values.
        o.setID(1);
        o.setUser(5);
        o.setDllName(QStringLiteral("x"));
        EXPECT_EQ(o.ID(), k.id);
        EXPECT_EQ(o.User(), 0);
        EXPECT_EQ(o.DllName(), QString::fromUtf8(k.dll));
        const zo::Picture picture = o.BmpImage().toPicture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), k.picture);
        o.setBmpImage(VARIANT());
        EXPECT_EQ(o.BmpImage().toPicture(), picture);

        o.setMouseX(120);
        o.setMouseY(80);
        o.setName(QString::fromUtf8(k.name) + QStringLiteral("  [2]"));
        StateArray out;
        out.resetForSave();
        // The saved order is y, x, speed (2 by default), energy and name, then 0.
        o.Gsave(out);
        EXPECT_EQ(out[1], VARIANT(int16_t{80}));
        EXPECT_EQ(out[2], VARIANT(int16_t{120}));
        EXPECT_EQ(out[3], VARIANT(int16_t{2}));
        EXPECT_EQ(out[4], VARIANT(k.energy));
        EXPECT_EQ(out[5], VARIANT(QString::fromUtf8(k.name) + QStringLiteral("  [2]")));
        EXPECT_EQ(out[6], VARIANT(int16_t{0}));

        StateArray in;
        const char* texts[] = {"30", "40", "5", "77", "Ripresa"};
        for (int i = 1; i <= 5; ++i) in[i] = QString::fromUtf8(texts[i - 1]);
        // Restoring reads the same order from texts: y 30, x 40, speed 5, energy 77, then the
        // name.
        o.Gload(in);
        EXPECT_EQ(o.MouseY(), 30);
        EXPECT_EQ(o.MouseX(), 40);
        EXPECT_EQ(o.Name(), QStringLiteral("Ripresa"));

        o.proprietà();
        // Each object is one of the two MovingObject kinds, and whichever cast succeeds gives its
        // dialog.
        auto* mover = dynamic_cast<zo::mover::MovingObject<CiboMobile>*>(&o);
        auto* hunter = dynamic_cast<zo::mover::MovingObject<Cacciatore>*>(&o);
        zo::mover::MoverDialog* d = mover ? mover->dialog() : hunter->dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        // The caption is the instance's name, and this dialog stays on top.
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Ripresa"));
        EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(d->energySlider()->Text(), QString::fromUtf8(k.energyCaption));
        EXPECT_EQ(d->energySlider()->Max, k.energyMax);
        EXPECT_EQ(d->velocitaSlider()->Text(), QStringLiteral("Velocità"));
        EXPECT_EQ(d->velocitaSlider()->Max, 6);
        EXPECT_EQ(d->energySlider()->Value(), 77);
        EXPECT_EQ(d->velocitaSlider()->Value(), 5);

        // The sliders write into the object's settings at once, as the next save shows.
        kit::drag(d->velocitaSlider(), 3);
        kit::drag(d->energySlider(), 100);
        out.resetForSave();
        o.Gsave(out);
        EXPECT_EQ(out[3], VARIANT(int16_t{3}));
        EXPECT_EQ(out[4], VARIANT(int16_t{100}));
        d->okButton()->click();
        // OK only schedules the dialog's deletion; the object hands back null once the deferred
        // deletes have run.
        kit::flushDeletes();
        EXPECT_EQ(mover ? mover->dialog() : hunter->dialog(), nullptr);
    }
}

TEST(Movers, ARestoredMovingFoodStartsTowardsTheLowerRight) {
    talbrino_cibomobile::ZoExt food;
    food.model().dx = -1;
    food.model().dy = -1;
    StateArray in;
    const char* texts[] = {"30", "40", "2", "30", "Cibo"};
    for (int i = 1; i <= 5; ++i) in[i] = QString::fromUtf8(texts[i - 1]);
    talbrino_cibomobile::ZoExt restored;
    // A fresh instance restored from texts heads towards +1, +1, whatever speed the texts give.
    restored.Gload(in);
    EXPECT_EQ(restored.model().dx, 1);
    EXPECT_EQ(restored.model().dy, 1);
}
