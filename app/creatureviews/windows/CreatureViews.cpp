#include "CreatureViews.h"

#include <QAction>

#include "ArenaView.h"
#include "MainWindow.h"
#include "SimulationLoop.h"

namespace zo {

CreatureViews::CreatureViews(MainWindow& main, SimulationState& state, SimulationLoop& loop)
    : QObject(&main), main_(main), s_(state), control_(state) {
    connect(&loop, &SimulationLoop::networkViewRefresh, this, [this] {
        if (brain_) control_.refresh();
    });
    connect(&control_, &BrainControl::arenaMarked, this, [this] {
        if (ArenaWindow* arena = main_.arenaWindow()) arena->view()->update();
    });
}

Brain* CreatureViews::loadNetworkView() {
    if (!brain_) brain_ = new Brain(control_, s_);
    return brain_;
}

void CreatureViews::showNetworkView() {
    main_.showChild(brain_);
    control_.refresh();
}

void CreatureViews::openNetworkView() {
    if (!control_.prepareOpen()) return;
    if (!brain_) loadNetworkView()->fillList();
    showNetworkView();
}

void CreatureViews::openNetworkViewOn(int position) {
    try {
        control_.nameCreature(position);
    } catch (const std::exception&) {
        return;  // no creature there any more
    }
    loadNetworkView()->fillList();
    showNetworkView();
}

void CreatureViews::showProperties(int position) {
    if (!properties_) {
        properties_ = new PropertiesWindow(s_, &main_);
        connect(properties_, &PropertiesWindow::structureRequested, this,
                &CreatureViews::openNetworkViewOn);
    }
    properties_->show();
    properties_->raise();
    properties_->showCreature(position);
}

TracerWindow* CreatureViews::createTracer() {
    auto* t = new TracerWindow(s_, &main_);
    tracers_.removeAll(nullptr);
    tracers_ << t;
    return t;
}

TracerWindow* CreatureViews::newTracer() {
    TracerWindow* t = createTracer();
    t->show();
    return t;
}

TracerWindow* CreatureViews::defaultTracer() {
    if (!defaultTracer_) defaultTracer_ = createTracer();
    defaultTracer_->show();
    defaultTracer_->raise();
    return defaultTracer_;
}

QList<TracerWindow*> CreatureViews::tracers() const {
    QList<TracerWindow*> open;
    for (const auto& t : tracers_)
        if (t) open << t;
    return open;
}

CreatureViews* installCreatureViews(MainWindow& main, SimulationState& state,
                                    SimulationLoop& loop) {
    auto* views = new CreatureViews(main, state, loop);
    auto on = [&](const char* name, auto slot) {
        QObject::connect(main.action(QString::fromLatin1(name)), &QAction::triggered, views, slot);
    };
    // "Rete VMN" already repeats "Visualizza VMn".
    on("visualizzaVmn", [views] { views->openNetworkView(); });
    on("tbTracer", [views] { views->newTracer(); });
    on("tracer", [views] { views->defaultTracer(); });
    QObject::connect(&main, &MainWindow::creatureWindowRequested, views,
                     &CreatureViews::showProperties);
    return views;
}

}  // namespace zo
