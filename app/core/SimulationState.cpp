/*
 * Implements the model's edits that spread outward: emptying the world, switching drawing on or
 * off, and resizing the arena, with its new size passed to every creature and law.
 */
#include "SimulationState.h"

#include <algorithm>

namespace zo {

SimulationState::SimulationState(QObject* parent) : QObject(parent) {}
SimulationState::~SimulationState() = default;

void SimulationState::clearsub() {
    arena.clear();
    CommentText = QStringLiteral(" ");
    emit commentReplaced(CommentText);
    OggettiCollection.clear();
    LeggiCollection.clear();
    SensiCollection.clear();
    creatures.clear();
    lineage.clear();
    Cicli = 0;
    // Emitted last, once every collection and the count are empty, so listeners see the whole
    // cleared world.
    emit cleared();
}

void SimulationState::setGraphics(bool on) {
    GraphicsOn = on ? 1 : 0;
    emit graphicsChanged(on);
}

void SimulationState::toggleGraphics() {
    // Any value other than 1, the initial 0 included, turns drawing on.
    setGraphics(GraphicsOn != 1);
}

void SimulationState::resizeArena(int width, int height) {
    // Every copy of the size is a 16-bit value.
    arena.resize(std::min(width, 32767), std::min(height, 32767));
    const auto w = static_cast<int16_t>(arena.width());
    const auto h = static_cast<int16_t>(arena.height());
    for (const auto& c : creatures) {
        c->setArenaX_Ext(w);
        c->setArenaY_Ext(h);
    }
    for (const auto& l : LeggiCollection) {
        l->setArenaExtX(w);
        l->setArenaExtY(h);
    }
}

}  // namespace zo
