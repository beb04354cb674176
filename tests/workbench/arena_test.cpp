/*
 * Checks what the mouse does on a world's arena through ArenaInteraction alone: what a press,
 * release, double click or elimina reaches, and which signals it emits. It then checks the arena
 * view's notice when graphics go off, and that a main window applies the stored background when it
 * shows the arena. The Arena fixture builds a 200 by 200 world, and objects and creatures are
 * added in order, so the first one added has index 1.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "app/workbench/ArenaInteraction.h"
#include "app/workbench/ArenaView.h"
#include "app/workbench/ArenaWindow.h"
#include "app/workbench/MainWindow.h"
#include "tests/core/Doubles.h"
#include "tests/support/CommandNames.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"

using coretest::FakeCreature;
using coretest::Log;
using coretest::RecordingObject;
using zo::ArenaInteraction;
using Button = zo::ArenaInteraction::Button;

namespace {

// An object whose dialog only counts its openings.
struct DialogObject : RecordingObject {
    int dialogs = 0;
    using RecordingObject::RecordingObject;
    void proprietà() override { ++dialogs; }
};

// The arena of a world with no window around it: what the mouse does on it.
struct Arena : ::testing::Test {
    Log log;
    zo::SimulationState state;
    // Declared after the state it is built on, because members are initialised in declaration
    // order.
    ArenaInteraction mouse{state};

    // Sized before any test adds things, so everything is drawn onto a 200 by 200 surface.
    Arena() { state.resizeArena(200, 200); }
    std::shared_ptr<DialogObject> object(int x, int y) {
        auto o = std::make_shared<DialogObject>(log, "o", x, y, QColor(200, 0, 0));
        state.OggettiCollection.Add(o);
        return o;
    }
    std::shared_ptr<FakeCreature> creature(const QString& name, int x, int y) {
        auto c = std::make_shared<FakeCreature>(log, name, x, y);
        state.creatures.add(c);
        return c;
    }
};

}  // namespace

TEST_F(Arena, DragPickUsesThePressPointEightPixelsOnAndTheEarlierObjectWins) {
    object(100, 100);
    object(104, 100);
    struct Case {
        double x;
        int16_t expected;
    } cases[] = {{75, 1}, {109, 1}, {74, -1}, {110, 2}, {113, 2}, {114, -1}};
    for (const auto& c : cases) {
        mouse.press(Button::Left, c.x, 92);
        EXPECT_EQ(state.DragObject, c.expected) << "x = " << c.x;
        // Each release drops the pick, so every case starts with nothing held.
        mouse.release(Button::Left, c.x, 92);
        EXPECT_EQ(state.DragObject, -1);
    }
    mouse.press(Button::Right, 100, 92);  // only the left button picks
    EXPECT_EQ(state.DragObject, -1);
}

TEST_F(Arena, DraggingMovesTheObjectAndRedrawsOnlyWhilePaused) {
    auto o = object(100, 100);
    QSignalSpy redraws(&mouse, &ArenaInteraction::surfaceChanged);
    mouse.press(Button::Left, 92, 92);
    mouse.move(true, 50.5, 61.5);  // halves to the even neighbour
    // 50.5 rounds to 50 and 61.5 to 62; less 8 each, that gives 42 and 54.
    EXPECT_EQ(o->MouseX(), 42);
    EXPECT_EQ(o->MouseY(), 54);
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_EQ(state.arena.pixel(42, 54), QColor(200, 0, 0));  // drawn at MouseX - 8

    state.PauseTag.clear();  // running: the loop draws
    mouse.move(true, 70, 70);
    EXPECT_EQ(o->MouseX(), 62);
    // Still one: while the loop runs, the move updates the object but emits no redraw.
    EXPECT_EQ(redraws.count(), 1);
    mouse.move(false, 90, 90);  // another button held too
    // With another button held, the move leaves the object at 62.
    EXPECT_EQ(o->MouseX(), 62);
}

TEST_F(Arena, ReleaseSelectsAfterThePopupAndRightReleaseWithPlacementOnlyDisarms) {
    auto c = creature(QStringLiteral("a"), 50, 50);
    QSignalSpy dna(&mouse, &ArenaInteraction::dnaItemsEnabled);
    int popups = 0;
    int16_t selectedDuringPopup = -1;
    QObject::connect(&mouse, &ArenaInteraction::popupRequested, [&] {
        ++popups;
        selectedDuringPopup = state.SelectedCreature;
    });

    state.PlacementArmed = 1;
    state.SelectedCreature = 0;
    QSignalSpy disarmed(&mouse, &ArenaInteraction::placementDisarmed);
    // With placement armed, a right release only disarms: no popup, and the selection stays 0.
    mouse.release(Button::Right, 50, 50);
    EXPECT_EQ(state.PlacementArmed, 0);
    EXPECT_EQ(disarmed.count(), 1);
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(state.SelectedCreature, 0);

    // Close enough to the creature at 50,50 to select it. The popup handler still sees 0, so the
    // selection changes only after the popup signal.
    mouse.release(Button::Right, 59.4, 41);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(selectedDuringPopup, 0);
    EXPECT_EQ(state.SelectedCreature, 1);
    ASSERT_EQ(dna.count(), 1);
    EXPECT_TRUE(dna.last()[0].toBool());
    EXPECT_EQ(state.arena.pixel(49 + 5, 49), QColor(70, 70, 255));  // ring around the picture

    // Missing the creature: the left button disables the DNA items, the right keeps them.
    mouse.release(Button::Right, 70, 50);
    // A right release on empty ground clears the selection but emits no DNA signal.
    EXPECT_EQ(state.SelectedCreature, 0);
    EXPECT_EQ(dna.count(), 1);
    mouse.release(Button::Left, 60, 50);
    EXPECT_EQ(dna.count(), 2);
    EXPECT_FALSE(dna.last()[0].toBool());
    // The release point is stored even on a miss; elimina and double click use the stored point.
    EXPECT_EQ(state.LastMouseX, 60);
}

TEST_F(Arena, EliminaPrefersTheObjectAndEmptyGroundChangesNothing) {
    auto c = creature(QStringLiteral("a"), 100, 100);
    object(100, 100);
    c->setEnergia(500);
    QSignalSpy redraws(&mouse, &ArenaInteraction::surfaceChanged);
    mouse.release(Button::Left, 110, 110);
    // The setup release's redraws are dropped so the counts below start from zero.
    redraws.clear();

    state.LastMouseX = 113;  // object reach 14, creature reach 7
    state.LastMouseY = 100;
    mouse.elimina();
    // At 13 pixels the object, with reach 14, goes, and the creature, with reach 7, is spared,
    // with one redraw.
    EXPECT_EQ(state.OggettiCollection.Count(), 0);
    EXPECT_EQ(c->Energia(), 500);
    EXPECT_EQ(redraws.count(), 1);

    mouse.elimina();  // 13 pixels from the creature: nothing there
    EXPECT_EQ(c->Energia(), 500);
    // Nothing hit, so no redraw either.
    EXPECT_EQ(redraws.count(), 1);

    state.LastMouseX = 106;
    mouse.elimina();
    // 6 pixels is inside the creature's reach of 7, so its energy drops to 0.
    EXPECT_EQ(c->Energia(), 0);
    EXPECT_EQ(state.creatures.count(), 1);  // killed, not removed
}

TEST_F(Arena, DoubleClickOpensObjectThenCreatureThenInformation) {
    creature(QStringLiteral("a"), 100, 100);
    auto o = object(105, 100);
    QSignalSpy objectDialogs(&mouse, &ArenaInteraction::objectDialogRequested);
    QSignalSpy creatureWindows(&mouse, &ArenaInteraction::creatureWindowRequested);
    QSignalSpy info(&mouse, &ArenaInteraction::infoWindowRequested);

    // This release sets the point the double click looks at; the object 5 pixels away is preferred
    // over the creature under the point.
    mouse.release(Button::Left, 100, 100);
    mouse.doubleClick();
    EXPECT_EQ(objectDialogs.count(), 1);
    EXPECT_EQ(creatureWindows.count(), 0);

    // With the object gone, the same point reaches the creature, reported by its index 1.
    state.OggettiCollection.Remove(1);
    mouse.doubleClick();
    EXPECT_EQ(creatureWindows.count(), 1);
    EXPECT_EQ(creatureWindows.last()[0].toInt(), 1);

    // Empty ground opens the information window instead.
    mouse.release(Button::Left, 150, 150);
    mouse.doubleClick();
    EXPECT_EQ(info.count(), 1);

    state.PlacementArmed = 1;
    // While placement is armed, a double click opens nothing.
    mouse.doubleClick();
    EXPECT_EQ(info.count(), 1);
}

TEST_F(Arena, GraphicsOffSaysSoInOneLineOverTheFrozenPicture) {
    zo::ArenaView view(state, mouse);
    view.resize(200, 200);
    creature(QStringLiteral("a"), 100, 150);
    // Draws the creature once, so the frozen picture has something to compare against.
    mouse.redraw();
    const QImage drawn = view.grab().toImage();
    EXPECT_TRUE(view.notice().isEmpty());  // start-up: graphics were never switched off

    state.setGraphics(false);
    EXPECT_EQ(view.notice(), zo::ArenaView::kDrawingOffText);
    const QImage off = view.grab().toImage();
    EXPECT_NE(off.pixelColor(10, 5), drawn.pixelColor(10, 5));        // the line, at the top
    EXPECT_EQ(off.pixelColor(100, 150), drawn.pixelColor(100, 150));  // the picture under it

    state.setGraphics(true);  // the toggle, or a run starting
    EXPECT_TRUE(view.notice().isEmpty());
    // Turning graphics back on removes the line and leaves the picture exactly as first drawn.
    EXPECT_EQ(view.grab().toImage(), drawn);
}

// Each case writes Zo.ini into a fresh directory and builds a new world and main window on it, so
// nothing carries over between cases.
TEST(StoredBackground, AppliedWhenTheArenaWindowLoads) {
    struct Case {
        QByteArray file;
        QColor colour;
        int texture;
    } cases[] = {
        {"12632064\r\n", QColor(0, 192, 192), 0},
        {"0\r\n", QColor(0, 0, 0), 0},
        {"4\r\n", zo::ArenaSurface::kDefaultBackground, 4},
        {"", zo::ArenaSurface::kDefaultBackground, 0},
        {"verde\r\n", zo::ArenaSurface::kDefaultBackground, 0},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QFile ini(dir.filePath(QStringLiteral("Zo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(c.file);
        ini.close();
        zo::SimulationState state;
        zo::SimulationLoop loop(state, zo::SimulationLoop::Drive::Manual);
        zo::RunControl run(state, loop);
        zo::MainWindow window(state, loop, run, dir.path());
        // Showing the arena is the step that applies the stored value here.
        window.showArena();
        EXPECT_EQ(state.arena.backgroundColour(), c.colour) << c.file.constData();
        EXPECT_EQ(state.BackgroundTexture, c.texture) << c.file.constData();
        // A picture is loaded exactly when a texture is chosen; a colour value leaves it empty.
        EXPECT_EQ(state.arena.backgroundPicture().isNull(), c.texture == 0);
    }
}
