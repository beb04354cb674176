/*
 * These tests drive RunControl over a SimulationLoop built with Manual drive and over a
 * SimulationState, with scripted dialogs that record every message and hand back queued answers.
 * Each test gets a fresh fixture: the dialogs are installed in SetUp and removed in TearDown, and
 * the arena is 300 by 200. The tests follow how the new, cancel, accept, play, pause, step and
 * empty commands move the pause tag, the blinking, the cycle count and the play picture. They also
 * check the counter texts, the info figures, the exit question and the order of the Startup
 * signals.
 */
#include "app/core/RunControl.h"

#include <gtest/gtest.h>

#include "Doubles.h"
#include "app/core/SimulationLoop.h"
#include "tests/support/CoreTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"
#include "zo/Random.h"

using namespace coretest;
using zo::RunControl;
using zo::SimulationLoop;

namespace {

class RunControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installing the scripted dialogs sends every message the run control raises into
        // dialogs->messages. TearDown resets the dialogs to null so no test's script reaches the
        // next test.
        zo::setDialogs(dialogs);
        s.arena.resize(300, 200);
    }
    void TearDown() override { zo::setDialogs(nullptr); }
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    Log log;
    zo::SimulationState s;
    // The loop is advanced here only by runCycles and tick, so the cycle counts the tests expect
    // are exact.
    SimulationLoop loop{s, SimulationLoop::Drive::Manual};
    // Members are built in declaration order, so s and loop exist before run takes both of them.
    RunControl run{s, loop};
};

}  // namespace

TEST_F(RunControlTest, PlayWithoutASimulationOnlyShowsTheMessage) {
    run.newSimulationCommand();
    // Cancelling leaves no world, yet the play button still blinks.
    run.cancelNewSimulation();
    ASSERT_TRUE(run.isBlinking());
    // With no world, play is refused and shows exactly one Ok warning, and the tag then reads "0".
    EXPECT_FALSE(run.play());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text,
              QStringLiteral("Creare una nuova simulazione File -> Nuova"));
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Attenzione"));
    EXPECT_EQ(dialogs->messages[0].buttons, zo::Buttons::Ok);
    EXPECT_EQ(s.PauseTag, QStringLiteral("0"));
    EXPECT_TRUE(run.isBlinking());
    EXPECT_FALSE(run.pauseItemEnabled());
    EXPECT_EQ(run.playPicture(), RunControl::PlayPicture::Own);
}

TEST_F(RunControlTest, NewSimulationRunsOneCycleThenWaitsForPlay) {
    QString caption;
    int dialogRequests = 0;
    QObject::connect(&run, &RunControl::arenaCaptionChanged,
                     [&](const QString& c) { caption = c; });
    QObject::connect(&run, &RunControl::newSimulationDialogRequested, [&] { ++dialogRequests; });
    // Cicli is preset to 7 only to show that the new-simulation command resets it to 0 and sets
    // the pause tag to "1".
    s.Cicli = 7;
    run.newSimulationCommand();
    EXPECT_EQ(dialogRequests, 1);
    EXPECT_EQ(s.Cicli, 0);
    EXPECT_EQ(s.PauseTag, QStringLiteral("1"));
    EXPECT_TRUE(run.isBlinking());

    // These rejected values do not enter the loop.
    EXPECT_FALSE(run.acceptNewSimulation(QStringLiteral("300"), QStringLiteral("60")));
    EXPECT_FALSE(loop.isRunning());
    ASSERT_TRUE(run.acceptNewSimulation(QStringLiteral("5"), QStringLiteral("10")));
    EXPECT_TRUE(loop.isRunning());
    // The "1" tag set by newSimulationCommand stops the loop after the first drawn cycle, so ten
    // asked cycles give one.
    EXPECT_EQ(loop.runCycles(10), 1);  // one cycle drawn, then the pause
    EXPECT_EQ(s.Cicli, 1);

    // Play clears the tag, stops blinking, enables the pause item and shows Image5, after which
    // cycles run in full.
    EXPECT_TRUE(run.play());
    EXPECT_TRUE(s.PauseTag.isEmpty());
    EXPECT_FALSE(run.isBlinking());
    EXPECT_TRUE(run.pauseItemEnabled());
    EXPECT_EQ(run.playPicture(), RunControl::PlayPicture::Image5);
    EXPECT_EQ(loop.runCycles(4), 4);

    run.pause();
    EXPECT_EQ(s.PauseTag, QStringLiteral("1"));
    EXPECT_TRUE(run.isBlinking());
    // With the tag back at "1", no cycle runs, and the count stays at 1 + 4 = 5.
    EXPECT_EQ(loop.runCycles(4), 0);
    EXPECT_EQ(s.Cicli, 5);  // pausing does not touch the count

    // "Pulisci arena" during the pause: empty until a cycle draws again.
    int redraws = 0;
    QObject::connect(&run, &RunControl::arenaChanged, [&] { ++redraws; });
    const QImage drawn = s.arena.image();
    // clearArena emits arenaChanged once. The paused ticks that follow draw nothing, so the
    // cleared image stays.
    run.clearArena();
    EXPECT_EQ(redraws, 1);
    const QImage cleared = s.arena.image();
    EXPECT_NE(cleared, drawn);
    for (int i = 0; i < 3; ++i) loop.tick();
    EXPECT_EQ(s.arena.image(), cleared);

    // Toolbar "Nuova simulazione": nothing left, the arena cleared, the pause
    // as it was; the loop ends at its next test.
    s.LeggiCollection.Add(std::make_shared<EstensioneLeggi>());
    s.arena.setPixel(0, 0, QColor(255, 0, 0));
    ASSERT_TRUE(run.isBlinking());
    // Emptying during a pause clears the creatures, the laws and the count, and stops blinking. It
    // also wipes the red pixel set above back to the cleared image and emits arenaChanged a second
    // time, but it keeps the "1" tag, so play is refused afterwards.
    run.emptySimulation();
    EXPECT_EQ(caption, QStringLiteral(" [Nuova Simulazione] "));
    EXPECT_EQ(s.creatures.count(), 0);
    EXPECT_EQ(s.Cicli, 0);
    EXPECT_TRUE(s.LeggiCollection.isEmpty());
    EXPECT_FALSE(run.isBlinking());
    EXPECT_EQ(s.arena.image(), cleared);
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(s.PauseTag, QStringLiteral("1"));
    EXPECT_FALSE(run.play());
    EXPECT_EQ(s.PauseTag, QStringLiteral("1"));
    EXPECT_FALSE(run.isBlinking());
    // With the tag cleared by hand, the next cycle finds no world and the loop leaves.
    s.PauseTag.clear();
    loop.runCycles(1);
    EXPECT_FALSE(loop.isRunning());
    run.emptySimulation();  // not paused: it stays so
    EXPECT_TRUE(s.PauseTag.isEmpty());
}

TEST_F(RunControlTest, AnEmptyNewPopulationEntersAndLeavesTheLoop) {
    run.newSimulationCommand();
    run.stopBlinking();
    // Blinking is stopped first so that the assertion shows accepting zero creatures does not
    // start it again.
    ASSERT_TRUE(run.acceptNewSimulation(QStringLiteral("0"), QStringLiteral("60")));
    EXPECT_FALSE(run.isBlinking());  // no blinking for an empty population
    EXPECT_EQ(loop.runCycles(1), 0);
    EXPECT_FALSE(loop.isRunning());
}

TEST_F(RunControlTest, BlinkAlternatesThePlayPictures) {
    std::vector<RunControl::PlayPicture> shown;
    QObject::connect(&run, &RunControl::playPictureChanged,
                     [&](RunControl::PlayPicture p) { shown.push_back(p); });
    // Each tick switches the picture, starting with Image5, and three ticks from the start leave
    // BlinkPhase at 1.
    for (int i = 0; i < 3; ++i) run.blinkTick();
    using P = RunControl::PlayPicture;
    EXPECT_EQ(shown, (std::vector<P>{P::Image5, P::Image4, P::Image5}));
    EXPECT_EQ(s.BlinkPhase, 1);
}

TEST_F(RunControlTest, CounterShowsCyclesOnlyWhileCheckedAndTheRateEachSecond) {
    addCreature(s, log, 50, 50);
    s.PauseTag.clear();
    // The two cycles run while the counter is unchecked are still counted: after checking, three
    // more cycles show "5". Unchecking then freezes the text.
    loop.enter();
    loop.runCycles(2);
    EXPECT_EQ(run.cycleCounterText(), QStringLiteral("0"));
    run.setCycleCounterShown(true);
    loop.runCycles(3);
    EXPECT_EQ(run.cycleCounterText(), QStringLiteral("5"));
    run.setCycleCounterShown(false);
    loop.runCycles(1);
    EXPECT_EQ(run.cycleCounterText(), QStringLiteral("5"));

    // Showing the rate resets CicliSecondo and starts the second count. Four cycles followed by a
    // secondTick show "4" and reset the count to 0.
    run.setCyclesPerSecondShown(true);
    EXPECT_TRUE(run.isCountingSeconds());
    EXPECT_EQ(s.CicliSecondo, 0);
    loop.runCycles(4);
    run.secondTick();
    EXPECT_EQ(run.cyclesPerSecondText(), QStringLiteral("4"));
    EXPECT_EQ(s.CicliSecondo, 0);
    run.setCyclesPerSecondShown(false);
    EXPECT_FALSE(run.isCountingSeconds());
    loop.runCycles(2);
    EXPECT_EQ(run.cyclesPerSecondText(), QStringLiteral("4"));  // frozen
}

TEST_F(RunControlTest, InformationFiguresAndExitQuestion) {
    // With no creatures, the mean cell count reads "0".
    auto info = run.info();
    EXPECT_EQ(info.creatures, 0);
    EXPECT_EQ(info.meanCells, QStringLiteral("0"));
    addCreature(s, log, 10, 10)->setNcelle(60);
    addCreature(s, log, 10, 10)->setNcelle(61);
    s.SensiCollection.Add(std::make_shared<EstensioneSensi>());
    s.OggettiCollection.Add(std::make_shared<EstensioneOggetti>());
    s.OggettiCollection.Add(std::make_shared<EstensioneOggetti>());
    // The mean is taken over the creatures' Ncelle values, (60 + 61) / 2 = 60.5.
    info = run.info();
    EXPECT_EQ(info.creatures, 2);
    EXPECT_EQ(info.meanCells, QStringLiteral("60.5"));
    EXPECT_EQ(info.senses, 1);
    EXPECT_EQ(info.laws, 0);
    EXPECT_EQ(info.objects, 2);

    // Answers are used in order, so No makes the first confirmExit false and Yes makes the second
    // one true.
    dialogs->answers = {zo::Answer::No, zo::Answer::Yes};
    EXPECT_FALSE(run.confirmExit());
    EXPECT_TRUE(run.confirmExit());
    EXPECT_EQ(dialogs->messages[0].text,
              QStringLiteral("Si vuole realmente abbandonare la simulazione? "));
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Conferma..."));
    EXPECT_EQ(dialogs->messages[0].buttons, zo::Buttons::YesNo);
}

TEST(Startup, ThreeTicksDiscoverShowAndClose) {
    zo::Startup st;
    std::vector<std::string> seen;
    QObject::connect(&st, &zo::Startup::statusChanged,
                     [&](const QString& t) { seen.push_back(t.toStdString()); });
    QObject::connect(&st, &zo::Startup::discoverPlugins, [&] { seen.push_back("discover"); });
    QObject::connect(&st, &zo::Startup::showWindows, [&] { seen.push_back("show"); });
    QObject::connect(&st, &zo::Startup::closeSplash, [&] { seen.push_back("close"); });
    // After start, four ticks give two status texts, each followed by its action, and then close.
    st.start();
    for (int i = 0; i < 4; ++i) st.tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"Carica Plug-In", "discover", "Avvia simulatore",
                                              "show", "close"}));
}

TEST_F(RunControlTest, OneCycleRunsExactlyOneWhileTheWorldWaits) {
    // Step with no world shows the same text as play and returns false.
    EXPECT_FALSE(run.step());  // no world: the message of "Avvia"
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, RunControl::kNoSimulationText);

    run.newSimulationCommand();
    ASSERT_TRUE(run.acceptNewSimulation(QStringLiteral("5"), QStringLiteral("10")));
    loop.runCycles(10);
    ASSERT_EQ(s.Cicli, 1);
    // Unchecked, the counter still shows where a waiting world stands.
    EXPECT_EQ(run.cycleCounterText(), QStringLiteral("1"));
    // Each step from a paused world runs exactly one cycle. The counter text follows it while
    // unchecked, and the loop waits again afterwards.
    for (int32_t n = 2; n <= 4; ++n) {
        EXPECT_TRUE(run.step());
        EXPECT_EQ(s.Cicli, n);
        EXPECT_EQ(run.cycleCounterText(), QString::number(n));
        EXPECT_EQ(loop.runCycles(3), 0);  // and it waits again
    }
    EXPECT_EQ(s.PauseTag, QStringLiteral("1"));
    EXPECT_TRUE(run.isBlinking());
    {
        // While a LoopHold is alive, step is refused and no cycle runs, so Cicli stays at 4.
        zo::LoopHold dialog;
        EXPECT_FALSE(run.step());
    }
    EXPECT_EQ(s.Cicli, 4);

    // A running world is paused instead, at the end of its cycle.
    ASSERT_TRUE(run.play());
    loop.runCycles(2);
    // Stepping a running world only pauses it after the current cycle (4 + 2 = 6). The next step
    // runs one cycle, and no further message is shown.
    EXPECT_FALSE(run.step());
    EXPECT_EQ(s.Cicli, 6);
    EXPECT_TRUE(s.isPaused());
    EXPECT_EQ(loop.runCycles(3), 0);
    EXPECT_TRUE(run.step());
    EXPECT_EQ(s.Cicli, 7);
    EXPECT_EQ(dialogs->messages.size(), 1u);
}
