/*
 * Turns mouse presses, moves, releases and double clicks on the arena, already in world
 * coordinates, into changes to the shared SimulationState and into signals the main window
 * answers. The state fields it keeps are the dragged object, the selected creature, the last
 * release point and the placement switch. Hit tests scan objects and creatures by 1-based position
 * and return the first within a square reach. A press picks an object up, moves carry it, and the
 * release drops it, records the point and updates the selection. The pop-up commands then act at
 * that recorded point, so a release must come before them.
 */
#include "ArenaInteraction.h"

#include <cstdlib>

#include "app/core/WorldDrawing.h"
#include "zo/CarryOn.h"
#include "zo/Numeric.h"

namespace zo {

namespace {
int16_t point(double v) {
    return toInt16(v);
}

// Whether an object's position lies within reach of (x, y); an object that
// fails to tell its position is out of reach.
bool near(const std::shared_ptr<_EstensioneOggetti>& o, double x, double y, int reach) {
    bool within = false;
    carryOn("object position", [&] {
        // The test is strict: with reach 18, an object at (100, 100) is hit from x = 83
        // (difference 17) but not from x = 82.
        within = o && std::abs(o->MouseX() - x) < reach && std::abs(o->MouseY() - y) < reach;
    });
    return within;
}
}  // namespace

ArenaInteraction::ArenaInteraction(SimulationState& state, QObject* parent)
    : QObject(parent), s_(state) {}

int ArenaInteraction::objectAt(int x, int y, int reach) const {
    const auto& objects = s_.OggettiCollection;
    // Positions run from 1 to Count() inclusive; 0 is free to mean "none".
    for (int k = 1; k <= objects.Count(); ++k) {
        if (near(objects.Item(k), x, y, reach)) return k;
    }
    return 0;
}

int ArenaInteraction::creatureAt(int x, int y, int reach) const {
    const auto& creatures = s_.creatures;
    for (int k = 1; k <= creatures.count(); ++k) {
        const auto& c = creatures.item(k);
        if (c && std::abs(c->Xpos() - x) < reach && std::abs(c->Ypos() - y) < reach) return k;
    }
    return 0;
}

void ArenaInteraction::press(Button button, double x, double y) {
    if (button != Button::Left) return;
    // With a placement armed the click places the object and no drag starts.
    if (s_.PlacementArmed == 1) {
        emit objectPlacementRequested(point(x), point(y));
        return;
    }
    // The reference point is 8 pixels right and down of the press.
    const auto& objects = s_.OggettiCollection;
    // Reset first, so a press that misses every object leaves no drag from before.
    s_.DragObject = -1;
    dragMoved_ = false;
    for (int k = 1; k <= objects.Count(); ++k) {
        // A press at (92, 92) is tested at (100, 100), so it finds an object whose position lies
        // within 17 pixels of that.
        if (near(objects.Item(k), x + 8, y + 8, 18)) {
            emit dragStarted();
            s_.DragObject = static_cast<int16_t>(k);
            break;
        }
    }
}

void ArenaInteraction::move(bool onlyLeftHeld, double x, double y) {
    // -1 means nothing was picked up; a move with any other button held, or with left and another
    // held together, does nothing.
    if (!onlyLeftHeld || s_.DragObject == -1) return;
    // An index outside 1..Count() is ignored rather than used.
    if (s_.DragObject < 1 || s_.DragObject > s_.OggettiCollection.Count()) return;
    const auto& o = s_.OggettiCollection.Item(s_.DragObject);
    // An object that refuses its new place stays where it was.
    carryOn("object drag", [&] {
        // The object's position is set 8 pixels left of and above the pointer.
        o->setMouseX(point(x - 8));
        o->setMouseY(point(y - 8));
    });
    dragMoved_ = true;
    // Only a paused world is redrawn here.
    if (s_.isPaused()) redraw();
}

void ArenaInteraction::release(Button button, double x, double y) {
    // The drag ends on any button's release, before anything else the release does.
    if (s_.DragObject != -1) {
        s_.DragObject = -1;
        emit dragFinished(dragMoved_);
    }
    dragMoved_ = false;
    s_.LastMouseX = point(x);
    s_.LastMouseY = point(y);
    if (button == Button::Right) {
        // A right release while a placement is armed only cancels it: no pop-up and no change of
        // selection.
        if (s_.PlacementArmed == 1) {
            s_.PlacementArmed = 0;
            emit placementDisarmed();
            return;
        }
        emit insertItemsEnabled(!s_.creatures.isEmpty());
        // The pop-up's command has run by the time this returns, so it still sees the selection
        // from before this release.
        emit popupRequested();
    }
    const int16_t before = s_.SelectedCreature;
    // Any release, left or right, reselects: k is 0 on empty ground, which clears the selection.
    const int k = creatureAt(s_.LastMouseX, s_.LastMouseY, 10);
    s_.SelectedCreature = static_cast<int16_t>(k);
    // Drawn again whole, so that a ring left on the one selected before goes.
    // A run with graphics off leaves its picture alone.
    if ((k != 0 || before != 0) && (s_.isPaused() || s_.GraphicsOn == 1)) redraw();
    if (k != 0) {
        emit dnaItemsEnabled(true);
        return;
    }
    // A right release on empty ground leaves the DNA items as they were; a left one disables them.
    if (button == Button::Left) emit dnaItemsEnabled(false);
}

void ArenaInteraction::doubleClick() {
    if (s_.PlacementArmed == 1) return;
    // Objects are tried before creatures, with a wider reach (18 against 8); with neither, the
    // info window is asked for.
    if (const int k = objectAt(s_.LastMouseX, s_.LastMouseY, 18)) {
        emit objectDialogRequested(k);
        return;
    }
    if (const int k = creatureAt(s_.LastMouseX, s_.LastMouseY, 8)) {
        emit creatureWindowRequested(k);
        return;
    }
    emit infoWindowRequested();
}

bool ArenaInteraction::elimina() {
    // An object under the point is removed; only when there is none is a creature tried, and that
    // one is given zero energy rather than being removed.
    if (const int k = objectAt(s_.LastMouseX, s_.LastMouseY, 14)) {
        s_.OggettiCollection.Remove(k);
    } else if (const int c = creatureAt(s_.LastMouseX, s_.LastMouseY, 7)) {
        s_.creatures.at(c).setEnergia(0);
    } else {
        return false;
    }
    redraw();
    return true;
}

bool ArenaInteraction::withCreatureAtPoint(const std::function<void()>& command) {
    const int k = creatureAt(s_.LastMouseX, s_.LastMouseY, 10);
    if (k == 0) return false;
    // The selection is set only while command runs and is 0 afterwards, whatever it was before.
    s_.SelectedCreature = static_cast<int16_t>(k);
    command();
    s_.SelectedCreature = 0;
    return true;
}

void ArenaInteraction::redraw() {
    drawWorld(s_, s_.arena);
    emit surfaceChanged();
}

}  // namespace zo
