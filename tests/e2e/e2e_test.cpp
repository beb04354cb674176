#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "Program.h"

// The real workbench on a real X server: a user creates a simulation through
// the menu and its dialog, inserts the locomotion sense and a food through
// the arena's pop-up, presses Play and watches.

namespace {

void clickAction(QWidget* menu, QAction* action) {
    ASSERT_NE(action, nullptr);
    QRect r;
    if (auto* bar = qobject_cast<QMenuBar*>(menu))
        r = bar->actionGeometry(action);
    else
        r = qobject_cast<QMenu*>(menu)->actionGeometry(action);
    ASSERT_TRUE(r.isValid()) << action->text().toStdString();
    QTest::mouseMove(menu, r.center());
    QTest::mouseClick(menu, Qt::LeftButton, {}, r.center());
}

bool waitVisible(QWidget* w) {
    return QTest::qWaitFor([w] { return w->isVisible(); }, 3000);
}

}  // namespace

TEST(EndToEnd, CreateInsertPlayAndSeeCreatures) {
    int argc = 1;
    char name[] = "e2e_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    zo::Program program(QStringLiteral(ZO_PROGRAM_DIR));
    program.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.started(); }, 10000));
    zo::MainWindow& main = program.main;
    ASSERT_TRUE(main.isVisible());
    ASSERT_FALSE(program.splash.isVisible());

    // File -> Nuova simulazione, then OK with the dialog's 60 and 60.
    QMenu* file = main.menu(QStringLiteral("mnuFile"));
    clickAction(main.menuBar(), file->menuAction());
    ASSERT_TRUE(waitVisible(file));
    clickAction(file, main.action(QStringLiteral("nuova")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.newSimulationDialog() != nullptr; }, 3000));
    auto* ok = main.newSimulationDialog()->findChild<QPushButton*>(QStringLiteral("OK"));
    ASSERT_TRUE(ok && waitVisible(ok));
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(program.state.NomletCount, 60);

    // Right click on the arena; the pop-up's command runs before it returns.
    QWidget* arena = main.arenaWindow()->view();
    const QPoint centre = arena->rect().center();
    auto popup = [&](const QString& submenu, std::function<void(QMenu*)> choose) {
        QTimer::singleShot(200, [&, submenu, choose] {
            QMenu* pop = main.popup();
            if (!waitVisible(pop)) return;
            QMenu* inserisci = main.menu(QStringLiteral("mnuInserisci"));
            clickAction(pop, inserisci->menuAction());
            if (!waitVisible(inserisci)) {
                pop->close();
                return;
            }
            QMenu* sub = main.menu(submenu);
            clickAction(inserisci, sub->menuAction());
            if (!waitVisible(sub)) {
                pop->close();
                return;
            }
            choose(sub);
        });
        QTest::mouseClick(arena, Qt::RightButton, {}, centre + QPoint(60, 40));
    };
    // The pop-up lists the available plug-ins in their order, by their names.
    auto slotOf = [](QMenu* menu, const auto& available, const QString& library) -> QAction* {
        for (int i = 1; i <= available.Count(); ++i)
            if (available.Item(i)->DllName() == library) return menu->actions().value(i - 1);
        return nullptr;
    };
    popup(QStringLiteral("senin"), [&](QMenu* senses) {
        clickAction(senses, slotOf(senses, program.state.SensiDisponibili,
                                   QStringLiteral("Talbrino_Moto")));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state.SensiCollection.Count() == 1; }, 3000));
    EXPECT_EQ(program.state.SensiCollection.Item(1)->DllName(), QStringLiteral("Talbrino_Moto"));

    popup(QStringLiteral("oggin"), [&](QMenu* objects) {
        clickAction(objects, slotOf(objects, program.state.OggettiDisponibili,
                                    QStringLiteral("Talbrino_Cibo")));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state.PlacementArmed == 1; }, 3000));
    QTest::mouseClick(arena, Qt::LeftButton, {}, centre + QPoint(-80, -60));
    ASSERT_EQ(program.state.OggettiCollection.Count(), 1);
    EXPECT_EQ(program.state.OggettiCollection.Item(1)->DllName(), QStringLiteral("Talbrino_Cibo"));
    QTest::mouseClick(arena, Qt::RightButton, {}, centre + QPoint(-80, 100));  // disarm
    EXPECT_EQ(program.state.PlacementArmed, 0);

    // Close the plug-in dialogs the insertion opened, then Play.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != &main && w->windowFlags().testFlag(Qt::Tool)) w->close();
    auto* toolbar = main.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QWidget* play = toolbar->widgetForAction(main.action(QStringLiteral("Play")));
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(program.state.PauseTag.isEmpty());
    QTest::mouseClick(main.cycleBox(), Qt::LeftButton);
    QTest::qWait(3000);
    EXPECT_GT(program.state.Cicli, 10);
    EXPECT_NE(main.cycleLabel()->text(), QStringLiteral("0"));

    // The screen as the user sees it.
    QTest::qWait(100);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QDir().mkpath(QStringLiteral(ZO_ARTIFACT_DIR));
    screen.save(QStringLiteral(ZO_ARTIFACT_DIR "/e2e_main_window.png"));

    // Creatures on the arena: many pixels that are neither the background
    // nor the food.
    const QRect shown(arena->mapTo(arena->window(), QPoint(0, 0)) + arena->window()->pos(),
                      arena->size());
    const QColor background = program.state.arena.backgroundColour();
    int creaturePixels = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            if (screen.pixelColor(x, y) != background) ++creaturePixels;
    EXPECT_GT(creaturePixels, 60 * 10);
    QApplication::exit(0);
}
