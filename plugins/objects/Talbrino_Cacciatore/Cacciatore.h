#pragma once

#include "plugins/objects/common/Mover.h"

namespace talbrino_cacciatore {

inline const QString kDllName = QStringLiteral("Talbrino_Cacciatore");
inline const QString kDefaultName = QStringLiteral("Talbrino Predatore 1.0");
inline constexpr int32_t kId = 91252;

// The predator: it wanders in a straight line, turns (or stops) every few
// cycles, wraps round at the arena's edges and drains every creature it
// touches.
class Cacciatore : public zo::mover::Mover {
  public:
    static constexpr int kTurnAt = 8;

    // Draws the first direction: up and to the left, -3 to -1 on each axis.
    Cacciatore();

    int16_t dx;
    int16_t dy;
    int16_t turnCounter = 0;

    // Does nothing without creatures.
    void Esegui(const NomletCollection& nomlet);
    // Drains the creatures in reach where the predator stands: through the
    // loop's positions grid when it is published for nomlet, else by a plain
    // scan of every creature.
    void drain(const NomletCollection& nomlet) const;
    void scanDrain(const NomletCollection& nomlet) const;
};

// The single 17 x 17 picture.
zo::Picture picture();
const zo::mover::Traits& traits();

}  // namespace talbrino_cacciatore
