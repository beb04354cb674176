#pragma once

#include <memory>
#include <optional>

#include "creature/NomClass.h"
#include "zo/NearGrid.h"

namespace kit {

// The world of the plug-in tests: the creatures they make count their moves in it.
inline const std::shared_ptr<zo::MoveCount>& worldMoves() {
    static const auto moves = std::make_shared<zo::MoveCount>();
    return moves;
}

// The loop's grid of a collection, found from publish() until reset() or a
// move, as the loop publishes it for a phase of the cycle.
struct Published {
    zo::CreatureGrid grid = [] {
        zo::CreatureGrid g;
        g.readNamesWith(&NomClass::nameInPlace);
        return g;
    }();
    std::optional<zo::CreatureGrid::Scope> scope;
    void publish(const NomletCollection& nomlet) {
        scope.reset();
        scope.emplace(grid, nomlet, *worldMoves());
    }
    void reset() { scope.reset(); }
};

}  // namespace kit
