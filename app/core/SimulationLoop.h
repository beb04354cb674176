#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

#include "SimulationState.h"
#include "creature/SenseRoster.h"
#include "zo/NearGrid.h"

namespace zo {

// Runs the world cycle after cycle on the user-interface thread.
//
// A cycle: every creature's network step; the network view's refresh; a
// yield; the objects act and are drawn; the laws act; the creatures move,
// wrapping round the arena's edges, and are drawn; the selected and the best
// creature are ringed; the senses' queued pictures are drawn; the cycle is
// counted; while paused, the loop yields again and again.
//
// To yield is to return to the Qt event loop: a zero-interval timer resumes
// the loop where it yielded, so every window command, menu and timer runs
// between two steps of a cycle, as if the loop had paused there. Nothing
// advances while a dialog holds the loop (zo::isLoopHeld()).
//
// There is one loop: entering it again while it runs starts it afresh with
// the entry steps, on the population now in the state.
class SimulationLoop : public QObject {
    Q_OBJECT
  public:
    // Timer: driven by the event loop. Manual: only tick() and runCycles()
    // move it (tests, runs without a window).
    enum class Drive { Timer, Manual };
    // Where the loop stands: not running; at the top of a cycle; yielded
    // after the network steps; at the pause test after a cycle.
    enum class Position { Idle, Top, AfterNetwork, PauseTest };

    // The 16 colours of the best-creature ring.
    static const std::array<QColor, 16>& palette();

    explicit SimulationLoop(SimulationState& state, Drive drive = Drive::Timer,
                            QObject* parent = nullptr);
    ~SimulationLoop() override;

    // The entry steps; the loop then runs from the top of a cycle. Callers
    // set up the population first and call this as their last action.
    void enter();

    bool isRunning() const { return position_ != Position::Idle; }
    Position position() const { return position_; }
    // 1-based position among the creatures of the one ringed as best,
    // 0 while none was found since the loop was entered.
    int bestPosition() const { return bestPosition_; }

    // Runs up to the next yield: what one firing of the timer does. Does
    // nothing while a dialog holds the loop.
    void tick();
    // Runs up to n whole cycles at once, yields included (each emits
    // yielded() and goes on); stops early when the loop ends or when it
    // waits at the pause; runs nothing while a dialog holds the loop.
    // Returns the cycles completed.
    int runCycles(int n);

    // "Un ciclo": one whole cycle while the world waits at the pause (or the
    // rest of the cycle in progress), pause and pace notwithstanding. False
    // when nothing ran: no loop, a dialog holds it, or the population is empty.
    bool step();

    // Timer interval while the loop only waits (pause, held by a dialog).
    void setIdleInterval(int ms) { idleInterval_ = ms; }

    // The most cycles a second that tick() starts; 0 for no limit. Cycles
    // wait between one another at the pause test, so a cycle's own steps
    // keep their order. runCycles() and step() ignore it.
    void setPace(int cyclesPerSecond);
    int pace() const { return pace_; }
    // Where the pace reads the time, in nanoseconds (tests replace it).
    void setClock(std::function<qint64()> nanoseconds);

  signals:
    void entered();
    // At a yield, before control returns to the event loop.
    void yielded();
    // Every cycle while the network view is open.
    void networkViewRefresh();
    void bestCreatureChanged(int position);
    // After a cycle is counted; surfaceChanged() first when it drew.
    void surfaceChanged();
    void cycleDone(int32_t cicli);
    // The population was found empty at the top of a cycle.
    void finished();

  private:
    enum class Stop { Yield, CycleEnd, Idle };
    // Runs from the current position to the next yield, or, when
    // stopAtCycleEnd, to the end of the cycle in progress, whichever comes
    // first.
    Stop proceed(bool stopAtCycleEnd, bool paced = false);
    void networkSteps();
    void restOfCycle();
    void objects();
    void laws();
    void moveAndDraw();
    void markBest();
    void sensePictures();
    bool yieldDue();
    // With a pace: whether the next cycle may start now; cycleStarted()
    // counts one that does.
    bool cycleDue();
    void cycleStarted();
    void reschedule();

    SimulationState& s_;
    QTimer timer_;
    Drive drive_;
    Position position_ = Position::Idle;
    int idleInterval_ = 10;
    int16_t yieldCounter_ = 0;
    int bestPosition_ = 0;
    uint64_t drawnRevision_ = 0;
    bool busy_ = false;
    CreatureGrid grid_;
    // The senses with their fast interfaces, looked up once per pass of steps.
    SenseRoster roster_;
    int pace_ = 0;
    QElapsedTimer since_;
    std::function<qint64()> clock_;
    // Cycles started since paceStart_ (ns), the first of them at paceStart_;
    // none while paceCycles_ is 0.
    qint64 paceStart_ = 0;
    int64_t paceCycles_ = 0;
    qint64 paceWait_ = 0;  // ns until the next cycle is due, when one waits
};

}  // namespace zo
