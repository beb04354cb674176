/*
 * Drives a real MainWindow through its command actions and checks how the MDI child windows
 * behave. Each window must open once and be raised on a second request. It must close from its
 * frame, Ctrl+F4, Escape or its own button without leaving a frame behind. Keyboard focus must
 * land where expected, and windows must stay inside the client area when the main window shrinks,
 * tiles or cascades. The Children fixture builds the simulation state, loop, run control, plug-in
 * host and window in member order and installs scripted dialogs for the test's lifetime. Most
 * steps call settle() after a command because a closed window leaves subWindowList only once its
 * deferred delete is delivered. A free-standing test checks which start folder FolderMemory offers
 * to file dialogs.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/core/Population.h"
#include "app/workbench/FolderMemory.h"
#include "app/workbench/HostWindows.h"
#include "app/workbench/MainWindow.h"
#include "app/workbench/QtDialogs.h"
#include "tests/support/CommandNames.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"

// The main window's child windows as a user meets them: every one closes
// from its frame and with Ctrl+F4 and leaves nothing behind, a window that
// exists once is raised rather than duplicated, and the keyboard goes where
// the user looks.

namespace {

// Runs three rounds of processing posted events and then flushing deferred deletes, so a
// deleteLater posted while one round handles events is carried out in a later round; until then
// framesLeft() still counts the frame.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Members are built in declaration order, and the initializers rely on it: loop takes state, run
// takes state and loop, catalogue and window take the temporary directory's path, and host takes
// state and catalogue. Each test gets a fresh fixture.
struct Children : ::testing::Test {
    QTemporaryDir dir;
    zo::SimulationState state;
    zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
    zo::RunControl run{state, loop};
    // Shared between the global dialogs hook and the fixture, so tests can script answers and read
    // back messages through the same object the window uses.
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::PluginCatalogue catalogue{dir.path()};
    zo::PluginHost host{state, catalogue};
    zo::MainWindow window{state, loop, run, dir.path()};

    // Installs the scripted dialogs before anything can ask a question and adds the plug-in
    // commands to the window's actions. It then shows the window at 1000 by 800 with the arena, so
    // the MDI area has real geometry for the placement checks.
    Children() {
        zo::setDialogs(dialogs);
        zo::installPluginCommands(window, host);
        window.resize(1000, 800);
        window.show();
        window.showArena();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Clears the global hook so it no longer points at this test's scripted dialogs once the
    // fixture is gone.
    ~Children() override { zo::setDialogs(nullptr); }

    // Fires the command through its QAction, the same path a menu item or shortcut takes, so the
    // window's own wiring is exercised.
    void trigger(zo::Command command) { window.action(command)->trigger(); }
    // The visible child windows other than the arena.
    QList<QMdiSubWindow*> others() const {
        QList<QMdiSubWindow*> list;
        // Hidden subwindows are skipped so a window that was only hidden does not count as open
        // here; framesLeft() counts those too.
        for (QMdiSubWindow* sub : window.area()->subWindowList())
            if (sub != window.arenaSubWindow() && sub->isVisible()) list << sub;
        return list;
    }
    // Every child window that exists, shown or not, but the arena.
    int framesLeft() const { return static_cast<int>(window.area()->subWindowList().size()) - 1; }
    // Passes count and ncelle straight to seedPopulation without any dialog, and stops the test
    // unless exactly count creatures exist afterwards.
    void seed(int count, int ncelle) {
        zo::population::seedPopulation(state, {count, ncelle});
        ASSERT_EQ(state.creatures.count(), count);
    }
};

}  // namespace

// Each of the six commands is triggered twice. Exactly one visible non-arena child must result,
// carrying the table's objectName, and it must be the active subwindow. After CloseWindow and
// settle(), framesLeft() must be 0, so a frame that was hidden but not deleted also fails.
TEST_F(Children, EveryChildWindowClosesAndIsRaisedRatherThanDuplicated) {
    const struct {
        zo::Command command;
        const char* child;
    } windows[] = {
        {zo::Command::Information, "Info"},  {zo::Command::Background, "Color"},
        {zo::Command::Comments, "Commenti"}, {zo::Command::AvailableList, "Elenco"},
        {zo::Command::About, "About"},       {zo::Command::News, "News"},
    };
    for (const auto& w : windows) {
        trigger(w.command);
        trigger(w.command);  // asked twice: the same window, raised
        settle();
        // ASSERT stops here because others().first() below needs a non-empty list.
        ASSERT_EQ(others().size(), 1) << w.command;
        QMdiSubWindow* sub = others().first();
        EXPECT_EQ(sub->widget()->objectName(), QString::fromLatin1(w.child));
        // Being active after the second trigger is how "raised" is observed; a duplicate would
        // already have made the count above 2.
        EXPECT_EQ(window.area()->activeSubWindow(), sub) << w.command;
        // A close button and a system menu on its frame.
        EXPECT_TRUE(sub->windowFlags() & Qt::WindowSystemMenuHint) << w.command;
        EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint) << w.command;

        trigger(zo::Command::CloseWindow);  // Ctrl+F4
        settle();
        EXPECT_EQ(framesLeft(), 0) << w.command << ": something was left behind";
    }
    // Ctrl+F4 on the arena closes nothing.
    window.area()->setActiveSubWindow(window.arenaSubWindow());
    // The arena was made the active subwindow just before, so this close request targets it, and
    // it must still be visible afterwards.
    trigger(zo::Command::CloseWindow);
    settle();
    EXPECT_TRUE(window.arenaSubWindow()->isVisible());
    // The shortcut is read from the action itself, because the test triggers the action instead of
    // pressing the keys.
    EXPECT_EQ(window.action(zo::Command::CloseWindow)->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_F4));

    // A window of its own, as a tracer is: Ctrl+F4 reaches it and closes it,
    // and the arena stays.
    EXPECT_EQ(window.action(zo::Command::CloseWindow)->shortcutContext(), Qt::ApplicationShortcut);
    // A top-level Qt::Tool parented to the main window, outside the MDI area. The QPointer turns
    // null once WA_DeleteOnClose deletes it, which is what the final check reads.
    QPointer<QWidget> own = new QWidget(&window, Qt::Tool);
    own->setAttribute(Qt::WA_DeleteOnClose);
    auto* field = new QLineEdit(own);
    own->show();
    own->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(own));
    // Activating the tool window and focusing its line edit puts keyboard focus outside the MDI
    // area, so CloseWindow must act on that top-level window rather than on a subwindow.
    QApplication::setActiveWindow(own);
    field->setFocus();
    // ASSERT so the premise of the check below is known to hold.
    ASSERT_EQ(QApplication::focusWidget(), field);
    trigger(zo::Command::CloseWindow);
    settle();
    EXPECT_TRUE(own.isNull());
    EXPECT_TRUE(window.arenaSubWindow()->isVisible());
}

// About and News are closed by clicking the first QPushButton findChild returns in their widget,
// and the background window's first button is clicked the same way. The test relies on that button
// being the one that closes the window, and no frame may remain after each click.
TEST_F(Children, OkOfAboutNewsAndColourTakesTheFrameAlong) {
    for (const zo::Command command : {zo::Command::About, zo::Command::News}) {
        trigger(command);
        settle();
        ASSERT_EQ(others().size(), 1);
        auto* ok = others().first()->widget()->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        settle();
        EXPECT_EQ(framesLeft(), 0) << command;
    }
    trigger(zo::Command::Background);
    settle();
    auto* salva = others().first()->widget()->findChild<QPushButton*>();
    ASSERT_NE(salva, nullptr);
    QTest::mouseClick(salva, Qt::LeftButton);
    settle();
    EXPECT_EQ(framesLeft(), 0);
    trigger(zo::Command::CloseAll);  // with nothing open: nothing happens
    EXPECT_TRUE(window.arenaSubWindow()->isVisible());
}

// The open information window must follow the state. figure(0) reads "0" before seeding; after
// seed(4, 12) and one refreshStatus() call, figures 0 and 1 read "4" and "12" without the window
// being reopened.
TEST_F(Children, InformationFollowsTheWorldWhileOpen) {
    trigger(zo::Command::Information);
    EXPECT_EQ(window.infoWindow()->figure(0), QStringLiteral("0"));
    seed(4, 12);
    window.refreshStatus();  // what its timer does a few times a second
    EXPECT_EQ(window.infoWindow()->figure(0), QStringLiteral("4"));
    EXPECT_EQ(window.infoWindow()->figure(1), QStringLiteral("12"));
}

TEST_F(Children, ChildrenComeBackIntoViewWhenTheMainWindowShrinks) {
    trigger(zo::Command::Information);
    QMdiSubWindow* info = others().first();
    // At (820, 600) the information window sits near the bottom right of the 1000 by 800 window;
    // shrinking to 640 by 480 would leave it beyond the viewport unless the window pulls children
    // back in.
    info->move(820, 600);
    window.resize(640, 480);
    settle();
    // Viewport coordinates are the frame in which subwindow positions are measured.
    const QRect view = window.area()->viewport()->rect();
    for (QMdiSubWindow* sub : {info, window.arenaSubWindow()}) {
        EXPECT_GE(sub->x(), 0);
        EXPECT_GE(sub->y(), 0);
        // The title bar is always within reach.
        EXPECT_LT(sub->x(), view.width());
        EXPECT_LT(sub->y(), view.height());
        // The right edge is only required to be inside when the subwindow fits; a wider one may
        // stick out as long as its top-left stays reachable.
        if (sub->width() <= view.width()) {
            EXPECT_LE(sub->geometry().right(), view.right());
        }
    }
    // Tiling and cascading move windows but never resize them: the arena
    // keeps its size.
    const QSize arena(state.arena.width(), state.arena.height());
    const QSize infoSize = info->size();
    // Both layouts run in turn and only sizes are compared, not positions.
    window.tileChildren();
    window.cascadeChildren();
    // The world size is read from state.arena, so this also shows that neither layout resized the
    // simulated surface.
    EXPECT_EQ(QSize(state.arena.width(), state.arena.height()), arena);
    EXPECT_EQ(info->size(), infoSize);
}

// Waits for the main window to become active first, since the focus checks below need a window
// that holds the keyboard.
TEST_F(Children, NewSimulationDialogTakesTheKeyboardAndGivesItBack) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    trigger(zo::Command::NewSimulation);
    auto* form = window.newSimulationDialog();
    ASSERT_NE(form, nullptr);
    // The count box must get focus with its whole text selected, so typing replaces the number
    // instead of appending to it.
    EXPECT_EQ(QApplication::focusWidget(), form->countBox());
    EXPECT_EQ(form->countBox()->selectedText(), form->countBox()->text());

    // Escape is "Annulla".
    QTest::keyClick(form->countBox(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(state.PauseTag, QStringLiteral("0"));

    // Ctrl+F4 on it is "Annulla" too, and it opens again afterwards.
    trigger(zo::Command::NewSimulation);
    // CloseWindow while the form is up cancels it. The dialog object must still exist, only
    // hidden, and the next NewSimulation must show it again.
    trigger(zo::Command::CloseWindow);
    settle();
    ASSERT_NE(window.newSimulationDialog(), nullptr);
    EXPECT_FALSE(window.newSimulationDialog()->isVisible());
    trigger(zo::Command::NewSimulation);
    ASSERT_TRUE(window.newSimulationDialog()->isVisible());

    // Typed digits replace the selected count; Enter creates the world and
    // the keyboard goes back to the arena, so typing goes nowhere hidden.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(state.creatures.count(), 7);
    EXPECT_FALSE(form->isVisible());
    // Keys typed after Return must land on the arena view; the cells box still reading "60" shows
    // the hidden form received none of them.
    EXPECT_EQ(QApplication::focusWidget(), window.arenaWindow()->view());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99"));
    EXPECT_EQ(form->cellsBox()->text(), QStringLiteral("60"));
}

// Opens the arena's pop-up three ways: a right-button release through ArenaInteraction, the Menu
// key, and Shift+F10 on the arena view. Before each, answer() queues a zero-timeout single shot
// that the test expects to run while the pop-up is open. It records isLoopHeld() and the pop-up's
// geometry, then closes the pop-up so the call that opened it returns.
TEST_F(Children, ThePopupHoldsTheLoopAndOpensByKeyboard) {
    seed(3, 5);
    // Selecting creature 2 gives the keyboard openings a creature to anchor at; its position is
    // taken in arena coordinates.
    state.SelectedCreature = 2;
    const auto& c = state.creatures.item(2);
    const QPoint creature(c->Xpos(), c->Ypos());
    QList<bool> held;
    QList<QRect> where;
    auto answer = [&] {
        QTimer::singleShot(0, [&] {
            held << zo::isLoopHeld();
            where << window.popup()->geometry();
            window.popup()->close();
        });
    };
    answer();
    window.mouse().release(zo::ArenaInteraction::Button::Right, 20, 20);
    answer();
    state.SelectedCreature = 2;  // the mouse's release chose anew
    QTest::keyClick(window.arenaWindow()->view(), Qt::Key_Menu);
    answer();
    QTest::keyClick(window.arenaWindow()->view(), Qt::Key_F10, Qt::ShiftModifier);
    // Three openings must give three records, and after the last close the loop must no longer be
    // held.
    ASSERT_EQ(held.size(), 3);
    EXPECT_EQ(held, QList<bool>({true, true, true}));
    EXPECT_FALSE(zo::isLoopHeld());
    // By keyboard the menu opens at the selected creature (a corner of it
    // there, as the screen's room allows).
    const QPoint expected = window.arenaWindow()->view()->mapToGlobal(creature);
    EXPECT_TRUE(where[1].adjusted(-2, -2, 2, 2).contains(expected))
        << where[1].x() << "," << where[1].y() << " vs " << expected.x() << "," << expected.y();
}

// Polls with qWaitFor, which processes events, until the view's shownRevision() matches the
// arena's revision(). Each of the three changes (a filled box, clearsub(), a new background
// colour) must reach the screen without any explicit repaint call.
TEST_F(Children, TheArenaRepaintsWheneverTheSurfaceChanges) {
    zo::ArenaView* view = window.arenaWindow()->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->shownRevision() == state.arena.revision(); }));
    for (int step = 0; step < 3; ++step) {
        // Whoever draws (a cycle, a command, a dialog), the screen follows.
        if (step == 0) state.arena.fillBox(1, 1, 5, 5, Qt::red);
        if (step == 1) state.clearsub();
        if (step == 2) state.arena.setBackgroundColour(Qt::blue);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return view->shownRevision() == state.arena.revision();
        })) << step;
    }
}

TEST_F(Children, ZoomEnlargesTheViewOnlyAndTheMouseKeepsWorldCoordinates) {
    // ZoomIn must double the view (zoom 2, view size twice the world) while the world size stays
    // the same. unzoomedSize() maps the enlarged subwindow size back and must give the size from
    // before zooming.
    const QSize world(state.arena.width(), state.arena.height());
    const QSize outer = window.arenaSubWindow()->size();
    window.action(zo::Command::ZoomIn)->trigger();
    settle();
    EXPECT_EQ(window.arenaWindow()->view()->zoom(), 2);
    EXPECT_EQ(QSize(state.arena.width(), state.arena.height()), world);
    EXPECT_EQ(window.arenaWindow()->view()->size(), world * 2);
    EXPECT_EQ(window.arenaWindow()->unzoomedSize(window.arenaSubWindow()->size()), outer);

    // A release at view pixel (60, 40) is world point (30, 20).
    QTest::mouseClick(window.arenaWindow()->view(), Qt::LeftButton, {}, QPoint(60, 40));
    // 60 / 2 = 30 and 40 / 2 = 20: the click is reported to the state in world units, divided by
    // the zoom.
    EXPECT_EQ(state.LastMouseX, 30);
    EXPECT_EQ(state.LastMouseY, 20);

    window.action(zo::Command::ZoomActual)->trigger();
    settle();
    // ZoomActual must restore the subwindow's exact original outer size.
    EXPECT_EQ(window.arenaSubWindow()->size(), outer);
    EXPECT_EQ(QSize(state.arena.width(), state.arena.height()), world);
}

// Walks the run-state label from "Nessuna simulazione" to "In pausa" after seeding with Cicli 41
// (shown as "Ciclo 41"), then to "In esecuzione" once PauseTag is cleared. markRan() marks the
// document edited, adding " *" to "Senza nome", and setSaved() then shows the saved name alone.
TEST_F(Children, TheStatusBarTellsStateCyclesPlacementAndFile) {
    EXPECT_EQ(window.runStateLabel()->text(), QStringLiteral("Nessuna simulazione"));
    EXPECT_EQ(window.fileLabel()->text(), QStringLiteral("Senza nome"));
    seed(2, 4);
    state.Cicli = 41;
    window.refreshStatus();
    EXPECT_EQ(window.runStateLabel()->text(), QStringLiteral("In pausa"));
    EXPECT_EQ(window.cycleStatusLabel()->text(), QStringLiteral("Ciclo 41"));
    state.PauseTag.clear();
    window.document().edits().markRan();
    window.refreshStatus();
    EXPECT_EQ(window.runStateLabel()->text(), QStringLiteral("In esecuzione"));
    EXPECT_EQ(window.fileLabel()->text(), QStringLiteral("Senza nome *"));
    window.document().setSaved(QStringLiteral("mondo.zos"));
    EXPECT_EQ(window.fileLabel()->text(), QStringLiteral("mondo.zos"));

    // A placement's hint stays while it is armed and goes with it.
    state.PlacementArmed = 1;
    // The hint is shown once; refreshStatus() must keep it while PlacementArmed is 1 and clear it
    // when PlacementArmed returns to 0.
    window.showHint(QStringLiteral("Clic nell'arena per inserire Cibo"));
    window.refreshStatus();
    EXPECT_EQ(window.statusBar()->currentMessage(),
              QStringLiteral("Clic nell'arena per inserire Cibo"));
    state.PlacementArmed = 0;
    window.refreshStatus();
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
}

// Seeds five creatures and asserts PauseTag is non-empty, the condition this test runs under. The
// pixel under creature 1 is sampled after redraw() and must be unchanged after choosing a colour
// and then a texture, so the new background is not painted over the creatures.
TEST_F(Children, ANewBackgroundWhileWaitingKeepsTheCreaturesInView) {
    seed(5, 4);
    ASSERT_FALSE(state.PauseTag.isEmpty());
    window.mouse().redraw();
    const auto& c = state.creatures.item(1);
    const QColor creature = state.arena.pixel(c->Xpos(), c->Ypos());
    trigger(zo::Command::Background);
    auto* colours = window.findChild<zo::ColorWindow*>();
    ASSERT_NE(colours, nullptr);
    colours->chooseColour(15);  // olive
    EXPECT_EQ(state.arena.pixel(c->Xpos(), c->Ypos()), creature);
    colours->chooseTexture(3);
    EXPECT_EQ(state.arena.pixel(c->Xpos(), c->Ypos()), creature);
    EXPECT_EQ(state.BackgroundTexture, 3);
}

// QSettings is pointed at a temporary folder and the key removed, so no earlier run leaks in. With
// nothing remembered, the request's own directory comes back. After remember() of a file path,
// that file's folder is offered, even for an empty request. Once the folder is deleted, the
// request's directory is offered again.
TEST(FolderMemory, FileDialogsStartWhereTheLastFileWasChosen) {
    QTemporaryDir settings, files;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings().remove(zo::FolderMemory::kKey);
    zo::FileRequest request;
    request.directory = QStringLiteral("/cartella/del/programma");
    EXPECT_EQ(zo::FolderMemory::startFolder(request), request.directory);  // nothing chosen yet
    zo::FolderMemory::remember(files.filePath(QStringLiteral("mondo.zos")));
    EXPECT_EQ(zo::FolderMemory::startFolder(request), files.path());
    EXPECT_EQ(zo::FolderMemory::startFolder({}), files.path());
    files.remove();  // a folder that went away is not offered
    EXPECT_EQ(zo::FolderMemory::startFolder(request), request.directory);
}

TEST_F(Children, EscapeClosesTheSmallWindowsAndEnterPressesTheirDefault) {
    // Makes the main window active so the children open with keyboard focus inside the
    // application.
    QApplication::setActiveWindow(&window);
    const struct {
        zo::Command command;
        Qt::Key key;
    } cases[] = {
        {zo::Command::Information, Qt::Key_Escape}, {zo::Command::Background, Qt::Key_Escape},
        {zo::Command::About, Qt::Key_Escape},       {zo::Command::About, Qt::Key_Return},
        {zo::Command::About, Qt::Key_Enter},        {zo::Command::News, Qt::Key_Escape},
        {zo::Command::News, Qt::Key_Return},
    };
    // For each command and key pair, focus must be inside the new window. Escape must close all
    // four kinds, Return and Enter must close About and News through their default button, and
    // framesLeft() at 0 shows each frame was deleted.
    for (const auto& c : cases) {
        trigger(c.command);
        settle();
        ASSERT_EQ(others().size(), 1) << c.command;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << c.command;
        // Focus must be inside the new subwindow, or the key would exercise some other widget.
        ASSERT_TRUE(others().first()->isAncestorOf(focus)) << c.command;
        QTest::keyClick(focus, c.key);
        settle();
        EXPECT_EQ(framesLeft(), 0) << c.command << " key " << c.key;
    }
    // The background's "Salva" stores a default: Enter does not press it.
    trigger(zo::Command::Background);
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    // Return in the background window must leave its frame open, one frame left, and
    // settingsPath() must still be absent, so nothing was stored.
    EXPECT_EQ(framesLeft(), 1);
    EXPECT_FALSE(QFile::exists(window.settingsPath()));
    // Escape over the arena closes nothing.
    trigger(zo::Command::CloseAll);
    settle();
    // Focus is set on the arena view explicitly so Escape reaches it rather than some leftover
    // widget.
    window.arenaWindow()->view()->setFocus();
    QTest::keyClick(window.arenaWindow()->view(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(window.arenaSubWindow()->isVisible());
}

// Grabs the information window into an image and samples the pixel 2 to the left of the first
// QLabel, at its vertical centre, as the background. The label's foreground palette colour stands
// for its text, and the two lightness values must differ by more than 100 on QColor's 0 to 255
// scale.
TEST_F(Children, InformationIsDrawnOnItsOwnLightBackground) {
    trigger(zo::Command::Information);
    settle();
    zo::InfoWindow* info = window.infoWindow();
    const QImage shot = info->grab().toImage();
    const QLabel* label = info->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    // The window's own background behind the label, and the label's text.
    const QColor back =
        shot.pixelColor(label->geometry().left() - 2, label->geometry().center().y());
    const QColor text = label->palette().color(label->foregroundRole());
    EXPECT_GT(std::abs(back.lightness() - text.lightness()), 100)
        << "background " << back.name().toStdString() << ", text " << text.name().toStdString();
}

namespace {
// A window of its own in client-area coordinates, with its frame.
QRect clientRect(zo::MainWindow& window, QWidget* w) {
    // frameGeometry covers a top-level window's title bar and border. Mapping its global top-left
    // into viewport coordinates lets tool windows be compared with subwindow geometries in one
    // frame of reference.
    return QRect(window.area()->viewport()->mapFromGlobal(w->frameGeometry().topLeft()),
                 w->frameGeometry().size());
}
}  // namespace

// Opens the information window, the three managers (found by objectName) and a stay-on-top
// Qt::Tool window. The managers must open without overlapping one another and wholly inside the
// viewport; then tile, cascade and close-all are checked over every window.
TEST_F(Children, ManagersOpenSideBySideAndTheWindowsMenuReachesEveryChild) {
    trigger(zo::Command::Information);
    for (const zo::Command kind : {zo::Command::Senses, zo::Command::Laws, zo::Command::Objects})
        trigger(kind);
    // As the tracer is: a tool window of its own that stays on top.
    QPointer<QWidget> tracer = new QWidget(&window, Qt::Tool | Qt::WindowStaysOnTopHint);
    tracer->setAttribute(Qt::WA_DeleteOnClose);
    tracer->resize(390, 110);
    tracer->show();
    settle();
    QList<QWidget*> tools;
    for (const char* name : {"Sensi", "Leggi", "Oggetti"})
        tools << window.findChild<QWidget*>(QString::fromLatin1(name));
    // ASSERT so clientRect is never handed a null widget.
    ASSERT_FALSE(tools.contains(nullptr));
    const QRect client = window.area()->viewport()->rect();
    auto overlapping = [&](const QList<QRect>& rects) {
        // Checks every distinct pair i < j; any intersection at all counts as overlap.
        for (int i = 0; i < rects.size(); ++i)
            for (int j = i + 1; j < rects.size(); ++j)
                if (rects[i].intersects(rects[j])) return true;
        return false;
    };
    QList<QRect> managers;
    for (QWidget* w : tools) managers << clientRect(window, w);
    EXPECT_FALSE(overlapping(managers));
    for (const QRect& r : managers) EXPECT_TRUE(client.contains(r)) << r.x() << "," << r.y();

    // "Affianca": the arena, the information and every window of its own
    // side by side, none over another.
    tools << tracer;
    window.tileChildren();
    // The layouts are checked over the arena, the first visible non-arena subwindow, the managers
    // and the tool window.
    QList<QRect> all{window.arenaSubWindow()->geometry(), others().first()->geometry()};
    for (QWidget* w : tools) all << clientRect(window, w);
    EXPECT_FALSE(overlapping(all));
    // "Sovrapponi": each a step further down and right, the tool windows too.
    window.cascadeChildren();
    QList<QPoint> corners{window.arenaSubWindow()->pos(), others().first()->pos()};
    for (QWidget* w : tools) corners << clientRect(window, w).topLeft();
    // Each corner must lie strictly below and to the right of the previous one, in the order
    // arena, information, the three managers, tool window.
    for (int i = 1; i < corners.size(); ++i) {
        EXPECT_GT(corners[i].x(), corners[i - 1].x()) << i;
        EXPECT_GT(corners[i].y(), corners[i - 1].y()) << i;
    }

    // "Chiudi tutte": nothing left but the arena, the tracer included.
    trigger(zo::Command::CloseAll);
    settle();
    EXPECT_EQ(framesLeft(), 0);
    // The tool window's QPointer going null shows CloseAll reached a top-level tool window too,
    // and findChild returning null shows the managers were deleted, not hidden.
    EXPECT_TRUE(tracer.isNull());
    for (const char* name : {"Sensi", "Leggi", "Oggetti"})
        EXPECT_EQ(window.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_TRUE(window.arenaSubWindow()->isVisible());
}

// At 360 by 420 the managers cannot fit side by side. Each must still start inside the viewport,
// end at or before its right edge, and open at a top-left no earlier manager took.
TEST_F(Children, ManagersInANarrowWindowStayInsideAndApart) {
    window.resize(360, 420);
    settle();
    for (const zo::Command kind : {zo::Command::Senses, zo::Command::Laws, zo::Command::Objects})
        trigger(kind);
    settle();
    const QRect client = window.area()->viewport()->rect();
    QList<QPoint> corners;
    for (const char* name : {"Sensi", "Leggi", "Oggetti"}) {
        QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        const QRect r = clientRect(window, w);
        EXPECT_GE(r.left(), 0) << name;
        EXPECT_GE(r.top(), 0) << name;
        EXPECT_LE(r.right(), client.right()) << name;
        EXPECT_FALSE(corners.contains(r.topLeft())) << name << " opened on another's spot";
        corners << r.topLeft();
    }
}
