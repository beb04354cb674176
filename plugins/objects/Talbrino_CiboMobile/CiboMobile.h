#pragma once

#include "plugins/objects/common/Mover.h"

namespace talbrino_cibomobile {

inline const QString kDllName = QStringLiteral("Talbrino_CiboMobile");
inline const QString kDefaultName = QStringLiteral("Talbrino PizZa Mobile 1.0");
inline constexpr int32_t kId = 32544;

// Moving food: it never runs out, travels diagonally, bounces off the arena's
// edges and gives its energy to every creature in reach at every cycle.
class CiboMobile : public zo::mover::Mover {
  public:
    CiboMobile() : Mover(kDefaultName, 30) {}

    int16_t dx = 1;  // +1 or -1 on each axis; a restored food starts to the lower right
    int16_t dy = 1;

    // Does nothing without creatures: the first one gives the arena's size.
    void Esegui(const NomletCollection& nomlet);
    // Feeds the creatures in reach where the food stands: through the loop's
    // positions grid when it is published for nomlet, else by a plain scan
    // of every creature.
    void feed(const NomletCollection& nomlet) const;
    void scanFeed(const NomletCollection& nomlet) const;
};

// The single 19 x 19 picture.
zo::Picture picture();
const zo::mover::Traits& traits();

}  // namespace talbrino_cibomobile
