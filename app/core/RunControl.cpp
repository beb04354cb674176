/*
 * Drives the run state behind the toolbar and menus. It writes pause, cycle and speed settings
 * into SimulationState and SimulationLoop, and reports every visible change through signals.
 * PauseTag "1" marks a requested pause, which makes the blink_ timer alternate the Play picture
 * every kBlinkMs. The second_ timer publishes CicliSecondo once a second and zeroes it. The cycle
 * counter is refreshed from the loop's cycleDone and entered signals and from the state's cleared
 * signal. Startup is separate: a one-second timer that emits three start-up steps in order.
 */
#include "RunControl.h"

#include "zo/Dialogs.h"
#include "zo/Numeric.h"

namespace zo {

// Neither timer starts here; blinking and the per-second reading begin on later commands.
RunControl::RunControl(SimulationState& state, SimulationLoop& loop, QObject* parent)
    : QObject(parent), s_(state), loop_(loop) {
    blink_.setInterval(kBlinkMs);
    second_.setInterval(kSecondMs);
    // The reading is the cycles of one second: a coarse timer's late
    // firing would count more.
    second_.setTimerType(Qt::PreciseTimer);
    connect(&blink_, &QTimer::timeout, this, &RunControl::blinkTick);
    connect(&second_, &QTimer::timeout, this, &RunControl::secondTick);
    connect(&loop_, &SimulationLoop::cycleDone, this, &RunControl::cycleDone);
    // A new or emptied world starts its count again.
    connect(&loop_, &SimulationLoop::entered, this, &RunControl::showCycleCount);
    connect(&s_, &SimulationState::cleared, this, &RunControl::showCycleCount);
}

RunControl::~RunControl() = default;

// The Pause item is enabled on the first success, and its signal fires only on that change.
// Clearing PauseTag lets the loop pass its pause test.
bool RunControl::play() {
    if (s_.creatures.isEmpty()) {
        showMessage(kNoSimulationText, kNoSimulationTitle, Buttons::Ok);
        return false;
    }
    if (!pauseItemEnabled_) {
        pauseItemEnabled_ = true;
        emit pauseItemEnabledChanged(true);
    }
    stopBlinking();
    showPicture(PlayPicture::Image5);
    s_.PauseTag.clear();
    return true;
}

// startBlinking does nothing if the blink timer is already running.
void RunControl::pause() {
    s_.PauseTag = QStringLiteral("1");
    startBlinking();
    // A world paused between two cycles ends none that would show it.
    showCycleCount();
}

// A running world is only paused and gives false, so a second call is needed to actually step it.
bool RunControl::step() {
    if (s_.creatures.isEmpty()) {
        showMessage(kNoSimulationText, kNoSimulationTitle, Buttons::Ok);
        return false;
    }
    if (!s_.isPaused()) {
        pause();
        return false;
    }
    return loop_.step();
}

// Max returns 0, which the loop takes as no limit.
int RunControl::cyclesPerSecond(Speed speed) {
    switch (speed) {
        case Speed::Slow:
            return 10;
        case Speed::Normal:
            return 60;
        case Speed::Fast:
            return 600;
        case Speed::Max:
            break;
    }
    return 0;
}

// The pace is always set, even for the same speed, which restarts the loop's pacing. The signal
// fires only when the speed changes.
void RunControl::setSpeed(Speed speed) {
    loop_.setPace(cyclesPerSecond(speed));
    if (speed_ == speed) return;
    speed_ = speed;
    emit speedChanged(speed);
}

void RunControl::startBlinking() {
    if (!blink_.isActive()) blink_.start();
}

void RunControl::stopBlinking() {
    blink_.stop();
}

// The phase lives in the state: phase 1 shows Image4 and sets 0, and any other value shows Image5
// and sets 1.
void RunControl::blinkTick() {
    if (s_.BlinkPhase == 1) {
        s_.BlinkPhase = 0;
        showPicture(PlayPicture::Image4);
    } else {
        s_.BlinkPhase = 1;
        showPicture(PlayPicture::Image5);
    }
}

void RunControl::showPicture(PlayPicture p) {
    playPicture_ = p;
    emit playPictureChanged(p);
}

// Unchecking leaves the last text shown.
void RunControl::setCycleCounterShown(bool shown) {
    cycleCounterShown_ = shown;
    if (shown) showCycleCount();
}

void RunControl::cycleDone(int32_t) {
    // Unchecked, the counter rests while the world runs.
    if (cycleCounterShown_ || s_.isPaused()) showCycleCount();
}

// The signal fires only when the text differs from the last one sent.
void RunControl::showCycleCount() {
    const QString text = QString::number(s_.Cicli);
    if (text == cycleText_) return;
    cycleText_ = text;
    emit cycleCounterChanged(cycleText_);
}

// Zeroing on start makes the first reading cover only the time since checking.
void RunControl::setCyclesPerSecondShown(bool shown) {
    if (shown) {
        second_.start();
        s_.CicliSecondo = 0;
    } else {
        second_.stop();
    }
}

void RunControl::secondTick() {
    perSecondText_ = QString::number(s_.CicliSecondo);
    emit cyclesPerSecondChanged(perSecondText_);
    s_.CicliSecondo = 0;
}

void RunControl::clearArena() {
    s_.arena.clear();
    emit arenaChanged();
}

// The mean sums Ncelle over non-null creatures and divides by the population count. It is "0" when
// there are no creatures.
SimulationInfo RunControl::info() const {
    SimulationInfo info;
    info.creatures = s_.creatures.count();
    double sum = 0;
    for (const auto& c : s_.creatures)
        if (c) sum += c->Ncelle();
    info.meanCells = info.creatures == 0 ? QStringLiteral("0") : numberText(sum / info.creatures);
    info.senses = s_.SensiCollection.Count();
    info.laws = s_.LeggiCollection.Count();
    info.objects = s_.OggettiCollection.Count();
    return info;
}

bool RunControl::confirmExit() {
    return showMessage(kExitText, kExitTitle, Buttons::YesNo) == Answer::Yes;
}

// The counter shows 0 and the world is paused and blinking before the dialog opens.
void RunControl::newSimulationCommand() {
    s_.Cicli = 0;
    showCycleCount();
    s_.PauseTag = QStringLiteral("1");
    startBlinking();
    emit newSimulationDialogRequested();
}

void RunControl::emptySimulation() {
    s_.clearsub();
    emit arenaCaptionChanged(kEmptyCaption);
    s_.Cicli = 0;
    s_.arena.clear();
    stopBlinking();
    emit arenaChanged();
}

// It blinks only when the world is paused and the new population is not empty. loop_.enter resets
// Cicli and emits entered, which refreshes the counter.
bool RunControl::acceptNewSimulation(const QString& countText, const QString& ncelleText) {
    const auto p = population::readNewPopulation(countText, ncelleText);
    if (!p) return false;
    if (s_.PauseTag == QStringLiteral("1") && p->count > 0) startBlinking();
    population::seedPopulation(s_, *p);
    // The caption names the world shown, and this one has no file yet.
    emit arenaCaptionChanged(kEmptyCaption);
    loop_.enter();
    return true;
}

void RunControl::cancelNewSimulation() {
    s_.PauseTag = QStringLiteral("0");
}

int RunControl::insertCreatures() {
    return population::insertCreatures(s_);
}

Startup::Startup(QObject* parent) : QObject(parent) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &Startup::tick);
}

void Startup::start() {
    timer_.start();
}

// Tick 1 loads plug-ins and tick 2 shows the windows, each emitting its status first. Tick 3 stops
// the timer and closes the splash, and later ticks do nothing.
void Startup::tick() {
    ++ticks_;
    switch (ticks_) {
        case 1:
            status_ = kLoadingText;
            emit statusChanged(status_);
            emit discoverPlugins();
            break;
        case 2:
            status_ = kStartingText;
            emit statusChanged(status_);
            emit showWindows();
            break;
        case 3:
            timer_.stop();
            emit closeSplash();
            break;
        default:
            break;
    }
}

}  // namespace zo
