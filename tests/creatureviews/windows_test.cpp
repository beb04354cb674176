/*
 * Checks the creature windows as they run inside a main window: the network view (Brain, driven by
 * BrainControl), the properties window, tracer windows with their plots, and the genealogy window.
 * The CreatureWindows fixture builds a simulation state, a manually driven loop, run control, the
 * main window and the installed views. It swaps in scripted dialogs, so every message and file
 * choice is recorded and answered from a queue, and queued random draws fix any random pick. Tests
 * drive the windows through actions, signals, buttons, keys and loop cycles, then read creatures,
 * state and widgets back. Replacing runs two tests under three ways of swapping the world, and
 * Genealogy prepares a small lineage before its test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "EstensioniSensi.h"
#include "Nets.h"
#include "app/core/LineageTree.h"
#include "app/creatureviews/BrainControl.h"
#include "app/creatureviews/NetworkPicture.h"
#include "app/creatureviews/windows/CreatureViews.h"
#include "app/persistence/DnaFile.h"
#include "app/workbench/MainWindow.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Arrays.h"
#include "zo/Dialogs.h"
#include "zo/Random.h"

using viewtest::makeNet;
using zo::Brain;
using zo::TracerModel;
using Row = zo::Brain::Row;

namespace {

// A main window with the creature windows installed, scripted dialogs and
// a loop that moves only when told.
struct CreatureWindows : ::testing::Test {
    // Members are built in declaration order, and each takes the ones declared above it, so this
    // order must be kept: state, loop, run, window, then the views installed on that window.
    zo::SimulationState state;
    // A manual loop advances only through enter and runCycles, so cycles run exactly when a test
    // asks.
    zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
    zo::RunControl run{state, loop};
    // The scripted dialogs record messages and file dialogs and answer file choices from
    // chosenFiles in turn. std::nullopt in that queue acts as a cancel.
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::MainWindow window{state, loop, run, QDir::tempPath()};
    // installCreatureViews hooks the creature windows into the main window's commands and returns
    // the object the tests query for open windows.
    zo::CreatureViews* views = zo::installCreatureViews(window, state, loop);

    CreatureWindows() {
        // Every dialog raised during the test goes to the script instead of a real modal box.
        zo::setDialogs(dialogs);
        // The arena needs a size before creatures are placed on it and marks are drawn, as in the
        // network view check on the arena pixel.
        state.resizeArena(200, 200);
    }
    ~CreatureWindows() override {
        zo::setDialogs(nullptr);
        // Random is a single shared instance, so draws queued but not used here are cleared before
        // the next test.
        zo::Random::instance().clearQueuedDraws();
    }

    // Two cells: cell 0 at place 0 reading cell 1, cell 1 at place 31.
    std::shared_ptr<NomClass> add(const QString& name, int x = 100, int y = 80,
                                  std::shared_ptr<NomClass> c = nullptr) {
        // Without a given creature a fresh two-cell net is built: cell 0 (table 2) reads cell 1,
        // and cell 1 reads nothing.
        if (!c) c = makeNet({{8, 2, 1, -1, -1, -1, 0}, {8, 0, -1, -1, -1, -1, 31}});
        c->setName(name);
        c->setXpos(static_cast<int16_t>(x));
        c->setYpos(static_cast<int16_t>(y));
        // The creature joins the state's collection at the end, so its 1-based position is the
        // number of creatures added so far.
        state.creatures.add(c);
        return c;
    }
    // Names shown in the network view's list, top to bottom. This must only be called while the
    // view is open, since networkView() is dereferenced.
    QStringList listed() const {
        QStringList names;
        QComboBox* list = views->networkView()->list();
        for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
        return names;
    }
};

}  // namespace

TEST_F(CreatureWindows, NetworkViewRefusesWithoutCreaturesAndPicksOneAtRandom) {
    // Opening the network view from the toolbar with an empty world shows one OK-only warning and
    // opens nothing.
    window.action(zo::Command::ToolNetwork)->trigger();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text,
              QString::fromUtf8("E' necessario selezionare Nuova simulazione dal menù File"));
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Attetion!"));
    EXPECT_EQ(dialogs->messages[0].buttons, zo::Buttons::Ok);
    EXPECT_EQ(views->networkView(), nullptr);
    EXPECT_EQ(state.NetworkViewOpen, 0);

    add(QStringLiteral("b"));
    add(QStringLiteral("a"));
    add(QStringLiteral("c"));
    // floor(0 * 3 + 0.99) = 0 is drawn again; floor(0.5 * 3 + 0.99) = 2.
    zo::Random::instance().queueDraws({0.0, 0.5});
    // Creatures were added as b, a, c, so the drawn index 2 picks a, the second added.
    window.action(zo::Command::ShowNetwork)->trigger();
    ASSERT_NE(views->networkView(), nullptr);
    EXPECT_EQ(state.NetworkCreatureName, QStringLiteral("a"));
    EXPECT_EQ(state.NetworkViewOpen, 1);
    // The list shows the names in name order, a, b, c, not in the order they were added.
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(views->networkView()->list()->currentText(), QStringLiteral("a"));
    // Cells 0 and 1: two cells, the last one's index 1; all of them drawn.
    EXPECT_EQ(views->networkView()->value(Row::Cells), QStringLiteral("2"));
    EXPECT_EQ(views->networkView()->value(Row::LastIndex), QStringLiteral("1"));
    EXPECT_EQ(views->networkView()->value(Row::Synapses), QStringLiteral("1"));
    EXPECT_EQ(views->networkView()->value(Row::Inactive), QStringLiteral("2"));
    EXPECT_EQ(views->networkView()->value(Row::Active), QStringLiteral("0"));

    // Open again: the list is not refilled, so a newcomer is not in it.
    add(QStringLiteral("d"));
    // Reopening while open brings the same view forward without a new warning and without
    // rebuilding the list.
    window.action(zo::Command::ShowNetwork)->trigger();
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(dialogs->messages.size(), 1u);

    // Closing unloads the view.
    window.area()->closeAllSubWindows();
    // Sub-windows are deleted later, so deferred deletions are flushed before checking that the
    // view pointer and NetworkViewOpen are reset.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(views->networkView(), nullptr);
    EXPECT_EQ(state.NetworkViewOpen, 0);
}

TEST_F(CreatureWindows, NetworkViewDrawsCountsMarksAndFollowsTheLoop) {
    auto a = add(QStringLiteral("a"), 100, 80);
    auto b = add(QStringLiteral("b"), 30, 40);
    state.NetworkCreatureName = QStringLiteral("b");
    // Graphics on makes the view mark the shown creature on the arena.
    state.setGraphics(true);
    zo::Random::instance().queueDraws({0.75});  // palette colour 12
    views->openNetworkView();
    const zo::BrainControl& control = views->brainControl();
    // Places 0 and 31 on the 209 x 192 surface: points (20, 20) and (26, 25).
    const QImage inactive = zo::NetworkPicture::cellPicture(zo::NetworkPicture::CellKind::Inactive);
    // Each cell's inactive picture is placed so that its pixel (5, 5) falls on the cell's grid
    // point.
    EXPECT_EQ(control.surface().pixel(20, 20), inactive.pixel(5, 5));
    EXPECT_EQ(control.surface().pixel(26, 25), inactive.pixel(5, 5));
    // The mark on the arena: a ring of radius 5 around (Xpos - 1, Ypos - 1).
    EXPECT_EQ(state.arena.pixel(29 + 5, 39), QColor(255, 0, 0));

    // A choice in the list shows that creature.
    Brain* view = views->networkView();
    a->setEnergia(1234);
    // The list is in name order, so index 0 is a; emitting activated, as a user's choice does,
    // switches the shown creature.
    view->list()->setCurrentIndex(0);
    emit view->list()->activated(0);
    EXPECT_EQ(state.NetworkCreatureName, QStringLiteral("a"));
    EXPECT_EQ(view->value(Row::Energy), QStringLiteral("1234"));

    // The loop refreshes the view once per cycle while it is open.
    state.PauseTag.clear();
    loop.enter();
    a->setEnergia(777);
    // runCycles returns how many cycles it ran: one here.
    ASSERT_EQ(loop.runCycles(1), 1);
    EXPECT_EQ(view->value(Row::Energy), QStringLiteral("777"));
    // After the network step cell 0 reads bit 1 of its table: active.
    EXPECT_EQ(view->value(Row::Active), QStringLiteral("1"));

    // A name no creature carries, with the creature shown still in the
    // world: the view switches to the first creature and refills its list.
    state.NetworkCreatureName = QStringLiteral("zz");
    // The creature added here sorts first by name, but the view switches to a, the first creature
    // in the world. "0" appears in the list only because the list is refilled.
    add(QStringLiteral("0"));
    loop.runCycles(1);
    EXPECT_EQ(state.NetworkCreatureName, QStringLiteral("a"));
    EXPECT_EQ(listed(), (QStringList{"0", "a", "b"}));
    EXPECT_EQ(view->list()->currentText(), QStringLiteral("a"));

    // Closed, it is no longer refreshed.
    view->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(state.NetworkViewOpen, 0);
    // The spy starts after the close, so any refresh it catches would come from the loop still
    // driving a closed view.
    QSignalSpy refreshed(&control, &zo::BrainControl::refreshed);
    loop.runCycles(2);
    EXPECT_EQ(refreshed.count(), 0);
}

TEST_F(CreatureWindows, MutationRedrawsAndLeavesTheStrengthAtTwo) {
    auto a = add(QStringLiteral("a"));
    state.NetworkCreatureName = QStringLiteral("a");
    views->openNetworkView();
    QSignalSpy refreshed(&views->brainControl(), &zo::BrainControl::refreshed);
    // One click mutates the shown creature with strength 2 and redraws the view exactly once.
    views->networkView()->mutateButton()->click();
    EXPECT_EQ(a->MutaValue(), 2);
    EXPECT_EQ(refreshed.count(), 1);
}

TEST_F(CreatureWindows, PropertiesWindowShowsTheCreatureAndOpensItsNetwork) {
    add(QStringLiteral("a"));
    auto b = add(QStringLiteral("b"));
    b->setEnergia(31100);
    // creatureWindowRequested takes a 1-based position in the world: 1 is a, the first added.
    emit window.creatureWindowRequested(1);
    zo::PropertiesWindow* w = views->propertiesWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Proprietà Creatura."));
    EXPECT_EQ(w->nameField()->text(), QStringLiteral("a"));

    // Another creature in the same window.
    emit window.creatureWindowRequested(2);
    // A second request reuses the open window and loads the other creature into it.
    EXPECT_EQ(views->propertiesWindow(), w);
    EXPECT_EQ(w->nameField()->text(), QStringLiteral("b"));
    // 31100 is shown as it is, even though it lies outside the range the box accepts.
    EXPECT_EQ(w->energyBox()->text(), QStringLiteral("31100"));

    zo::Random::instance().queueDraws({0.5});  // stock picture Int(0.5 * 13.99) = 6
    w->changePictureButton()->click();
    EXPECT_EQ(b->BmpImage(), NomClass::stockPicture(6));

    // The structure button opens the network view on the creature the window shows.
    w->structureButton()->click();
    ASSERT_NE(views->networkView(), nullptr);
    EXPECT_EQ(state.NetworkCreatureName, QStringLiteral("b"));
    EXPECT_EQ(views->networkView()->list()->currentText(), QStringLiteral("b"));

    // OK closes the window; once deferred deletions run, the views no longer hold it.
    w->okButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(views->propertiesWindow(), nullptr);
}

TEST_F(CreatureWindows, EnergyBoxAppliesOnlyWholeNumbersWithinBounds) {
    auto a = add(QStringLiteral("a"));
    // Position 1 is a, the only creature.
    views->showProperties(1);
    zo::PropertiesWindow* w = views->propertiesWindow();
    QLineEdit* box = w->energyBox();
    // The message names the bounds and the value kept; 555 is the energy reset before each case.
    const QString refused = QString::fromUtf8(
        "L'energia deve essere un numero intero compreso tra -31000 e 31000: resta 555.");
    struct Case {
        const char* typed;
        // An expected energy of 555 means the typed text is refused and the creature keeps its
        // energy.
        int16_t energia;  // 555: refused
    } cases[] = {
        {"31000", 31000},
        {"-31000", -31000},
        {"42", 42},
        {"0", 0},
        {"31001", 555},
        {"-31001", 555},
        {"99999999999999999999", 555},
        {"", 555},
        {"abc", 555},
        {"12.5", 555},
        {"25abc", 555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        a->setEnergia(555);
        w->reload();
        // Valid text is applied as soon as it is set, without Enter. Refused text leaves the
        // energy alone and gives the box a style sheet that marks it as wrong.
        box->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(a->Energia(), c.energia);
        EXPECT_EQ(box->styleSheet().isEmpty(), c.energia != 555);  // shown as wrong
        // Enter refuses a wrong value in one line and changes nothing.
        dialogs->messages.clear();
        // applyEnergy, which Enter triggers, returns true only for a value it applied. On a
        // refused value it shows exactly one message and changes nothing.
        EXPECT_EQ(w->applyEnergy(), c.energia != 555);
        EXPECT_EQ(a->Energia(), c.energia);
        if (c.energia == 555) {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, refused);
        } else {
            EXPECT_TRUE(dialogs->messages.empty());
        }
    }

    // Keys that make no number never reach the box.
    w->reload();
    box->selectAll();
    // The box's input filter drops keys that make no number: of x, 7 and y only 7 is kept, and it
    // is applied at once.
    QTest::keyClicks(box, QStringLiteral("x7y"));
    EXPECT_EQ(box->text(), QStringLiteral("7"));
    EXPECT_EQ(a->Energia(), 7);

    // Closing with a wrong value keeps the creature's and says so; Escape closes.
    box->setText(QStringLiteral("40000"));
    dialogs->messages.clear();
    // Escape closes the window. A value out of bounds at that moment is refused with the same
    // message, naming the kept 7.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8("L'energia deve essere un numero "
                                                           "intero compreso tra -31000 e "
                                                           "31000: resta 7."));
    EXPECT_EQ(a->Energia(), 7);
}

TEST_F(CreatureWindows, ShowingAnEnergyBeyondTheBoxChangesNothing) {
    auto a = add(QStringLiteral("a"));
    a->setEnergia(31100);
    // Position 1 is a, the only creature.
    views->showProperties(1);
    zo::PropertiesWindow* w = views->propertiesWindow();
    EXPECT_EQ(w->energyBox()->text(), QStringLiteral("31100"));
    // Loading a value out of bounds into the box does not mark it as wrong.
    EXPECT_TRUE(w->energyBox()->styleSheet().isEmpty());
    w->close();
    // Closing with the creature's own value unchanged shows no message and leaves 31100 as it was.
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(a->Energia(), 31100);
}

TEST_F(CreatureWindows, TracersToolbarOpensNewOnesMenuShowsTheDefault) {
    // Each toolbar trigger opens a new tracer, while both menu triggers show one default tracer.
    // That makes three windows, the default being the last opened.
    window.action(zo::Command::ToolTracer)->trigger();
    window.action(zo::Command::ToolTracer)->trigger();
    window.action(zo::Command::Tracer)->trigger();
    window.action(zo::Command::Tracer)->trigger();
    const QList<zo::TracerWindow*> open = views->tracers();
    ASSERT_EQ(open.size(), 3);
    EXPECT_EQ(views->defaultTracer(), open[2]);
    EXPECT_NE(open[0], open[1]);

    zo::TracerWindow* t = open[0];
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Evolution Tracer 1.0"));
    EXPECT_FALSE(t->typeItem(TracerModel::Type::Cells)->isChecked());
    // A new tracer samples every 10 seconds, its timer counting milliseconds.
    EXPECT_EQ(t->timer().interval(), 10000);
    EXPECT_TRUE(t->intervalItem(10)->isChecked());
    t->intervalItem(120)->trigger();
    t->intervalItem(3)->trigger();
    EXPECT_EQ(t->timer().interval(), 3000);
    // Interval items are exclusive: after choosing 120 and then 3, only 3 is checked.
    for (int s : zo::TracerWindow::kIntervals) EXPECT_EQ(t->intervalItem(s)->isChecked(), s == 3);

    t->typeItem(TracerModel::Type::SenseCells)->trigger();
    // Type items are exclusive too, and the chosen type's name joins the window title.
    t->typeItem(TracerModel::Type::Cells)->trigger();
    EXPECT_TRUE(t->typeItem(TracerModel::Type::Cells)->isChecked());
    EXPECT_FALSE(t->typeItem(TracerModel::Type::SenseCells)->isChecked());
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Evolution Tracer 1.0   (Celle Medie VMn)"));
}

TEST_F(CreatureWindows, TracersSampleSideBySideAndOnlyWhileRunning) {
    // a: cells 0..2, cell 1 a sense cell of the one sense; b: cells 0..1.
    add(QStringLiteral("a"), 0, 0,
        makeNet(
            {{8, 0, -1, -1, -1, -1, 0}, {12, 1, -1, -1, -1, -1, 1}, {8, 0, -1, -1, -1, -1, 2}}));
    add(QStringLiteral("b"));
    // One sense makes a's cell 1, on sense 1, a connected sense cell.
    state.SensiCollection.Add(std::make_shared<EstensioneSensi>());
    zo::TracerWindow* cells = views->newTracer();
    zo::TracerWindow* senses = views->newTracer();
    cells->chooseType(TracerModel::Type::Cells);
    senses->chooseType(TracerModel::Type::SenseCells);

    // Any non-empty PauseTag pauses sampling, so ticks while paused record nothing and the last
    // slot stays 0.
    state.PauseTag = QStringLiteral("1");
    cells->tick();
    EXPECT_EQ(cells->model().value(357), 0.0);
    // "0", left by a cancelled new simulation, is a pause all the same.
    state.PauseTag = QStringLiteral("0");
    cells->tick();
    EXPECT_EQ(cells->model().value(357), 0.0);

    state.PauseTag.clear();
    cells->tick();
    senses->tick();
    // Each window samples its own type from the same world: Cells averages last indices 2 and 1 to
    // 1.5; SenseCells averages one and zero sense cells to 0.5.
    EXPECT_EQ(cells->model().value(357), 1.5);
    EXPECT_EQ(senses->model().value(357), 0.5);
    EXPECT_EQ(cells->model().traceMax(), 1);  // floor(1.65)
    EXPECT_EQ(cells->model().traceMin(), 1);  // floor(1.35)
    // The shown axis covers the sample all the same.
    EXPECT_GT(cells->label(0).toDouble(), 1.5);
    EXPECT_LT(cells->label(2).toDouble(), 1.5);
}

TEST_F(CreatureWindows, TracerExportsItsHistoryAndPlot) {
    QTemporaryDir dir;
    zo::TracerWindow* t = views->newTracer();
    // Three answers in turn: a save path without an extension, a cancel, and a PNG path.
    dialogs->chosenFiles = {dir.filePath(QStringLiteral("storia")), std::nullopt,
                            dir.filePath(QStringLiteral("grafico.png"))};
    // The history is saved with .csv added to the chosen name, through a save dialog.
    ASSERT_TRUE(t->exportHistory());
    ASSERT_EQ(dialogs->files.size(), 1u);
    EXPECT_TRUE(dialogs->files[0].save);
    QFile csv(dir.filePath(QStringLiteral("storia.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray text = csv.readAll();
    EXPECT_EQ(text, "cycle\r\n");  // nothing traced yet: no rows

    EXPECT_FALSE(t->exportPlot());  // cancelled
    // The first plot export meets the queued cancel and reports false; the second writes the PNG.
    ASSERT_TRUE(t->exportPlot());
    // The readable plot, at the size the window shows it.
    const QImage png(dir.filePath(QStringLiteral("grafico.png")));
    // The saved image has the size of the plot as the window shows it, at least 560 wide.
    EXPECT_EQ(png.size(), t->plotView()->size());
    EXPECT_GE(png.width(), 560);

    dialogs->chosenFiles = {dir.filePath(QStringLiteral("no/such/dir/x.csv"))};
    // A path in a folder that does not exist makes the export fail with one message.
    EXPECT_FALSE(t->exportHistory());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.startsWith(QStringLiteral("Impossibile scrivere")));
}

namespace {

// The ways a world is replaced under open windows.
enum class Replace { NewSimulation, NewUniverse, Namesake };

// Runs the tests below once per way of replacing the world under windows already open on a
// creature.
struct Replacing : CreatureWindows, ::testing::WithParamInterface<Replace> {
    // Replaces the world; returns the creatures of the new one.
    std::vector<std::shared_ptr<_NomClass>> replaceWorld(const QString& oldName) {
        // NewSimulation refills the world with fresh creatures, NewUniverse leaves it empty, and
        // Namesake fills it with two new creatures, the second carrying the old creature's name.
        switch (GetParam()) {
            case Replace::NewSimulation:
                // Ctrl+N, then OK on five creatures.
                EXPECT_TRUE(run.acceptNewSimulation(QStringLiteral("5"), QStringLiteral("4")));
                break;
            case Replace::NewUniverse:
                state.clearsub();
                break;
            case Replace::Namesake:
                // A new world whose creatures carry the old names.
                state.clearsub();
                add(QStringLiteral("x"));
                add(oldName);
                // Entering the loop after the new creatures are added makes the views notice the
                // new world as the loop sees it.
                loop.enter();
                break;
        }
        // The new creatures are copied out so later checks compare against them even if the
        // collection changes.
        std::vector<std::shared_ptr<_NomClass>> now;
        for (const auto& c : state.creatures) now.push_back(c);
        return now;
    }
};

}  // namespace

TEST_P(Replacing, PropertiesWindowNeverEditsAnotherCreature) {
    auto a = add(QStringLiteral("130059"));
    add(QStringLiteral("b"));
    a->setEnergia(40);
    // Position 1 is the creature named 130059.
    emit window.creatureWindowRequested(1);
    zo::PropertiesWindow* w = views->propertiesWindow();
    ASSERT_NE(w, nullptr);
    // While the creature is in the world, the line saying it is gone stays hidden.
    EXPECT_FALSE(w->goneLine()->isVisibleTo(w));

    const auto world = replaceWorld(QStringLiteral("130059"));
    std::vector<int16_t> before;
    for (const auto& c : world) before.push_back(c->Energia());

    // It says so in the window and stops editing.
    EXPECT_TRUE(w->creatureGone());
    EXPECT_TRUE(w->goneLine()->isVisibleTo(w));
    EXPECT_EQ(w->goneLine()->text(), QString::fromUtf8("La creatura non è più nel mondo."));
    // The name shown stays the old creature's, while every control that would change a creature is
    // disabled; only OK stays usable.
    EXPECT_EQ(w->nameField()->text(), QStringLiteral("130059"));
    EXPECT_FALSE(w->energyBox()->isEnabled());
    EXPECT_FALSE(w->changePictureButton()->isEnabled());
    EXPECT_FALSE(w->structureButton()->isEnabled());
    EXPECT_TRUE(w->okButton()->isEnabled());
    // The gone line makes the window taller than its plain height of 1350 / 15.
    EXPECT_GT(w->height(), 1350 / 15);  // room for the line

    // Even a text set from outside reaches no creature, nor the old one.
    w->energyBox()->setText(QStringLiteral("777"));
    for (size_t k = 0; k < world.size(); ++k) EXPECT_EQ(world[k]->Energia(), before[k]);
    EXPECT_EQ(a->Energia(), 40);
    // With the creature gone the structure button opens no network view.
    w->structureButton()->click();
    EXPECT_EQ(views->networkView(), nullptr);

    // A new show brings it back on the new creature.
    if (world.empty()) return;
    // Requesting the last position shows the last new creature in the same window. The window
    // returns to its plain height and edits that creature only.
    emit window.creatureWindowRequested(static_cast<int>(world.size()));
    EXPECT_EQ(views->propertiesWindow(), w);
    EXPECT_FALSE(w->creatureGone());
    EXPECT_FALSE(w->goneLine()->isVisibleTo(w));
    EXPECT_EQ(w->height(), 1350 / 15);
    EXPECT_EQ(w->nameField()->text(), world.back()->name());
    EXPECT_TRUE(w->energyBox()->isEnabled());
    w->energyBox()->setText(QStringLiteral("777"));
    EXPECT_EQ(world.back()->Energia(), 777);
    EXPECT_EQ(a->Energia(), 40);
}

TEST_P(Replacing, NetworkViewSaysItsCreatureIsGoneAndMutatesNothing) {
    auto a = add(QStringLiteral("130059"));
    add(QStringLiteral("b"));
    // The view is opened on the creature by its name.
    state.NetworkCreatureName = QStringLiteral("130059");
    views->openNetworkView();
    Brain* view = views->networkView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->mutateButton()->isEnabled());
    EXPECT_FALSE(view->goneLine()->isVisibleTo(view));

    const auto world = replaceWorld(QStringLiteral("130059"));
    std::vector<QByteArray> genomes;
    // Renders cells 0..Ncelle with fields 0 to 7 each as comma-separated numbers, so any change in
    // a genome shows up as a different byte string.
    auto genome = [](_NomClass& c) {
        // The array is sized from at least index 0, so a creature whose last index is below 0
        // still gets a valid array.
        DnaArray dna(0, std::max<int>(c.Ncelle(), 0));
        c.TakeDna(dna);
        QByteArray bytes;
        for (int cell = 0; cell <= c.Ncelle(); ++cell)
            for (int f = 0; f <= 7; ++f) bytes += QByteArray::number(dna(f, cell)) + ',';
        return bytes;
    };
    for (const auto& c : world) genomes.push_back(genome(*c));

    EXPECT_TRUE(views->brainControl().creatureGone());
    EXPECT_TRUE(view->goneLine()->isVisibleTo(view));
    EXPECT_FALSE(view->mutateButton()->isEnabled());
    // No entry is selected, and the list is refilled with the new world's names.
    EXPECT_EQ(view->list()->currentIndex(), -1);
    EXPECT_EQ(view->list()->count(), static_cast<int>(world.size()));  // the new names

    // Neither the loop's refresh nor the mutation touches any creature.
    QSignalSpy refreshed(&views->brainControl(), &zo::BrainControl::refreshed);
    state.PauseTag.clear();
    // The loop is run only if the new world has creatures.
    if (!world.empty()) loop.runCycles(2);
    // Neither the refresh nor the direct mutate may reach a creature: no redraw, no genome change,
    // and no creature left with strength 2.
    views->brainControl().mutate();
    EXPECT_EQ(refreshed.count(), 0);
    for (size_t k = 0; k < world.size(); ++k) {
        EXPECT_EQ(genome(*world[k]), genomes[k]);
        EXPECT_NE(world[k]->MutaValue(), 2);
    }
    EXPECT_NE(a->MutaValue(), 2);

    // Choosing a creature in the list shows it and allows mutating again.
    if (world.empty()) return;
    const int last = view->list()->count() - 1;
    // Choosing an entry in the list attaches the view to that creature, redraws once, hides the
    // gone line and re-enables mutation.
    view->list()->setCurrentIndex(last);
    emit view->list()->activated(last);
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_FALSE(view->goneLine()->isVisibleTo(view));
    EXPECT_TRUE(view->mutateButton()->isEnabled());
    view->mutateButton()->click();
    // The mutation landed on the creature found under the chosen name.
    const auto chosen = state.creatures.find(view->list()->itemText(last));
    EXPECT_EQ(chosen->MutaValue(), 2);
}

// Gives each parameter a readable suffix for the instantiated test names.
std::string worldName(const ::testing::TestParamInfo<Replace>& info) {
    switch (info.param) {
        case Replace::NewSimulation:
            return "NewSimulation";
        case Replace::NewUniverse:
            return "NewUniverse";
        case Replace::Namesake:
            break;
    }
    return "Namesake";
}

INSTANTIATE_TEST_SUITE_P(Worlds, Replacing,
                         ::testing::Values(Replace::NewSimulation, Replace::NewUniverse,
                                           Replace::Namesake),
                         worldName);

TEST_F(CreatureWindows, NetworkViewListFollowsInsertionsAndSurvivesRenewal) {
    auto a = add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    state.NetworkCreatureName = QStringLiteral("a");
    views->openNetworkView();
    state.PauseTag.clear();
    loop.enter();
    // Renewal rewrites a creature in place: it is still the one shown.
    a->setEnergia(-5);
    loop.runCycles(1);
    EXPECT_EQ(views->networkView()->value(Row::Energy), QStringLiteral("-5"));
    EXPECT_FALSE(views->brainControl().creatureGone());
    // A creature inserted joins the list, the choice stays.
    add(QStringLiteral("c"));
    loop.runCycles(1);
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(views->networkView()->list()->currentText(), QStringLiteral("a"));
}

TEST_F(CreatureWindows, ClosingTheNetworkViewEndsItsRefreshAtOnce) {
    add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    window.resize(1000, 800);
    window.show();
    state.PauseTag.clear();
    loop.enter();
    // Two spies: the loop's request to refresh the network view and the control's refresh itself.
    QSignalSpy refreshed(&views->brainControl(), &zo::BrainControl::refreshed);
    QSignalSpy asked(&loop, &zo::SimulationLoop::networkViewRefresh);
    struct Close {
        const char* how;
        std::function<void(Brain*)> close;
    } ways[] = {
        {"close button", [](Brain* b) { b->parentWidget()->close(); }},
        {"Ctrl+F4", [this](Brain*) { window.area()->closeActiveSubWindow(); }},
    };
    for (const Close& way : ways) {
        views->openNetworkView();
        Brain* view = views->networkView();
        ASSERT_NE(view, nullptr) << way.how;
        // QPointer turns null once the sub-window is deleted, which is how nothing left behind is
        // checked.
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
        ASSERT_TRUE(sub) << way.how;
        // Ctrl+F4 closes the active sub-window, so the view's window is made active first.
        window.area()->setActiveSubWindow(sub);
        way.close(view);
        // Either way of closing clears the view and NetworkViewOpen at once, before any deferred
        // deletion runs.
        EXPECT_EQ(views->networkView(), nullptr) << way.how;
        EXPECT_EQ(state.NetworkViewOpen, 0) << way.how;
        refreshed.clear();
        asked.clear();
        // After closing, three cycles must bring neither a refresh request from the loop nor a
        // refresh.
        loop.runCycles(3);
        EXPECT_EQ(asked.count(), 0) << way.how;
        EXPECT_EQ(refreshed.count(), 0) << way.how;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sub.isNull()) << way.how;  // nothing left behind
    }

    // Opened again before the old one is deleted: deleting that one leaves
    // the new one open.
    views->openNetworkView();
    // The old view is closed and a new one opened before the old one is actually deleted; its
    // later deletion must not close or unregister the new view.
    views->networkView()->parentWidget()->close();
    views->openNetworkView();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(views->networkView(), nullptr);
    EXPECT_EQ(state.NetworkViewOpen, 1);
    refreshed.clear();
    loop.runCycles(1);
    // The new view gets one refresh per cycle.
    EXPECT_EQ(refreshed.count(), 1);
    window.hide();
}

TEST_F(CreatureWindows, NetworkViewShowsEveryFigureWhole) {
    auto a = add(QStringLiteral("a"));
    // -31000 is the widest energy text the rows must fit.
    a->setEnergia(-31000);
    state.NetworkCreatureName = QStringLiteral("a");
    window.resize(1200, 900);
    window.show();
    views->openNetworkView();
    Brain* view = views->networkView();
    ASSERT_NE(view, nullptr);
    // Events are processed so that layouts settle before widths are measured.
    QApplication::processEvents();
    // The view is at least 5700 / 15 wide.
    EXPECT_GE(view->width(), 5700 / 15);
    for (Row r : {Row::Cells, Row::LastIndex, Row::Energy, Row::Inactive, Row::Active, Row::Senses,
                  Row::Synapses}) {
        QLabel* caption = view->caption(r);
        QLabel* value = view->valueLabel(r);
        const QFontMetrics fm(caption->font());
        // For each row the caption shows its whole text, the value has room for -31000, the
        // caption ends before the value begins, and the value lies inside the view.
        EXPECT_GE(caption->width(), fm.horizontalAdvance(caption->text()))
            << caption->text().toStdString();
        EXPECT_GE(value->width(), fm.horizontalAdvance(QStringLiteral("-31000")))
            << caption->text().toStdString();
        EXPECT_LE(caption->geometry().right(), value->geometry().left())
            << caption->text().toStdString();
        // Inside the window.
        const QRect inView(value->mapTo(view, QPoint(0, 0)), value->size());
        EXPECT_TRUE(view->rect().contains(inView)) << caption->text().toStdString();
    }
    EXPECT_EQ(view->value(Row::Energy), QStringLiteral("-31000"));
    window.hide();
}

TEST_F(CreatureWindows, MaximisedNetworkViewScalesItsPictureSharply) {
    add(QStringLiteral("a"));
    state.NetworkCreatureName = QStringLiteral("a");
    window.resize(1024, 768);
    window.show();
    views->openNetworkView();
    Brain* view = views->networkView();
    ASSERT_NE(view, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->showMaximized();
    QApplication::processEvents();

    QWidget* surface = view->surfaceView();
    // The drawing itself keeps BrainControl's fixed size; only its shown copy is scaled.
    const QSize drawn(zo::BrainControl::kWidth, zo::BrainControl::kHeight);
    // The fit scale is the smaller of the two ratios, so the picture fits both ways; in a
    // maximised window it must be at least 2.
    const double scale = std::min(surface->width() / double(drawn.width()),
                                  surface->height() / double(drawn.height()));
    EXPECT_GE(scale, 2.0) << "the picture stays small in a maximised window";
    // When ZO_SHOTS names a folder, a screenshot is saved there for a person to look at; otherwise
    // nothing is written.
    if (const QByteArray dir = qgetenv("ZO_SHOTS"); !dir.isEmpty())
        window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/network_maximised.png"));
    const QImage shown = surface->grab().toImage();
    const QImage& source = views->brainControl().surface();
    // The expected placement is the drawing scaled to fit with its proportions kept and centred in
    // the surface widget.
    const QSize fit = drawn.scaled(surface->size(), Qt::KeepAspectRatio);
    const QPoint origin((surface->width() - fit.width()) / 2,
                        (surface->height() - fit.height()) / 2);
    // Proportions kept: one scale both ways.
    EXPECT_NEAR(fit.width() / double(drawn.width()), fit.height() / double(drawn.height()), 0.02);
    // Every shown pixel is a pixel of the drawing (nearest neighbour: no
    // blend of two colours), checked around cell 0 at (20, 20).
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) {
            // The centre of source pixel (x, y) is mapped into the shown image. Any blend of
            // neighbouring colours would make it differ from the source pixel.
            const QPoint at = origin + QPoint(int((x + 0.5) * fit.width() / drawn.width()),
                                              int((y + 0.5) * fit.height() / drawn.height()));
            EXPECT_EQ(shown.pixel(at), source.pixel(x, y)) << x << "," << y;
        }
    window.hide();
}

TEST_F(CreatureWindows, PropertiesWindowOpensInTheClientAreaWithTheKeyboard) {
    auto a = add(QStringLiteral("a"));
    auto b = add(QStringLiteral("b"));
    window.resize(1200, 900);
    window.show();
    emit window.creatureWindowRequested(1);
    zo::PropertiesWindow* w = views->propertiesWindow();
    ASSERT_NE(w, nullptr);
    QWidget* viewport = window.area()->viewport();
    const QRect client(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    // The whole window lies inside the MDI area's viewport: its frame's top left and its bottom
    // right corner.
    EXPECT_TRUE(client.contains(w->frameGeometry().topLeft()));
    EXPECT_TRUE(client.contains(w->geometry().bottomRight()));

    // Typed keys replace the energy shown.
    EXPECT_EQ(w->focusWidget(), w->energyBox());
    QTest::keyClicks(w->energyBox(), QStringLiteral("777"));
    EXPECT_EQ(a->Energia(), 777);

    // Another creature: the same window, focused on it.
    const QPoint where = w->pos();
    // Showing another creature reuses the window at the same position. The box is focused again,
    // and keys now reach b alone.
    emit window.creatureWindowRequested(2);
    EXPECT_EQ(views->propertiesWindow(), w);
    EXPECT_EQ(w->pos(), where);
    EXPECT_EQ(w->focusWidget(), w->energyBox());
    QTest::keyClicks(w->energyBox(), QStringLiteral("12"));
    EXPECT_EQ(b->Energia(), 12);
    EXPECT_EQ(a->Energia(), 777);
    w->close();
    window.hide();
}

TEST_F(CreatureWindows, TracerIsReadableAndOpensBelowTheToolbar) {
    window.resize(1200, 1100);
    window.show();
    zo::TracerWindow* first = views->newTracer();
    zo::TracerWindow* second = views->newTracer();
    QWidget* viewport = window.area()->viewport();
    const QRect client(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    EXPECT_TRUE(client.contains(first->frameGeometry().topLeft()));
    EXPECT_TRUE(client.contains(first->frameGeometry().bottomRight()));
    // Each new tracer opens 26 pixels right of and below the one before.
    EXPECT_EQ(second->pos() - first->pos(), QPoint(26, 26));  // cascaded

    // A size one can read, and a plot that grows with the window.
    zo::TracerPlot* plot = first->plotView();
    EXPECT_GE(plot->width(), 560);
    EXPECT_GE(plot->height(), 300);
    first->resize(first->width() + 200, first->height() + 100);
    QApplication::processEvents();
    EXPECT_GE(plot->width(), 760);
    // However large the window, the model's own plot keeps its fixed size.
    EXPECT_EQ(first->model().plot().size(),
              QSize(TracerModel::kPlotWidth, TracerModel::kPlotHeight));
    // The range labels stand by the plot area's top, middle and bottom lines.
    const QRect area = plot->plotArea();
    // Labels 0 and 2 are vertically centred on the plot area's top and bottom lines.
    EXPECT_EQ(plot->label(0)->geometry().center().y(), area.top());
    EXPECT_EQ(plot->label(2)->geometry().center().y(), area.bottom());
    for (zo::TracerWindow* t : {first, second}) t->close();
    window.hide();
}

TEST_F(CreatureWindows, TracerTellsWhatToDoAndPlotsCyclesFromItsOwnMenu) {
    add(QStringLiteral("a"))->setNcelle(10);
    add(QStringLiteral("b"))->setNcelle(20);
    zo::TracerWindow* t = views->newTracer();
    zo::TracerPlot* plot = t->plotView();
    // Before a type is chosen the plot shows a notice telling the user to choose one from the
    // Tracer Type menu.
    EXPECT_EQ(plot->notice(), QStringLiteral("Scegliere un tipo dal menu Tracer Type"));
    const QImage before = plot->image();

    t->typeItem(TracerModel::Type::Cells)->trigger();
    // After a type is chosen, a waiting notice shows until the first sample is recorded.
    EXPECT_EQ(plot->notice(), zo::TracerPlot::kWaitingText);
    state.PauseTag.clear();
    // Each tick samples the cycle count the state holds at that moment.
    state.Cicli = 120;
    t->tick();
    state.Cicli = 480;
    t->tick();
    EXPECT_TRUE(plot->notice().isEmpty());
    EXPECT_EQ(t->model().cycle(356), 120);
    EXPECT_EQ(t->model().cycle(357), 480);
    // The trace is drawn: red in the plot area, where the empty plot had none.
    const QImage after = plot->image();
    const QRect area = plot->plotArea();
    // Counts strongly red pixels inside the plot area only, so red outside it is ignored.
    auto reds = [&area](const QImage& img) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 100) ++n;
            }
        return n;
    };
    EXPECT_EQ(reds(before), 0);
    EXPECT_GT(reds(after), 10);

    // The window's own "File" menu exports the history.
    ASSERT_EQ(t->menuBar()->actions().first()->text(), QStringLiteral("File"));
    QMenu* file = t->fileMenu();
    QAction* csvItem = nullptr;
    for (QAction* item : file->actions())
        if (item->text() == QStringLiteral("Esporta dati (CSV)...")) csvItem = item;
    ASSERT_NE(csvItem, nullptr);
    EXPECT_TRUE(file->actions().contains(t->exportPlotItem()));
    EXPECT_TRUE(t->popup()->actions().contains(csvItem));
    QTemporaryDir dir;
    // The chosen path already ends in .csv, and the file is written there.
    dialogs->chosenFiles = {dir.filePath(QStringLiteral("dati.csv"))};
    csvItem->trigger();
    QFile csv(dir.filePath(QStringLiteral("dati.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray text = csv.readAll();
    // Both samples average last indices 10 and 20 to 15.
    EXPECT_EQ(text, "cycle,Celle Medie VMn\r\n120,15\r\n480,15\r\n");
}

TEST(TracerAxis, TicksAreRoundCycleNumbers) {
    struct Case {
        int64_t from, to;
        int most;
        std::vector<int64_t> ticks;
    };
    // Each case gives a cycle span, the most ticks allowed and the round ticks expected within the
    // span. For 995..1012 with at most 10 ticks, a step of 1 would give 18 ticks, while steps of 2
    // give 9, from 996 to 1012. A span that runs backwards gives no ticks, and a span of one cycle
    // gives that cycle.
    const Case cases[] = {
        {0, 357, 5, {0, 100, 200, 300}},
        {120, 480, 4, {200, 300, 400}},
        {995, 1012, 10, {996, 998, 1000, 1002, 1004, 1006, 1008, 1010, 1012}},
        {7, 7, 3, {7}},
        {212301, 216950, 6, {213000, 214000, 215000, 216000}},
        {5, 4, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zo::TracerPlot::roundTicks(c.from, c.to, c.most), c.ticks)
            << c.from << ".." << c.to;
}

TEST_F(CreatureWindows, TracerShowsEachTypeAsASeriesOfItsOwn) {
    // a: cells 0..2, cell 1 a sense cell of the one sense; b: cells 0..1.
    add(QStringLiteral("a"), 0, 0,
        makeNet(
            {{8, 0, -1, -1, -1, -1, 0}, {12, 1, -1, -1, -1, -1, 1}, {8, 0, -1, -1, -1, -1, 2}}));
    add(QStringLiteral("b"));
    state.SensiCollection.Add(std::make_shared<EstensioneSensi>());
    window.resize(1024, 768);
    zo::TracerWindow* t = views->newTracer();
    zo::TracerPlot* plot = t->plotView();
    state.PauseTag.clear();
    // Seven Cells samples from 1000 to 1600, then seven SenseCells samples from 1700 to 2300.
    t->typeItem(TracerModel::Type::Cells)->trigger();
    for (int c = 1000; c <= 1600; c += 100) {
        state.Cicli = c;
        t->tick();
    }
    t->typeItem(TracerModel::Type::SenseCells)->trigger();
    for (int c = 1700; c <= 2300; c += 100) {
        state.Cicli = c;
        t->tick();
    }
    QApplication::processEvents();

    // The axis covers both series, 0.5 and 1.5, and its labels say so.
    const auto [bottom, top] = plot->yRange();
    EXPECT_LE(bottom, 0.5);
    EXPECT_GE(top, 1.5);
    EXPECT_EQ(t->label(0).toDouble(), top);
    EXPECT_EQ(t->label(2).toDouble(), bottom);
    // Cycles at round ticks, inside the plot.
    const std::vector<int64_t> ticks = plot->xTicks();
    ASSERT_GE(ticks.size(), 2u);
    // The cycle axis spans the first and last samples of both series together.
    EXPECT_EQ(plot->cycleRange(), (std::pair<int32_t, int32_t>{1000, 2300}));
    for (int64_t tick : ticks) {
        EXPECT_EQ(tick % 100, 0) << tick;
        EXPECT_GE(plot->xOfCycle(double(tick)), plot->plotArea().left());
        EXPECT_LE(plot->xOfCycle(double(tick)), plot->plotArea().right());
    }
    // Each series in its own colour: the first on the left half, the second
    // on the right.
    const QImage shown = plot->image();
    const QRect area = plot->plotArea();
    auto count = [&](QColor colour, int from, int to) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = from; x <= to; ++x)
                if (shown.pixelColor(x, y) == colour) ++n;
        return n;
    };
    // Cycle 1650 falls between the two series. Allowing 4 pixels for line width, the Cells colour
    // must appear only left of it and the SenseCells colour only right of it.
    const int middle = static_cast<int>(plot->xOfCycle(1650));
    const QColor cells = zo::TracerPlot::colour(TracerModel::Type::Cells);
    const QColor senses = zo::TracerPlot::colour(TracerModel::Type::SenseCells);
    EXPECT_NE(cells, senses);
    EXPECT_GT(count(cells, area.left(), middle), 20);
    EXPECT_EQ(count(cells, middle + 4, area.right()), 0);
    EXPECT_GT(count(senses, middle, area.right()), 20);
    EXPECT_EQ(count(senses, area.left(), middle - 4), 0);
    if (const QByteArray dir = qgetenv("ZO_SHOTS"); !dir.isEmpty())
        t->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tracer_two_series.png"));
    t->close();
}

namespace {

// Founders a, b, c; in cycle 10 c is remade a child of a, in cycle 20 b a
// child of that c: the living descend from a, whose own leaf is its root's.
struct Genealogy : CreatureWindows {
    // These initialisers run after the CreatureWindows constructor, so add finds the arena sized
    // and the dialogs scripted.
    std::shared_ptr<NomClass> a = add(QStringLiteral("a"));
    std::shared_ptr<NomClass> b = add(QStringLiteral("b"));
    std::shared_ptr<NomClass> c = add(QStringLiteral("c"));
    Genealogy() {
        // a gets a solid yellow picture that its descendants inherit, so the root can be found by
        // colour.
        a->setBmpImage(zo::makePicture(solid(Qt::yellow)));
        // The record restarts from the three creatures now living, making them its founders.
        state.lineage.restart(state.creatures.collection());
        birth(10, *c, *a);
        birth(20, *b, *c);
    }
    static QImage solid(QColor colour) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }
    // Makes child a copy of parent's network and picture, then records it in the lineage as
    // parent's child in the given cycle.
    void birth(int cycle, _NomClass& child, _NomClass& parent) {
        zo::Lineage& l = state.lineage;
        while (l.clock() < cycle - 1) l.cycleDone();
        l.beginLaw([] { return QStringLiteral("prova"); });
        // The array spans cells 0 to parent's last index, the range TakeDna fills.
        DnaArray dna(0, parent.Ncelle());
        parent.TakeDna(dna);
        child.setNcelle(parent.Ncelle());
        child.CreaClone(dna);
        child.setBmpImage(parent.BmpImage());
        l.Nascita(child, &parent, nullptr, false);
        // Syncing with the living creatures after the birth lets the record see the child in place
        // of the creature it was before.
        l.sync(state.creatures.collection(), zo::Origin::Born);
        l.cycleDone();
    }
};

}  // namespace

TEST_F(Genealogy, DrawsTheTreeOfTheLivingAndSavesItAsNewickAndPng) {
    window.action(zo::Command::Genealogy)->trigger();
    zo::GenealogyWindow* g = views->genealogy();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    // The window refreshes itself on a one-second timer while it is shown.
    EXPECT_TRUE(g->timer().isActive());
    EXPECT_EQ(g->timer().interval(), 1000);

    const zo::LineageTree tree = zo::buildTree(state.lineage);
    const QString expected = zo::newick(tree);
    // a is a founder, and the (c,b) group records c remade from a at cycle 10 and b from c at
    // cycle 20.
    ASSERT_EQ(expected, QStringLiteral("(a:0,(c:0,b:10):10);"));
    const auto& drawn = g->view()->drawn();
    ASSERT_EQ(drawn.size(), tree.nodes.size());
    QStringList leaves;
    for (const auto& d : drawn) {
        EXPECT_EQ(d.id, tree.nodes[static_cast<size_t>(d.node)].id);
        if (tree.nodes[static_cast<size_t>(d.node)].isLeaf()) leaves << d.name;
        // Every node inside the view, none over another.
        EXPECT_TRUE(g->view()->rect().contains(d.box));
        for (const auto& e : drawn) {
            if (&e == &d) continue;
            EXPECT_FALSE(e.box.intersects(d.box));
        }
    }
    leaves.sort();
    EXPECT_EQ(leaves, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // Drawn with the creatures' pictures: a's yellow at the root.
    const QImage shot = g->view()->image();
    const QPoint root = drawn[static_cast<size_t>(tree.root)].box.center();
    // The root carries a's picture, so its centre is yellow.
    EXPECT_EQ(shot.pixelColor(root), QColor(Qt::yellow));

    QTemporaryDir dir;
    // Three answers in turn: a cancel, a Newick name without an extension, and the PNG path.
    dialogs->chosenFiles = {std::nullopt, dir.filePath(QStringLiteral("albero")),
                            dir.filePath(QStringLiteral("albero.png"))};
    // The first save meets the cancel and reports false; the second writes albero.nwk. Both went
    // through save dialogs, hence two files recorded.
    EXPECT_FALSE(g->saveNewick());  // cancelled
    ASSERT_TRUE(g->saveNewick());
    ASSERT_EQ(dialogs->files.size(), 2u);
    EXPECT_TRUE(dialogs->files[1].save);
    QFile nwk(dir.filePath(QStringLiteral("albero.nwk")));
    ASSERT_TRUE(nwk.open(QIODevice::ReadOnly));
    EXPECT_EQ(nwk.readAll(), expected.toUtf8() + '\n');  // as --tree writes it
    // The image button takes the third answer and saves the view at its own size.
    g->imageButton()->click();
    const QImage png(dir.filePath(QStringLiteral("albero.png")));
    EXPECT_EQ(png.size(), g->view()->size());
    EXPECT_EQ(png.pixelColor(root), QColor(Qt::yellow));

    // A click on c's node offers its genome, as a DNA file of a's network.
    EXPECT_FALSE(g->dnaButton()->isEnabled());
    // The only drawn node that is neither the root nor a leaf is the group node carrying c's id.
    const auto inner = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) {
        return d.node != tree.root && !tree.nodes[static_cast<size_t>(d.node)].isLeaf();
    });
    ASSERT_NE(inner, drawn.end());
    const uint64_t cId = inner->id;
    // Until a node is chosen, DNA export is disabled; a click on c's node selects it and enables
    // export.
    QTest::mouseClick(g->view(), Qt::LeftButton, {}, inner->box.center());
    EXPECT_EQ(g->view()->selected(), cId);
    ASSERT_TRUE(g->dnaButton()->isEnabled());
    // Its network beside the tree, drawn as the network view draws a's, to look at only.
    EXPECT_TRUE(g->networkCaption()->text().contains(QStringLiteral("solo da guardare")));
    {
        QImage shown(zo::BrainControl::kWidth, zo::BrainControl::kHeight, QImage::Format_RGB32);
        shown.fill(Qt::black);
        // c was cloned from a, so the preview must match a's network painted the way the network
        // view paints it, with the state's sense count, on black.
        zo::NetworkPicture::of(*a, state.SensiCollection.Count(), shown.width(), shown.height())
            .paint(shown);
        EXPECT_EQ(g->network()->pixmap().toImage().convertToFormat(QImage::Format_RGB32), shown);
        QImage blank(shown.size(), shown.format());
        blank.fill(Qt::black);
        EXPECT_NE(shown, blank);  // a's cells are drawn
    }
    const QString dnaPath = dir.filePath(QStringLiteral("antenato.dna"));
    dialogs->chosenFiles = {dnaPath};
    // The exported ancestor DNA must be byte for byte the file that exporting a directly produces.
    ASSERT_TRUE(g->exportDna());
    const QString aPath = dir.filePath(QStringLiteral("a.dna"));
    ASSERT_TRUE(zo::DnaFile::exportTo(aPath, *a));
    QFile ancestorDna(dnaPath), aDna(aPath);
    ASSERT_TRUE(ancestorDna.open(QIODevice::ReadOnly) && aDna.open(QIODevice::ReadOnly));
    EXPECT_EQ(ancestorDna.readAll(), aDna.readAll());

    // The timer follows the record: a death is gone from the tree.
    state.creatures.collection().Remove(2);
    state.lineage.sync(state.creatures.collection(), zo::Origin::Inserted);
    // Waiting 1300 ms, longer than the one-second interval, lets the timer fire at least once.
    QTest::qWait(1300);
    EXPECT_EQ(g->view()->drawn().size(), zo::buildTree(state.lineage).nodes.size());
    EXPECT_EQ(zo::newick(g->view()->tree()), QStringLiteral("(a:0,c:10);"));

    // Empty world: nothing to save.
    state.creatures.collection().clear();
    state.lineage.sync(state.creatures.collection(), zo::Origin::Inserted);
    // With no living creatures the tree is empty: nothing is drawn, Newick saving is disabled and
    // a notice is shown.
    g->refresh();
    EXPECT_TRUE(g->view()->drawn().empty());
    EXPECT_FALSE(g->newickButton()->isEnabled());
    EXPECT_FALSE(g->notice().isEmpty());

    g->hide();
    // Hiding the window stops its refresh timer.
    EXPECT_FALSE(g->timer().isActive());
}
