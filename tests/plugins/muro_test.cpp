/*
 * Runs a wall over creatures whose next position is their position plus their step, and checks
 * that it blocks and charges them. It then checks the library object's identity, its save and
 * restore order and its single dialog. On each axis it blocks, the wall zeroes that step and takes
 * 2 energy, every cycle the creature stays in the region. Several walls each charge on their own,
 * and energy stops at -32768. The dialog is held by the library rather than by each instance, so
 * every instance's opening finds the same one.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "PluginTestKit.h"
#include "plugins/objects/Talbrino_Muro/MuroExt.h"
#include "tests/support/GuiTestApp.h"

using talbrino_muro::Muro;
using talbrino_muro::ZoExt;

namespace {

struct Wall : ::testing::Test {
    Wall() {
        wall.mouseX = 200;
        wall.mouseY = 100;
    }
    // The step is set before the creature is added, since the wall tests position plus step.
    std::shared_ptr<NomClass> add(int x, int y, int sx, int sy, int energy = 0) {
        auto c = kit::creature(QString::number(nomlet.Count() + 1), x, y, energy);
        c->setXstep(static_cast<int16_t>(sx));
        c->setYstep(static_cast<int16_t>(sy));
        nomlet.Add(c);
        return c;
    }
    Muro wall;
    NomletCollection nomlet;
};

}  // namespace

TEST_F(Wall, TwoBlocksByTheNextPosition) {
    // Worked through: 180 + 14 - 206 = -12 blocks, while 180 + 11 - 206 = -15 does not. At (216,
    // 70) stepping (5, 23), the horizontal test gives exactly 15 and passes. The vertical test
    // gives 13 with x at 16 from the wall, so it blocks.
    struct Case {
        int x, y, sx, sy;
        int xstep, ystep, energy;  // after the step
    } cases[] = {
        // Horizontal: |X + sx - 206| < 15 and |Y - 100| <= 16.
        {180, 100, 14, 0, 0, 0, -2},
        {180, 100, 11, 0, 11, 0, 0},
        {230, 100, -10, 0, 0, 0, -2},
        {230, 100, -9, 0, -9, 0, 0},
        {192, 84, 0, 0, 0, 0, -2},
        {192, 83, 0, 0, 0, 0, 0},
        {192, 117, 5, 0, 5, 0, -2},  // not horizontally; vertically it is
        // Vertical: |Y + sy - 106| < 15 and |X - 200| <= 16.
        {200, 80, 0, 12, 0, 0, -2},
        {216, 70, 5, 23, 5, 0, -2},
        {217, 70, 0, 23, 0, 23, 0},
        {230, 70, 0, 50, 0, 50, 0},
        {185, 130, 0, -9, 0, -9, 0},
        {185, 130, 0, -10, 0, 0, -2},
        // Standing still inside both regions: both charges, at every cycle.
        {206, 106, 0, 0, 0, 0, -4},
    };
    for (const auto& k : cases) add(k.x, k.y, k.sx, k.sy);
    wall.Esegui(nomlet);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& k = cases[i];
        const auto& c = nomlet.Item(static_cast<int>(i) + 1);
        EXPECT_EQ(c->Xstep(), k.xstep) << k.x << "," << k.y << " " << k.sx << "," << k.sy;
        EXPECT_EQ(c->Ystep(), k.ystep) << k.x << "," << k.y << " " << k.sx << "," << k.sy;
        EXPECT_EQ(c->Energia(), k.energy) << k.x << "," << k.y << " " << k.sx << "," << k.sy;
    }
    // A second cycle charges the creature standing inside both regions again, 4 more.
    wall.Esegui(nomlet);
    EXPECT_EQ(nomlet.Item(nomlet.Count())->Energia(), -8);
}

TEST_F(Wall, SeveralWallsEachCharge) {
    auto c = add(206, 106, 0, 0);
    // A copy placed at x 210 also reaches (206, 106) on both axes, so the two walls take 4 each.
    Muro other = wall;
    other.mouseX = 210;
    wall.Esegui(nomlet);
    other.Esegui(nomlet);
    EXPECT_EQ(c->Energia(), -8);
}

// The charge has no floor of its own; the energy stops at the bottom of the
// 16-bit range instead of wrapping round to the top.
TEST_F(Wall, ChargesStopAtTheBottomOfTheRange) {
    // -32765 less both charges would be -32769, below the range.
    auto a = add(206, 106, 0, 0, -32767), b = add(206, 106, 0, 0, -32768),
         d = add(206, 106, 0, 0, -32765);
    wall.Esegui(nomlet);
    EXPECT_EQ(a->Energia(), -32768);
    EXPECT_EQ(b->Energia(), -32768);
    EXPECT_EQ(d->Energia(), -32768);
    for (int i = 0; i < 10; ++i) wall.Esegui(nomlet);
    EXPECT_EQ(b->Energia(), -32768);
}

TEST(MuroExt, ObjectClassSettingsAndTheLibrarysDialog) {
    ZoExt one, two;
    EXPECT_EQ(one.DllName(), QStringLiteral("Talbrino_Muro"));
    EXPECT_EQ(one.Name(), QStringLiteral("Talbrino Muro 1.0"));
    EXPECT_EQ(one.ID(), 26431);
    one.setID(3);
    EXPECT_EQ(one.ID(), 26431);
    EXPECT_EQ(one.User(), 0);
    const zo::Picture picture = one.BmpImage().toPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(23, 23));

    // Unlike the other objects: x first.
    one.setMouseX(40);
    one.setMouseY(50);
    one.setName(QStringLiteral("Muro  [1]"));
    StateArray out;
    out.resetForSave();
    one.Gsave(out);
    EXPECT_EQ(out[1], VARIANT(int16_t{40}));
    EXPECT_EQ(out[2], VARIANT(int16_t{50}));
    EXPECT_EQ(out[3], VARIANT(QStringLiteral("Muro  [1]")));
    EXPECT_EQ(out[4], VARIANT(int16_t{0}));
    StateArray in;
    in[1] = QStringLiteral("7");
    in[2] = QStringLiteral("8");
    in[3] = QStringLiteral("Muro  [9]");
    two.Gload(in);
    EXPECT_EQ(two.MouseX(), 7);
    EXPECT_EQ(two.MouseY(), 8);
    EXPECT_EQ(two.Name(), QStringLiteral("Muro  [9]"));

    // The dialog is static, and its title is the library's name rather than the instance's; it has
    // no preset box and no sliders.
    one.proprietà();
    auto* d = ZoExt::dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Talbrino Muro 1.0"));
    EXPECT_FALSE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->presetBox(), nullptr);
    EXPECT_EQ(d->sliderCount(), 0);
    EXPECT_EQ(d->okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(d->helpButton()->text(), QStringLiteral("Help"));
    EXPECT_EQ(d->pictureLabel()->pixmap().size(), QSize(23, 23));
    // Another instance's opening reuses the dialog already open.
    two.proprietà();
    EXPECT_EQ(ZoExt::dialog(), d);
    d->okButton()->click();
    kit::flushDeletes();
    EXPECT_EQ(ZoExt::dialog(), nullptr);
}
