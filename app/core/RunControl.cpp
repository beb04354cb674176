#include "RunControl.h"

#include "zo/Dialogs.h"
#include "zo/Numeric.h"

namespace zo {

RunControl::RunControl(SimulationState& state, SimulationLoop& loop, QObject* parent)
    : QObject(parent), s_(state), loop_(loop) {
    blink_.setInterval(kBlinkMs);
    second_.setInterval(kSecondMs);
    connect(&blink_, &QTimer::timeout, this, &RunControl::blinkTick);
    connect(&second_, &QTimer::timeout, this, &RunControl::secondTick);
    connect(&loop_, &SimulationLoop::cycleDone, this, &RunControl::cycleDone);
}

RunControl::~RunControl() = default;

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

void RunControl::pause() {
    s_.PauseTag = QStringLiteral("1");
    startBlinking();
}

void RunControl::startBlinking() {
    if (!blink_.isActive()) blink_.start();
}

void RunControl::stopBlinking() {
    blink_.stop();
}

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

void RunControl::setCycleCounterShown(bool shown) {
    cycleCounterShown_ = shown;
}

void RunControl::cycleDone(int32_t cicli) {
    if (!cycleCounterShown_) return;
    cycleText_ = QString::number(cicli);
    emit cycleCounterChanged(cycleText_);
}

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

void RunControl::newSimulationCommand() {
    s_.Cicli = 0;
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

bool RunControl::acceptNewSimulation(const QString& countText, const QString& ncelleText) {
    const auto p = population::readNewPopulation(countText, ncelleText);
    if (!p) return false;
    if (s_.PauseTag == QStringLiteral("1") && p->count > 0) startBlinking();
    population::seedPopulation(s_, *p);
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
