#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "CreatureViews.h"
#include "EstensioniSensi.h"
#include "MainWindow.h"
#include "Nets.h"
#include "zo/Dialogs.h"
#include "zo/Random.h"

using viewtest::makeNet;
using zo::Brain;
using zo::TracerModel;
using Row = zo::Brain::Row;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "creatureviews_windows_test";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
}

struct AppFirst {
    AppFirst() { app(); }
};

// A main window with the creature windows installed, scripted dialogs and
// a loop that moves only when told.
struct CreatureWindows : ::testing::Test {
    AppFirst first;
    zo::SimulationState state;
    zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
    zo::RunControl run{state, loop};
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::MainWindow window{state, loop, run, QDir::tempPath()};
    zo::CreatureViews* views = zo::installCreatureViews(window, state, loop);

    CreatureWindows() {
        zo::setDialogs(dialogs);
        state.resizeArena(200, 200);
    }
    ~CreatureWindows() override {
        zo::setDialogs(nullptr);
        zo::Random::instance().clearQueuedDraws();
    }

    // Two cells: cell 0 at place 0 reading cell 1, cell 1 at place 31.
    std::shared_ptr<NomClass> add(const QString& name, int x = 100, int y = 80,
                                  std::shared_ptr<NomClass> c = nullptr) {
        if (!c) c = makeNet({{8, 2, 1, -1, -1, -1, 0}, {8, 0, -1, -1, -1, -1, 31}});
        c->setName(name);
        c->setXpos(static_cast<int16_t>(x));
        c->setYpos(static_cast<int16_t>(y));
        if (state.NomletArray.empty()) state.NomletArray.push_back(nullptr);
        state.NomletArray.push_back(c);
        state.NomletCollection.Add(c, name);
        state.NomletCount = static_cast<int16_t>(state.NomletCollection.Count());
        return c;
    }
    QStringList listed() const {
        QStringList names;
        QComboBox* list = views->networkView()->list();
        for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
        return names;
    }
};

}  // namespace

TEST_F(CreatureWindows, NetworkViewRefusesWithoutCreaturesAndPicksOneAtRandom) {
    window.action(QStringLiteral("tbRete"))->trigger();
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
    window.action(QStringLiteral("visualizzaVmn"))->trigger();
    ASSERT_NE(views->networkView(), nullptr);
    EXPECT_EQ(state.NetworkCreatureName, QStringLiteral("a"));
    EXPECT_EQ(state.NetworkViewOpen, 1);
    EXPECT_EQ(listed(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(views->networkView()->list()->currentText(), QStringLiteral("a"));
    EXPECT_EQ(views->networkView()->value(Row::Cells), QStringLiteral("1"));
    EXPECT_EQ(views->networkView()->value(Row::Synapses), QStringLiteral("1"));
    EXPECT_EQ(views->networkView()->value(Row::Inactive), QStringLiteral("2"));

    // Open again: the list is not refilled, so a newcomer is not in it.
    add(QStringLiteral("d"));
    window.action(QStringLiteral("visualizzaVmn"))->trigger();
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(dialogs->messages.size(), 1u);

    // Closing unloads the view.
    window.area()->closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(views->networkView(), nullptr);
    EXPECT_EQ(state.NetworkViewOpen, 0);
}

TEST_F(CreatureWindows, NetworkViewDrawsCountsMarksAndFollowsTheLoop) {
    auto a = add(QStringLiteral("a"), 100, 80);
    auto b = add(QStringLiteral("b"), 30, 40);
    state.NetworkCreatureName = QStringLiteral("b");
    state.setGraphics(true);
    zo::Random::instance().queueDraws({0.75});  // palette colour 12
    views->openNetworkView();
    const zo::BrainControl& control = views->brainControl();
    // Places 0 and 31 on the 209 x 192 surface: points (20, 20) and (26, 25).
    const QImage inactive = zo::NetworkPicture::cellPicture(zo::NetworkPicture::CellKind::Inactive);
    EXPECT_EQ(control.surface().pixel(20, 20), inactive.pixel(5, 5));
    EXPECT_EQ(control.surface().pixel(26, 25), inactive.pixel(5, 5));
    // The mark on the arena: a ring of radius 5 around (Xpos - 1, Ypos - 1).
    EXPECT_EQ(state.arena.pixel(29 + 5, 39), QColor(255, 0, 0));

    // A choice in the list shows that creature.
    Brain* view = views->networkView();
    a->setEnergia(1234);
    view->list()->setCurrentIndex(0);
    emit view->list()->activated(0);
    EXPECT_EQ(state.NetworkCreatureName, QStringLiteral("a"));
    EXPECT_EQ(view->value(Row::Energy), QStringLiteral("1234"));

    // The loop refreshes the view once per cycle while it is open.
    state.PauseTag.clear();
    loop.enter();
    a->setEnergia(777);
    ASSERT_EQ(loop.runCycles(1), 1);
    EXPECT_EQ(view->value(Row::Energy), QStringLiteral("777"));
    // After the network step cell 0 reads bit 1 of its table: active.
    EXPECT_EQ(view->value(Row::Active), QStringLiteral("1"));

    // The creature shown is gone: the view switches to the first creature
    // and refills its list.
    state.NetworkCreatureName = QStringLiteral("zz");
    add(QStringLiteral("0"));
    loop.runCycles(1);
    EXPECT_EQ(state.NetworkCreatureName, QStringLiteral("a"));
    EXPECT_EQ(listed(), (QStringList{"0", "a", "b"}));
    EXPECT_EQ(view->list()->currentText(), QStringLiteral("a"));

    // Closed, it is no longer refreshed.
    view->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(state.NetworkViewOpen, 0);
    QSignalSpy refreshed(&control, &zo::BrainControl::refreshed);
    loop.runCycles(2);
    EXPECT_EQ(refreshed.count(), 0);
}

TEST_F(CreatureWindows, MutationRedrawsAndLeavesTheStrengthAtTwo) {
    auto a = add(QStringLiteral("a"));
    state.NetworkCreatureName = QStringLiteral("a");
    views->openNetworkView();
    QSignalSpy refreshed(&views->brainControl(), &zo::BrainControl::refreshed);
    views->networkView()->mutateButton()->click();
    EXPECT_EQ(a->MutaValue(), 2);
    EXPECT_EQ(refreshed.count(), 1);
}

TEST_F(CreatureWindows, PropertiesWindowShowsTheCreatureAndOpensItsNetwork) {
    add(QStringLiteral("a"));
    auto b = add(QStringLiteral("b"));
    b->setEnergia(31100);
    emit window.creatureWindowRequested(1);
    zo::PropertiesWindow* w = views->propertiesWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Proprietà Creatura."));
    EXPECT_EQ(w->nameField()->text(), QStringLiteral("a"));

    // Another creature in the same window; showing its energy runs the rule.
    emit window.creatureWindowRequested(2);
    EXPECT_EQ(views->propertiesWindow(), w);
    EXPECT_EQ(w->nameField()->text(), QStringLiteral("b"));
    EXPECT_EQ(w->energyBox()->text(), QStringLiteral("31000"));
    EXPECT_EQ(b->Energia(), 31000);

    zo::Random::instance().queueDraws({0.5});  // stock picture Int(0.5 * 13.99) = 6
    w->changePictureButton()->click();
    EXPECT_EQ(b->BmpImage(), NomClass::stockPicture(6));

    w->structureButton()->click();
    ASSERT_NE(views->networkView(), nullptr);
    EXPECT_EQ(state.NetworkCreatureName, QStringLiteral("b"));
    EXPECT_EQ(views->networkView()->list()->currentText(), QStringLiteral("b"));

    w->okButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(views->propertiesWindow(), nullptr);
}

TEST_F(CreatureWindows, EnergyBoxReadsTheLeadingNumberWithinBounds) {
    auto a = add(QStringLiteral("a"));
    views->showProperties(1);
    QLineEdit* box = views->propertiesWindow()->energyBox();
    struct Case {
        const char* typed;
        const char* shown;
        int16_t energia;
    } cases[] = {
        {"40000", "31000", 31000},      {"-40000", "-31000", -31000}, {"", "", 0},
        {"12.5", "12.5", 12},           {"13.5", "13.5", 14},         {"25abc", "25abc", 25},
        {" -7.5e2x", " -7.5e2x", -750}, {"1e400", "31000", 31000},    {"abc", "abc", 0},
    };
    for (const Case& c : cases) {
        a->setEnergia(555);
        box->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(a->Energia(), c.energia) << c.typed;
    }
}

TEST_F(CreatureWindows, TracersToolbarOpensNewOnesMenuShowsTheDefault) {
    window.action(QStringLiteral("tbTracer"))->trigger();
    window.action(QStringLiteral("tbTracer"))->trigger();
    window.action(QStringLiteral("tracer"))->trigger();
    window.action(QStringLiteral("tracer"))->trigger();
    const QList<zo::TracerWindow*> open = views->tracers();
    ASSERT_EQ(open.size(), 3);
    EXPECT_EQ(views->defaultTracer(), open[2]);
    EXPECT_NE(open[0], open[1]);

    zo::TracerWindow* t = open[0];
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Evolution Tracer 1.0"));
    EXPECT_FALSE(t->typeItem(TracerModel::Type::Cells)->isChecked());
    EXPECT_EQ(t->timer().interval(), 10000);
    EXPECT_TRUE(t->intervalItem(10)->isChecked());
    t->intervalItem(120)->trigger();
    t->intervalItem(3)->trigger();
    EXPECT_EQ(t->timer().interval(), 3000);
    for (int s : zo::TracerWindow::kIntervals) EXPECT_EQ(t->intervalItem(s)->isChecked(), s == 3);

    t->typeItem(TracerModel::Type::SenseCells)->trigger();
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
    state.SensiCollection.Add(std::make_shared<EstensioneSensi>());
    zo::TracerWindow* cells = views->newTracer();
    zo::TracerWindow* senses = views->newTracer();
    cells->chooseType(TracerModel::Type::Cells);
    senses->chooseType(TracerModel::Type::SenseCells);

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
    EXPECT_EQ(cells->model().value(357), 1.5);
    EXPECT_EQ(senses->model().value(357), 0.5);
    EXPECT_EQ(cells->label(0), QStringLiteral("1"));  // floor(1.65)
    EXPECT_EQ(cells->label(2), QStringLiteral("1"));  // floor(1.35)
}

TEST_F(CreatureWindows, TracerExportsItsHistoryAndPlot) {
    QTemporaryDir dir;
    zo::TracerWindow* t = views->newTracer();
    dialogs->chosenFiles = {dir.filePath(QStringLiteral("storia")), std::nullopt,
                            dir.filePath(QStringLiteral("grafico.png"))};
    ASSERT_TRUE(t->exportHistory());
    ASSERT_EQ(dialogs->files.size(), 1u);
    EXPECT_TRUE(dialogs->files[0].save);
    QFile csv(dir.filePath(QStringLiteral("storia.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray text = csv.readAll();
    EXPECT_TRUE(text.startsWith("position,value\r\n1,0\r\n"));
    EXPECT_EQ(text.count('\n'), 358);

    EXPECT_FALSE(t->exportPlot());  // cancelled
    ASSERT_TRUE(t->exportPlot());
    const QImage png(dir.filePath(QStringLiteral("grafico.png")));
    EXPECT_EQ(png.size(), QSize(TracerModel::kPlotWidth, TracerModel::kPlotHeight));

    dialogs->chosenFiles = {dir.filePath(QStringLiteral("no/such/dir/x.csv"))};
    EXPECT_FALSE(t->exportHistory());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.startsWith(QStringLiteral("Impossibile scrivere")));
}
