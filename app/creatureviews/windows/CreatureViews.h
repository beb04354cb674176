#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "Brain.h"
#include "GenealogyWindow.h"
#include "PropertiesWindow.h"
#include "TracerWindow.h"
#include "app/creatureviews/BrainControl.h"

namespace zo {

class MainWindow;
class SimulationLoop;

// The creature windows of the main window: the creature
// properties window, the network view, the evolution tracers and the
// family tree.
class CreatureViews : public QObject {
    Q_OBJECT
  public:
    CreatureViews(MainWindow& main, SimulationState& state, SimulationLoop& loop);

    // "Visualizza VMn" and "Rete VMN".
    void openNetworkView();
    // "Struttura ->" of the properties window: the view on creature i.
    void openNetworkViewOn(int position);
    // A double click on a creature: one window, showing the latest one.
    void showProperties(int position);
    // The toolbar's "Evolution Tracer": a new tracer every time.
    TracerWindow* newTracer();
    // The menu's "Evolution Tracer ": the one default tracer.
    TracerWindow* defaultTracer();
    // "Genealogia": the one window of the tree of the living.
    GenealogyWindow* openGenealogy();

    BrainControl& brainControl() { return control_; }
    // Null once the view is closed.
    Brain* networkView() const { return brain_; }
    PropertiesWindow* propertiesWindow() const { return properties_; }
    // Every tracer window open, the default one included.
    QList<TracerWindow*> tracers() const;
    // Null until opened and once closed.
    GenealogyWindow* genealogy() const { return genealogy_; }

    // The world was emptied or replaced, or creatures were added: the
    // windows check that their creatures are still in it.
    void populationChanged();

  private:
    Brain* loadNetworkView();
    void showNetworkView();
    TracerWindow* createTracer();
    // A screen position for a new top-level window of this size inside the
    // main window's client area, beside the arena when there is room; step
    // cascades successive windows.
    QPoint clientSpot(QSize size, int top, int step) const;

    MainWindow& main_;
    SimulationState& s_;
    BrainControl control_;
    QPointer<Brain> brain_;
    QPointer<PropertiesWindow> properties_;
    QPointer<TracerWindow> defaultTracer_;
    QList<QPointer<TracerWindow>> tracers_;
    QPointer<GenealogyWindow> genealogy_;
    int tracersPlaced_ = 0;
};

// Connects the main window's creature-window commands, the double click on a
// creature and the loop's per-cycle refresh. The returned object belongs to
// the main window.
CreatureViews* installCreatureViews(MainWindow& main, SimulationState& state, SimulationLoop& loop);

}  // namespace zo
