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

struct World : ::testing::Test {
    Log log;
    zo::SimulationState state;
    ArenaInteraction mouse{state};

    World() { state.resizeArena(200, 200); }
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

TEST_F(World, DragPickUsesThePressPointEightPixelsOnAndTheEarlierObjectWins) {
    object(100, 100);
    object(104, 100);
    struct Case {
        double x;
        int16_t expected;
    } cases[] = {{75, 1}, {109, 1}, {74, -1}, {110, 2}, {113, 2}, {114, -1}};
    for (const auto& c : cases) {
        mouse.press(Button::Left, c.x, 92);
        EXPECT_EQ(state.DragObject, c.expected) << "x = " << c.x;
        mouse.release(Button::Left, c.x, 92);
        EXPECT_EQ(state.DragObject, -1);
    }
    mouse.press(Button::Right, 100, 92);  // only the left button picks
    EXPECT_EQ(state.DragObject, -1);
}

TEST_F(World, DraggingMovesTheObjectAndRedrawsOnlyWhilePaused) {
    auto o = object(100, 100);
    QSignalSpy redraws(&mouse, &ArenaInteraction::surfaceChanged);
    mouse.press(Button::Left, 92, 92);
    mouse.move(true, 50.5, 61.5);  // halves to the even neighbour
    EXPECT_EQ(o->MouseX(), 42);
    EXPECT_EQ(o->MouseY(), 54);
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_EQ(state.arena.pixel(42, 54), QColor(200, 0, 0));  // drawn at MouseX - 8

    state.PauseTag.clear();  // running: the loop draws
    mouse.move(true, 70, 70);
    EXPECT_EQ(o->MouseX(), 62);
    EXPECT_EQ(redraws.count(), 1);
    mouse.move(false, 90, 90);  // another button held too
    EXPECT_EQ(o->MouseX(), 62);
}

TEST_F(World, ReleaseSelectsAfterThePopupAndRightReleaseWithPlacementOnlyDisarms) {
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
    mouse.release(Button::Right, 50, 50);
    EXPECT_EQ(state.PlacementArmed, 0);
    EXPECT_EQ(disarmed.count(), 1);
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(state.SelectedCreature, 0);

    mouse.release(Button::Right, 59.4, 41);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(selectedDuringPopup, 0);
    EXPECT_EQ(state.SelectedCreature, 1);
    ASSERT_EQ(dna.count(), 1);
    EXPECT_TRUE(dna.last()[0].toBool());
    EXPECT_EQ(state.arena.pixel(49 + 5, 49), QColor(70, 70, 255));  // ring around the picture

    // Missing the creature: the left button disables the DNA items, the right keeps them.
    mouse.release(Button::Right, 70, 50);
    EXPECT_EQ(state.SelectedCreature, 0);
    EXPECT_EQ(dna.count(), 1);
    mouse.release(Button::Left, 60, 50);
    EXPECT_EQ(dna.count(), 2);
    EXPECT_FALSE(dna.last()[0].toBool());
    EXPECT_EQ(state.LastMouseX, 60);
}

TEST_F(World, EliminaPrefersTheObjectAndEmptyGroundChangesNothing) {
    auto c = creature(QStringLiteral("a"), 100, 100);
    object(100, 100);
    c->setEnergia(500);
    QSignalSpy redraws(&mouse, &ArenaInteraction::surfaceChanged);
    mouse.release(Button::Left, 110, 110);
    redraws.clear();

    state.LastMouseX = 113;  // object reach 14, creature reach 7
    state.LastMouseY = 100;
    mouse.elimina();
    EXPECT_EQ(state.OggettiCollection.Count(), 0);
    EXPECT_EQ(c->Energia(), 500);
    EXPECT_EQ(redraws.count(), 1);

    mouse.elimina();  // 13 pixels from the creature: nothing there
    EXPECT_EQ(c->Energia(), 500);
    EXPECT_EQ(redraws.count(), 1);

    state.LastMouseX = 106;
    mouse.elimina();
    EXPECT_EQ(c->Energia(), 0);
    EXPECT_EQ(state.creatures.count(), 1);  // killed, not removed
}

TEST_F(World, DoubleClickOpensObjectThenCreatureThenInformation) {
    creature(QStringLiteral("a"), 100, 100);
    auto o = object(105, 100);
    QSignalSpy objectDialogs(&mouse, &ArenaInteraction::objectDialogRequested);
    QSignalSpy creatureWindows(&mouse, &ArenaInteraction::creatureWindowRequested);
    QSignalSpy info(&mouse, &ArenaInteraction::infoWindowRequested);

    mouse.release(Button::Left, 100, 100);
    mouse.doubleClick();
    EXPECT_EQ(objectDialogs.count(), 1);
    EXPECT_EQ(creatureWindows.count(), 0);

    state.OggettiCollection.Remove(1);
    mouse.doubleClick();
    EXPECT_EQ(creatureWindows.count(), 1);
    EXPECT_EQ(creatureWindows.last()[0].toInt(), 1);

    mouse.release(Button::Left, 150, 150);
    mouse.doubleClick();
    EXPECT_EQ(info.count(), 1);

    state.PlacementArmed = 1;
    mouse.doubleClick();
    EXPECT_EQ(info.count(), 1);
}

TEST_F(World, GraphicsOffSaysSoInOneLineOverTheFrozenPicture) {
    zo::ArenaView view(state, mouse);
    view.resize(200, 200);
    creature(QStringLiteral("a"), 100, 150);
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
    EXPECT_EQ(view.grab().toImage(), drawn);
}

namespace {

struct Workbench : World {
    zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
    zo::RunControl run{state, loop};
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::MainWindow window{state, loop, run, QDir::tempPath()};

    Workbench() { zo::setDialogs(dialogs); }
    ~Workbench() override { zo::setDialogs(nullptr); }
};

}  // namespace

TEST_F(Workbench, MenusStartAsTheUserFindsThem) {
    struct Item {
        zo::Command name;
        const char* caption;
        QKeySequence shortcut;
        bool enabled;
    } items[] = {
        {zo::Command::NewSimulation, "&Nuova simulazione   ", QKeySequence(Qt::CTRL | Qt::Key_N),
         true},
        {zo::Command::SaveSimulation, "Salva simulazione...", QKeySequence(Qt::CTRL | Qt::Key_S),
         true},
        {zo::Command::OpenUniverse, "Apri universo...", QKeySequence(Qt::CTRL | Qt::Key_O), true},
        {zo::Command::ImportDna, "Importa DNA...", {}, false},
        {zo::Command::ExportDna, "Esporta DNA...", {}, false},
        {zo::Command::Exit, "&Esci ", QKeySequence(Qt::CTRL | Qt::Key_X), true},
        {zo::Command::Run, "Avvia", QKeySequence(Qt::CTRL | Qt::Key_A), true},
        {zo::Command::Pause, "Pausa", QKeySequence(Qt::CTRL | Qt::Key_P), false},
        {zo::Command::OneCycle, "Un ciclo", QKeySequence(Qt::Key_F10), true},
        {zo::Command::Information, "Informazioni", QKeySequence(Qt::Key_F8), true},
        {zo::Command::InsertCreatures, "Inserisci Creature", QKeySequence(Qt::CTRL | Qt::Key_I),
         true},
        {zo::Command::Tracer, "Evolution Tracer ", QKeySequence(Qt::CTRL | Qt::Key_T), true},
    };
    for (const auto& i : items) {
        QAction* a = window.action(i.name);
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(i.caption));
        EXPECT_EQ(a->shortcut(), i.shortcut) << i.name;
        EXPECT_EQ(a->isEnabled(), i.enabled) << i.name;
    }
    EXPECT_TRUE(window.action(zo::Command::GraphicsOn)->isChecked());
    EXPECT_FALSE(window.action(zo::Command::GraphicsOff)->isChecked());
    EXPECT_EQ(window.popup()->title(), QStringLiteral("MenuNascosto"));
    EXPECT_EQ(window.action(zo::Command::ToolPlay)->toolTip(), QStringLiteral("Avvia"));
    EXPECT_EQ(window.arenaSubWindow()->windowTitle(), QStringLiteral(" [Nuova Simulazione]"));

    // No key does two of the program's commands.
    std::map<QString, QString> taken;
    for (QAction* a : window.findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            for (const QKeySequence& key : a->shortcuts()) {
                const auto [it, fresh] = taken.emplace(key.toString(), a->objectName());
                EXPECT_TRUE(fresh)
                    << key.toString().toStdString() << ": " << it->second.toStdString() << " and "
                    << a->objectName().toStdString();
            }
}

// The four speeds from the menu, from their keys' actions or from the
// toolbar's slider; a first start runs at "Normale", a later one at the
// speed last chosen.
TEST(Speed, ChosenFromTheMenuOrTheSliderAndKeptForTheNextStart) {
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings().remove(zo::MainWindow::kSpeedKey);
    struct Start {
        zo::SimulationState state;
        zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
        zo::RunControl run{state, loop};
        zo::MainWindow window{state, loop, run, QDir::tempPath()};
        QAction* item(zo::Command command) const { return window.action(command); }
    };
    const struct {
        zo::Command item;
        const char* caption;
        Qt::Key key;
        int pace;
    } speeds[] = {
        {zo::Command::SpeedSlow, "Lenta", Qt::Key_1, 10},
        {zo::Command::SpeedNormal, "Normale", Qt::Key_2, 60},
        {zo::Command::SpeedFast, "Veloce", Qt::Key_3, 600},
        {zo::Command::SpeedMax, "Massima", Qt::Key_4, 0},
    };
    auto shows = [&](const Start& w, size_t k) {
        SCOPED_TRACE(speeds[k].caption);
        EXPECT_EQ(w.loop.pace(), speeds[k].pace);
        for (size_t j = 0; j < std::size(speeds); ++j)
            EXPECT_EQ(w.item(speeds[j].item)->isChecked(), j == k) << speeds[j].item;
        EXPECT_EQ(w.window.speedSlider()->value(), static_cast<int>(k));
        EXPECT_EQ(w.window.speedLabel()->text(), QString::fromLatin1(speeds[k].caption));
    };
    {
        Start first;
        shows(first, 1);
        QMenu* menu = first.window.menu(QStringLiteral("mnuVelocita"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8("Velocità"));
        ASSERT_EQ(menu->actions().size(), 4);
        for (size_t k = 0; k < std::size(speeds); ++k) {
            QAction* a = first.item(speeds[k].item);
            EXPECT_EQ(menu->actions()[static_cast<int>(k)], a);
            EXPECT_EQ(a->text(), QString::fromLatin1(speeds[k].caption));
            EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | speeds[k].key));
            a->trigger();
            shows(first, k);
        }
        first.window.speedSlider()->setValue(2);
        shows(first, 2);
    }
    Start second;
    shows(second, 2);
}

TEST_F(Workbench, PlayWithoutSimulationAndExitAnsweredNo) {
    window.action(zo::Command::ToolPlay)->trigger();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text,
              QStringLiteral("Creare una nuova simulazione File -> Nuova"));
    EXPECT_EQ(state.PauseTag, QStringLiteral("1"));

    dialogs->answers = {zo::Answer::No};
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[1].text,
              QStringLiteral("Si vuole realmente abbandonare la simulazione? "));
    EXPECT_EQ(dialogs->messages[1].title, QStringLiteral("Conferma..."));
    EXPECT_EQ(dialogs->messages[1].buttons, zo::Buttons::YesNo);
}

TEST_F(Workbench, NewSimulationThroughTheDialogAndTheInformationMean) {
    window.show();
    window.showArena();
    window.action(zo::Command::NewSimulation)->trigger();
    auto* form = window.newSimulationDialog();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->countBox()->text(), QStringLiteral("60"));
    form->countBox()->setText(QStringLiteral("3"));
    form->cellsBox()->setText(QStringLiteral("10"));
    form->accept();
    ASSERT_EQ(state.creatures.count(), 3);
    loop.runCycles(1);
    window.openInfo();
    ASSERT_NE(window.infoWindow(), nullptr);
    EXPECT_EQ(window.infoWindow()->figure(0), QStringLiteral("3"));
    EXPECT_EQ(window.infoWindow()->figure(1), QStringLiteral("10"));

    // A refused count keeps the dialog for a correction and changes nothing.
    window.action(zo::Command::NewSimulation)->trigger();
    form->countBox()->setText(QStringLiteral("300"));
    form->accept();
    EXPECT_EQ(state.creatures.count(), 3);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dialogs->messages.size(), 1u);
}

TEST_F(Workbench, GraphicsAndBestToggles) {
    window.action(zo::Command::ToolGraphics)->trigger();
    const bool first = state.GraphicsOn == 1;
    EXPECT_EQ(window.action(zo::Command::GraphicsOn)->isChecked(), first);
    window.action(zo::Command::GraphicsOff)->trigger();
    EXPECT_EQ(state.GraphicsOn, 0);
    EXPECT_TRUE(window.action(zo::Command::GraphicsOff)->isChecked());
    EXPECT_FALSE(window.action(zo::Command::GraphicsOn)->isChecked());
    window.action(zo::Command::ToolGraphics)->trigger();
    EXPECT_EQ(state.GraphicsOn, 1);

    window.action(zo::Command::ToolBest)->trigger();
    EXPECT_EQ(state.ShowBest, -1);
    window.action(zo::Command::ToolBest)->trigger();
    EXPECT_EQ(state.ShowBest, 0);
}

TEST_F(Workbench, CommentEditorFeedsTheComment) {
    window.action(zo::Command::Comments)->trigger();
    ASSERT_NE(window.commentsWindow(), nullptr);
    window.commentsWindow()->editor()->setPlainText(QStringLiteral("una nota"));
    EXPECT_EQ(state.CommentText, QStringLiteral("una nota"));
    state.clearsub();
    EXPECT_EQ(window.commentsWindow()->editor()->toPlainText(), state.CommentText);
}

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
        window.showArena();
        EXPECT_EQ(state.arena.backgroundColour(), c.colour) << c.file.constData();
        EXPECT_EQ(state.BackgroundTexture, c.texture) << c.file.constData();
        EXPECT_EQ(state.arena.backgroundPicture().isNull(), c.texture == 0);
    }
}
