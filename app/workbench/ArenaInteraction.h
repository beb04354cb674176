#pragma once

#include <QObject>
#include <functional>

#include "app/core/SimulationState.h"

namespace zo {

// What the mouse does on the arena, without the window: hit tests, dragging,
// selection, the pop-up commands that act on a point. The arena view passes
// its events on; the main window answers the requests it signals.
class ArenaInteraction : public QObject {
    Q_OBJECT
  public:
    enum class Button { Left, Right, Middle };

    explicit ArenaInteraction(SimulationState& state, QObject* parent = nullptr);

    void press(Button button, double x, double y);
    // buttons: exactly which are held.
    void move(bool onlyLeftHeld, double x, double y);
    void release(Button button, double x, double y);
    void doubleClick();

    // Pop-up commands at the last release point. Whether anything went.
    bool elimina();
    // Runs command with the creature under the last release point selected;
    // false when there is none.
    bool withCreatureAtPoint(const std::function<void()>& command);

    // Hit tests (first match in collection order; 0 when none).
    int objectAt(int x, int y, int reach) const;
    int creatureAt(int x, int y, int reach) const;

    // Draws the world afresh as the loop would, the selected creature ringed.
    void redraw();

  signals:
    // A click with an object's placement armed: the object goes at (x, y).
    void objectPlacementRequested(int x, int y);
    // The pop-up menu, shown modally by whoever answers: its command runs
    // before the signal returns, so the connection must be direct.
    void popupRequested();
    // "Inserisci Creature" and "Nuove Creature" usable.
    void insertItemsEnabled(bool enabled);
    // "Importa DNA..." and "Esporta DNA..." usable.
    void dnaItemsEnabled(bool enabled);
    void placementDisarmed();
    void objectDialogRequested(int position);
    void creatureWindowRequested(int position);
    void infoWindowRequested();
    void surfaceChanged();
    // An object was picked up, and let go (moved: it is somewhere else).
    void dragStarted();
    void dragFinished(bool moved);

  private:
    SimulationState& s_;
    bool dragMoved_ = false;
};

}  // namespace zo
