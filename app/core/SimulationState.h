#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "ArenaSurface.h"
#include "Creatures.h"
#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "Lineage.h"
#include "zo/NomClassInterface.h"
#include "zo/Types.h"

namespace zo {

// The workbench's own state around the world: where the mouse was, what it
// drags, what is armed, which windows are open, the blink of the run
// button. No file saves it and no edit records it.
struct WorkbenchState {
    int32_t CicliSecondo = 0;
    // 1 draws the arena. The state before the first switch counts as off:
    // only the toggle reads it, and it turns drawing on from either.
    uint8_t GraphicsOn = 0;
    int16_t ShowBest = 0;  // -1 on, 0 off
    int16_t SelectedCreature = 0;
    int16_t DragObject = -1;
    int16_t LastMouseX = 0;
    int16_t LastMouseY = 0;
    uint8_t PlacementArmed = 0;
    int16_t PlacementSlot = 0;
    uint8_t NetworkViewOpen = 0;
    QString NetworkCreatureName;
    // Empty while running; any other text means paused.
    QString PauseTag = QStringLiteral("1");
    bool isPaused() const { return !PauseTag.isEmpty(); }
    uint8_t BlinkPhase = 0;
};

// The program's one global model: the world that a simulation file saves
// (the population, the plug-ins in it, the counters, the comment and the
// background) with the plug-ins available, and around it the workbench's own
// state. Touched only from the user-interface thread; fields are read and
// written directly.
class SimulationState : public QObject, public WorkbenchState {
    Q_OBJECT
  public:
    explicit SimulationState(QObject* parent = nullptr);
    ~SimulationState() override;

    // The population; none means that there is no simulation.
    Creatures creatures;

    // Who descends from whom among them; a side file keeps it.
    Lineage lineage;

    // Plug-ins in the world, each in insertion order.
    ::SensiCollection SensiCollection;
    ::OggettiCollection OggettiCollection;
    ::LeggiCollection LeggiCollection;

    // One instance of every library found at start-up, keyed by display name.
    ::SensiCollection SensiDisponibili;
    ::LeggiCollection LeggiDisponibili;
    ::OggettiCollection OggettiDisponibili;

    int16_t DefaultNcelle = 0;
    int32_t Cicli = 0;
    QString CommentText;
    int16_t BackgroundTexture = 0;

    // The arena's drawing surface; its size is the arena's size.
    ArenaSurface arena;

    // Empties the simulation: the arena, the comment, the creatures, the
    // three plug-in collections and the cycle count.
    void clearsub();

    // The graphics "ON" and "OFF" commands, and the toolbar toggle.
    void setGraphics(bool on);
    void toggleGraphics();

    // New size of the drawing surface (0..32767 each), passed on to
    // every creature and every law in the world.
    void resizeArena(int width, int height);

  signals:
    // The comment editor shows this text from now on.
    void commentReplaced(const QString& text);
    void graphicsChanged(bool on);
    void cleared();
};

}  // namespace zo
