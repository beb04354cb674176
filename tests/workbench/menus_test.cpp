// The main window's menus, toolbar and the commands behind them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <map>

#include "app/workbench/MainWindow.h"
#include "tests/support/CommandNames.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"

namespace {

// The main window over an empty world, its questions answered by script.
struct MenuCommands : ::testing::Test {
    // state is declared first because loop, run and window are built from it in declaration order;
    // moving it below them would hand them an unconstructed object.
    zo::SimulationState state;
    // With Manual drive the loop advances only when the test asks, as runCycles does later, so
    // nothing changes between a test's checks.
    zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
    zo::RunControl run{state, loop};
    // Installed as the program's dialogs in the constructor; each test reads what was asked
    // through messages and supplies replies through answers.
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::MainWindow window{state, loop, run, QDir::tempPath()};

    // The arena is sized before any test triggers a command, so every test starts from the same
    // empty 200 by 200 world.
    MenuCommands() {
        state.resizeArena(200, 200);
        zo::setDialogs(dialogs);
    }
    // Clears the installed dialogs so a later test does not start with this fixture's script still
    // in place.
    ~MenuCommands() override { zo::setDialogs(nullptr); }
};

}  // namespace

TEST_F(MenuCommands, MenusStartAsTheUserFindsThem) {
    // Captions are compared exactly, so trailing spaces and the & mnemonic markers are part of
    // what is expected; an empty key sequence means the item has no shortcut.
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
        // ASSERT rather than EXPECT, because the next lines dereference the action.
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(i.caption));
        EXPECT_EQ(a->shortcut(), i.shortcut) << i.name;
        EXPECT_EQ(a->isEnabled(), i.enabled) << i.name;
    }
    // The two graphics items act as a pair, and a new window starts with graphics shown.
    EXPECT_TRUE(window.action(zo::Command::GraphicsOn)->isChecked());
    EXPECT_FALSE(window.action(zo::Command::GraphicsOff)->isChecked());
    EXPECT_EQ(window.popup()->title(), QStringLiteral("MenuNascosto"));
    EXPECT_EQ(window.action(zo::Command::ToolPlay)->toolTip(), QStringLiteral("Avvia"));
    EXPECT_EQ(window.arenaSubWindow()->windowTitle(), QStringLiteral(" [Nuova Simulazione]"));

    // No key does two of the program's commands.
    std::map<QString, QString> taken;
    // Every named action's shortcuts, secondary ones included, go into taken; emplace refuses a
    // key already present, so fresh is false and it names the earlier holder for the failure
    // message.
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
    // Points user settings at a temporary folder and removes the stored speed, so the first Start
    // sees no saved choice and must fall back to Normale.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings().remove(zo::MainWindow::kSpeedKey);
    // Each Start is a complete window over its own world; building two in turn stands for two
    // launches that share only the settings.
    struct Start {
        zo::SimulationState state;
        zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
        zo::RunControl run{state, loop};
        zo::MainWindow window{state, loop, run, QDir::tempPath()};
        QAction* item(zo::Command command) const { return window.action(command); }
    };
    // A row's index is also the slider position, so row k=2 (Veloce) means slider value 2 and loop
    // pace 600.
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
    // Checks that exactly one menu item is checked; for k=1 that is pace 60, only SpeedNormal
    // checked, slider at 1 and the label reading "Normale".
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
        // A first start with no stored speed shows row 1.
        shows(first, 1);
        QMenu* menu = first.window.menu(QStringLiteral("mnuVelocita"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8("Velocità"));
        // The menu must hold the four items in table order, which the loop checks by position.
        ASSERT_EQ(menu->actions().size(), 4);
        for (size_t k = 0; k < std::size(speeds); ++k) {
            QAction* a = first.item(speeds[k].item);
            EXPECT_EQ(menu->actions()[static_cast<int>(k)], a);
            EXPECT_EQ(a->text(), QString::fromLatin1(speeds[k].caption));
            EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | speeds[k].key));
            // Each trigger must update the loop, the menu checks, the slider and the label
            // together; after the loop Massima, k=3, is the last choice.
            a->trigger();
            shows(first, k);
        }
        // Moving the slider afterwards makes Veloce the last choice, so the second start shows
        // whether a slider choice is stored too, not just a menu one.
        first.window.speedSlider()->setValue(2);
        shows(first, 2);
    }
    // first is destroyed at the closing brace above, before this window reads the settings it
    // left.
    Start second;
    shows(second, 2);
}

TEST_F(MenuCommands, PlayWithoutSimulationAndExitAnsweredNo) {
    // With no simulation, Play only reports the problem and leaves PauseTag at "1".
    window.action(zo::Command::ToolPlay)->trigger();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text,
              QStringLiteral("Creare una nuova simulazione File -> Nuova"));
    EXPECT_EQ(state.PauseTag, QStringLiteral("1"));

    // The scripted No is used by the close confirmation, so close() returns false and the window
    // stays visible.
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

TEST_F(MenuCommands, NewSimulationThroughTheDialogAndTheInformationMean) {
    window.show();
    window.showArena();
    window.action(zo::Command::NewSimulation)->trigger();
    // The dialog opened by the trigger is reused below; form is fetched once and stays valid for
    // the second trigger.
    auto* form = window.newSimulationDialog();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->countBox()->text(), QStringLiteral("60"));
    form->countBox()->setText(QStringLiteral("3"));
    form->cellsBox()->setText(QStringLiteral("10"));
    form->accept();
    ASSERT_EQ(state.creatures.count(), 3);
    // One cycle is run so the information window's figures reflect the new world: 3 creatures, and
    // 10 from the cell count entered.
    loop.runCycles(1);
    window.openInfo();
    ASSERT_NE(window.infoWindow(), nullptr);
    EXPECT_EQ(window.infoWindow()->figure(0), QStringLiteral("3"));
    EXPECT_EQ(window.infoWindow()->figure(1), QStringLiteral("10"));

    // A refused count keeps the dialog for a correction and changes nothing.
    window.action(zo::Command::NewSimulation)->trigger();
    // 300 is refused, so the world keeps its 3 creatures, the form stays open, and the refusal is
    // the only message this test has produced.
    form->countBox()->setText(QStringLiteral("300"));
    form->accept();
    EXPECT_EQ(state.creatures.count(), 3);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dialogs->messages.size(), 1u);
}

TEST_F(MenuCommands, GraphicsAndBestToggles) {
    window.action(zo::Command::ToolGraphics)->trigger();
    // The starting value is not assumed here; the check is only that the menu's check mark follows
    // whatever the toolbar set.
    const bool first = state.GraphicsOn == 1;
    EXPECT_EQ(window.action(zo::Command::GraphicsOn)->isChecked(), first);
    window.action(zo::Command::GraphicsOff)->trigger();
    EXPECT_EQ(state.GraphicsOn, 0);
    EXPECT_TRUE(window.action(zo::Command::GraphicsOff)->isChecked());
    EXPECT_FALSE(window.action(zo::Command::GraphicsOn)->isChecked());
    // After GraphicsOff set it to 0, the toolbar toggle must bring it back to 1.
    window.action(zo::Command::ToolGraphics)->trigger();
    EXPECT_EQ(state.GraphicsOn, 1);

    // In this fixture ShowBest starts at 0, so the toggle goes to -1 and back to 0.
    window.action(zo::Command::ToolBest)->trigger();
    EXPECT_EQ(state.ShowBest, -1);
    window.action(zo::Command::ToolBest)->trigger();
    EXPECT_EQ(state.ShowBest, 0);
}

TEST_F(MenuCommands, CommentEditorFeedsTheComment) {
    window.action(zo::Command::Comments)->trigger();
    ASSERT_NE(window.commentsWindow(), nullptr);
    window.commentsWindow()->editor()->setPlainText(QStringLiteral("una nota"));
    // Each edit is written to the state at once, with no save step.
    EXPECT_EQ(state.CommentText, QStringLiteral("una nota"));
    state.clearsub();
    // After clearsub resets the world, the editor must show the state's comment, whatever that
    // value now is.
    EXPECT_EQ(window.commentsWindow()->editor()->toPlainText(), state.CommentText);
}
