/*
 * Builds the inspection windows that the main window opens: the network view, the properties
 * window and tracers, each made on first need and parented to the main window. installInspection
 * wires menu actions and the main window's creature request to them. One BrainControl is shared by
 * all of them. It is refreshed on every networkViewRefresh once the view exists, and its
 * arenaMarked signal repaints the arena view.
 */
#include "Inspection.h"

#include <QAction>

#include "ArenaView.h"
#include "MainWindow.h"
#include "SimulationLoop.h"

namespace zo {

// Parented to the main window, so it is deleted with it.
Inspection::Inspection(MainWindow& main, SimulationState& state, SimulationLoop& loop)
    : QObject(&main), main_(main), s_(state), control_(state) {
    // Before the view is first made there is nothing to refresh.
    connect(&loop, &SimulationLoop::networkViewRefresh, this, [this] {
        if (brain_) control_.refresh();
    });
    connect(&control_, &BrainControl::arenaMarked, this, [this] {
        if (ArenaWindow* arena = main_.arenaWindow()) arena->view()->update();
    });
}

// Made once and reused afterwards; the list is not filled here.
Brain* Inspection::loadNetworkView() {
    if (!brain_) brain_ = new Brain(control_, s_);
    return brain_;
}

void Inspection::showNetworkView() {
    main_.showChild(brain_);
    control_.refresh();
}

void Inspection::openNetworkView() {
    // prepareOpen can refuse, and then nothing opens. The list is filled only when the view is
    // first made.
    if (!control_.prepareOpen()) return;
    if (!brain_) loadNetworkView()->fillList();
    showNetworkView();
}

void Inspection::openNetworkViewOn(int position) {
    try {
        control_.nameCreature(position);
    } catch (const std::exception&) {
        return;  // no creature there any more
    }
    // Unlike openNetworkView, the list is refilled even when the view already exists, since a new
    // creature was just named.
    loadNetworkView()->fillList();
    showNetworkView();
}

void Inspection::showProperties(int position) {
    // The window and its connection are made once, so structureRequested never reaches
    // openNetworkViewOn twice.
    if (!properties_) {
        properties_ = new PropertiesWindow(s_, &main_);
        connect(properties_, &PropertiesWindow::structureRequested, this,
                &Inspection::openNetworkViewOn);
    }
    properties_->show();
    properties_->raise();
    properties_->showCreature(position);
}

TracerWindow* Inspection::createTracer() {
    auto* t = new TracerWindow(s_, &main_);
    // Null entries are dropped before each new one is added; tracers() skips any that turn null
    // later.
    tracers_.removeAll(nullptr);
    tracers_ << t;
    return t;
}

TracerWindow* Inspection::newTracer() {
    TracerWindow* t = createTracer();
    t->show();
    return t;
}

// The menu's tracer always reuses this one window, while newTracer makes another each time.
TracerWindow* Inspection::defaultTracer() {
    if (!defaultTracer_) defaultTracer_ = createTracer();
    defaultTracer_->show();
    defaultTracer_->raise();
    return defaultTracer_;
}

QList<TracerWindow*> Inspection::tracers() const {
    QList<TracerWindow*> open;
    for (const auto& t : tracers_)
        if (t) open << t;
    return open;
}

Inspection* installInspection(MainWindow& main, SimulationState& state, SimulationLoop& loop) {
    auto* inspection = new Inspection(main, state, loop);
    // Looks each action up by its object name.
    auto on = [&](const char* name, auto slot) {
        QObject::connect(main.action(QString::fromLatin1(name)), &QAction::triggered, inspection,
                         slot);
    };
    // "Rete VMN" already repeats "Visualizza VMn".
    on("visualizzaVmn", [inspection] { inspection->openNetworkView(); });
    on("tbTracer", [inspection] { inspection->newTracer(); });
    on("tracer", [inspection] { inspection->defaultTracer(); });
    QObject::connect(&main, &MainWindow::creatureWindowRequested, inspection,
                     &Inspection::showProperties);
    return inspection;
}

}  // namespace zo
