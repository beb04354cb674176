#include "SimulationLoop.h"

#include <algorithm>

#include "WorldDrawing.h"
#include "creature/NomClass.h"
#include "zo/CarryOn.h"
#include "zo/Dialogs.h"
#include "zo/Failure.h"
#include "zo/NearGrid.h"
#include "zo/Numeric.h"
#include "zo/Random.h"

namespace zo {

namespace {

// Every statement of a cycle may fail: a failing one is passed over, without
// a message, and the loop goes on with the next.
constexpr const char* kCycle = "cycle";

template <typename T>
T& deref(const std::shared_ptr<T>& p) {
    if (!p) throw Failure("empty collection item");
    return *p;
}

// A world that fell this far behind its pace (a dialog, a pause, a slow
// machine) counts afresh instead of catching up in a burst.
constexpr qint64 kMaxLagNs = 200'000'000;
constexpr qint64 kSecondNs = 1'000'000'000;

struct BusyGuard {
    explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyGuard() { flag_ = false; }
    bool& flag_;
};

}  // namespace

const std::array<QColor, 16>& SimulationLoop::palette() {
    static const std::array<QColor, 16> colours = {
        QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255)};
    return colours;
}

SimulationLoop::SimulationLoop(SimulationState& state, Drive drive, QObject* parent)
    : QObject(parent), s_(state), drive_(drive) {
    since_.start();
    clock_ = [this] { return since_.nsecsElapsed(); };
    timer_.setSingleShot(false);
    // Paced waits are a few milliseconds at the faster paces.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SimulationLoop::tick);
    grid_.readNamesWith(&NomClass::nameInPlace);
}

SimulationLoop::~SimulationLoop() = default;

void SimulationLoop::enter() {
    s_.DragObject = -1;
    s_.Cicli = 0;
    s_.CicliSecondo = 0;
    s_.setGraphics(true);

    for (int k = 1; k <= s_.LeggiCollection.Count(); ++k) {
        carryOn(kCycle,
                [&] { deref(s_.LeggiCollection.Item(k)).setArenaExtX(toInt16(s_.arena.width())); });
        carryOn(kCycle, [&] {
            deref(s_.LeggiCollection.Item(k)).setArenaExtY(toInt16(s_.arena.height()));
        });
    }

    yieldCounter_ = 0;
    bestPosition_ = 0;
    paceCycles_ = 0;
    position_ = Position::Top;
    emit entered();
    reschedule();
}

void SimulationLoop::tick() {
    // A dialog opened inside a cycle runs its own event loop, which fires
    // this timer again: the cycle in progress is left alone.
    if (busy_ || isLoopHeld()) {
        reschedule();
        return;
    }
    {
        BusyGuard guard(busy_);
        proceed(false, pace_ > 0);
    }
    reschedule();
}

bool SimulationLoop::step() {
    if (busy_ || isLoopHeld() || position_ == Position::Idle) return false;
    Stop stop = Stop::Yield;
    {
        BusyGuard guard(busy_);
        if (position_ == Position::PauseTest) position_ = Position::Top;
        do stop = proceed(true);
        while (stop == Stop::Yield);
    }
    reschedule();
    return stop == Stop::CycleEnd;
}

void SimulationLoop::setPace(int cyclesPerSecond) {
    pace_ = std::max(0, cyclesPerSecond);
    paceCycles_ = 0;
    paceWait_ = 0;
    reschedule();
}

void SimulationLoop::setClock(std::function<qint64()> nanoseconds) {
    clock_ = std::move(nanoseconds);
    paceCycles_ = 0;
}

bool SimulationLoop::cycleDue() {
    if (pace_ <= 0 || paceCycles_ == 0) return true;
    const qint64 due = paceStart_ + paceCycles_ * kSecondNs / pace_;
    const qint64 now = clock_();
    if (now >= due) return true;
    paceWait_ = due - now;
    return false;
}

void SimulationLoop::cycleStarted() {
    const qint64 now = clock_();
    const qint64 due = paceStart_ + paceCycles_ * kSecondNs / pace_;
    if (paceCycles_ == 0 || now - due > kMaxLagNs) {
        paceStart_ = now;
        paceCycles_ = 1;
    } else {
        ++paceCycles_;
    }
}

int SimulationLoop::runCycles(int n) {
    if (busy_ || isLoopHeld()) return 0;
    int done = 0;
    {
        BusyGuard guard(busy_);
        while (done < n) {
            if (position_ == Position::PauseTest && s_.isPaused()) break;
            const Stop stop = proceed(true);
            if (stop == Stop::Idle) break;
            if (stop == Stop::CycleEnd) ++done;
        }
    }
    reschedule();
    return done;
}

void SimulationLoop::reschedule() {
    if (drive_ != Drive::Timer) return;
    if (position_ == Position::Idle) {
        timer_.stop();
        return;
    }
    const bool waiting = isLoopHeld() || (position_ == Position::PauseTest && s_.isPaused());
    int interval = waiting ? idleInterval_ : 0;
    if (!waiting && position_ == Position::PauseTest && paceWait_ > 0)
        interval = static_cast<int>((paceWait_ + 999'999) / 1'000'000);
    if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
}

SimulationLoop::Stop SimulationLoop::proceed(bool stopAtCycleEnd, bool paced) {
    paceWait_ = 0;
    for (;;) {
        switch (position_) {
            case Position::Idle:
                return Stop::Idle;
            case Position::Top:
                if (s_.creatures.isEmpty()) {
                    position_ = Position::Idle;
                    if (drive_ == Drive::Timer) timer_.stop();
                    emit finished();
                    return Stop::Idle;
                }
                if (paced) cycleStarted();
                networkSteps();
                if (s_.NetworkViewOpen == 1) carryOn(kCycle, [&] { emit networkViewRefresh(); });
                position_ = Position::AfterNetwork;
                if (yieldDue()) {
                    emit yielded();
                    return Stop::Yield;
                }
                break;
            case Position::AfterNetwork:
                restOfCycle();
                position_ = Position::PauseTest;
                if (stopAtCycleEnd) return Stop::CycleEnd;
                break;
            case Position::PauseTest:
                if (s_.isPaused()) {
                    emit yielded();
                    return Stop::Yield;
                }
                // Between two cycles, like the pause: the world waits for its pace.
                if (paced && !cycleDue()) {
                    emit yielded();
                    return Stop::Yield;
                }
                position_ = Position::Top;
                break;
        }
    }
}

bool SimulationLoop::yieldDue() {
    if (s_.GraphicsOn != 0) return true;
    yieldCounter_ = wrap16(yieldCounter_ + 1);
    if (yieldCounter_ != 5) return false;
    yieldCounter_ = 0;
    return true;
}

void SimulationLoop::networkSteps() {
    // The bound is read once: creatures inserted later in this cycle step
    // from the next one.
    const int n = s_.creatures.count();
    // No creature moves during the steps: senses find their neighbours
    // through a grid of the positions instead of scanning every creature,
    // for these steps only and until one moves somebody.
    const CreatureGrid::Scope positions(grid_, s_.creatures.collection(), s_.creatures.moves());
    // The senses' fast interfaces and promises are read once for the pass;
    // should that fail, each step looks them up itself, as a plain call does.
    const bool looked = carryOn(kCycle, [&] { roster_.build(s_.SensiCollection); });
    for (int i = 1; i <= n; ++i) {
        NomClass* own = nullptr;
        carryOn(
            kCycle,
            [&] {
                _NomClass& creature = s_.creatures.at(i);
                // A creature of a kind of its own steps as it says.
                NomClass* exact = NomClass::exactly(creature);
                own = exact ? exact : dynamic_cast<NomClass*>(&creature);
                if (looked && exact)
                    exact->Esegui(roster_, s_.creatures.collection(), s_.OggettiCollection);
                else
                    creature.Esegui(s_.SensiCollection, s_.creatures.collection(),
                                    s_.OggettiCollection);
            },
            // The sense whose call failed, when one did.
            [&] {
                const int k = own ? own->failedSense() : -1;
                return k >= 0 && k < roster_.count() ? roster_[k].sense->Nome().toStdString()
                                                     : std::string();
            });
    }
    // A sense taken out of the world between cycles goes at once.
    roster_.clear();
}

void SimulationLoop::restOfCycle() {
    if (s_.GraphicsOn == 1) carryOn(kCycle, [&] { s_.arena.clear(); });
    objects();
    laws();
    moveAndDraw();
    markBest();
    sensePictures();

    s_.Cicli = wrap32(int64_t{s_.Cicli} + 1);
    s_.CicliSecondo = wrap32(int64_t{s_.CicliSecondo} + 1);
    s_.lineage.cycleDone();
    if (s_.arena.revision() != drawnRevision_) {
        drawnRevision_ = s_.arena.revision();
        emit surfaceChanged();
    }
    emit cycleDone(s_.Cicli);
}

void SimulationLoop::objects() {
    // The objects change energies and steps, not places: those that act on
    // the creatures near them find them through a grid of the positions
    // until one moves somebody.
    if (s_.OggettiCollection.isEmpty()) return;
    const CreatureGrid::Scope positions(grid_, s_.creatures.collection(), s_.creatures.moves());
    // By position, re-reading the count: an object may add or remove objects.
    for (int k = 1; k <= s_.OggettiCollection.Count(); ++k) {
        const std::shared_ptr<_EstensioneOggetti> o = s_.OggettiCollection.Item(k);
        carryOn(
            kCycle, [&] { deref(o).Esegui(s_.creatures.collection(), s_.OggettiCollection); },
            [&] { return deref(o).Name().toStdString(); });
        if (s_.GraphicsOn == 1)
            carryOn(
                kCycle, [&] { drawObject(s_.arena, deref(o)); },
                [&] { return deref(o).Name().toStdString(); });
    }
}

void SimulationLoop::laws() {
    Lineage& record = s_.lineage;
    ::NomletCollection& all = s_.creatures.collection();
    // Whatever came or went since the last look, laws or not.
    record.beginLaw(nullptr);
    carryOn(kCycle, [&] { record.sync(all, Origin::Inserted); });
    for (int k = 1; k <= s_.LeggiCollection.Count(); ++k) {
        const std::shared_ptr<_EstensioneLeggi> law = s_.LeggiCollection.Item(k);
        record.beginLaw([law] { return law ? law->Nome() : QString(); });
        auto* reporting = dynamic_cast<_EstensioneLeggiNascite*>(law.get());
        if (reporting) reporting->setRegistroNascite(&record);
        carryOn(
            kCycle, [&] { deref(law).Esegui(all, s_.SensiCollection); },
            [&] { return deref(law).Nome().toStdString(); });
        if (reporting) reporting->setRegistroNascite(nullptr);
        carryOn(kCycle, [&] { record.sync(all, Origin::Born); });
    }
}

void SimulationLoop::moveAndDraw() {
    const int n = s_.creatures.count();  // read afresh: insertions count from here
    const bool drawing = s_.GraphicsOn == 1;
    ArenaSurface& arena = s_.arena;
    for (int i = 1; i <= n; ++i) {
        _NomClass* c = nullptr;
        carryOn(kCycle, [&] { c = &s_.creatures.at(i); });
        if (!c) continue;  // every statement on a missing creature fails
        // Each axis: add the step in 16-bit arithmetic, then the two edge
        // rules, one after the other (an edge that does not fit 16 bits
        // leaves the value as it was).
        carryOn(kCycle, [&] {
            const int h = arena.height();
            int16_t y = wrap16(c->Ypos() + c->Ystep());
            if (y < 3) carryOn(kCycle, [&] { y = toInt16(h - 4); });
            if (y > h - 4) y = 3;
            c->setYpos(y);
        });
        carryOn(kCycle, [&] {
            const int w = arena.width();
            int16_t x = wrap16(c->Xpos() + c->Xstep());
            if (x < 3) carryOn(kCycle, [&] { x = toInt16(w - 4); });
            if (x > w - 4) x = 3;
            c->setXpos(x);
        });
        if (drawing) drawCreature(arena, *c, s_.SelectedCreature == i);
    }
}

void SimulationLoop::markBest() {
    if (s_.ShowBest != -1) return;
    const int before = bestPosition_;
    int best = -31000;
    const int count = s_.creatures.count();
    for (int j = 1; j <= count; ++j)
        carryOn(kCycle, [&] {
            const int e = s_.creatures.at(j).Energia();
            if (e > best) {
                best = e;
                bestPosition_ = j;
            }
        });
    if (bestPosition_ != before) emit bestCreatureChanged(bestPosition_);
    if (s_.GraphicsOn == 1 && bestPosition_ != 0)
        carryOn(kCycle, [&] {
            const _NomClass& c = s_.creatures.at(bestPosition_);
            const int k = std::clamp(static_cast<int>(intFloor(zo::draw() * 16.0)), 0, 15);
            drawBestRing(s_.arena, c, palette()[k]);
        });
}

void SimulationLoop::sensePictures() {
    for (int k = 1; k <= s_.SensiCollection.Count(); ++k) {
        const std::shared_ptr<_EstensioneSensi> sense = s_.SensiCollection.Item(k);
        const auto name = [&] { return deref(sense).Nome().toStdString(); };
        carryOn(
            kCycle,
            [&] {
                if (s_.GraphicsOn != 1) return;
                const int n = deref(sense).NumImage();
                if (n < 1) return;
                ImageArray images(n);
                sense->GetImage(images);
                for (int g = 1; g <= n; ++g)
                    carryOn(
                        kCycle,
                        [&] {
                            s_.arena.drawPicture(images(g, 1).toSingle(), images(g, 2).toSingle(),
                                                 images(g, 0).toPicture());
                        },
                        name);
            },
            name);
        carryOn(
            kCycle, [&] { deref(sense).setNumImage(0); }, name);
    }
}

}  // namespace zo
