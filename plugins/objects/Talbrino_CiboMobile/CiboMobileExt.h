#pragma once

#include "CiboMobile.h"
#include "plugins/objects/common/MovingObject.h"

namespace talbrino_cibomobile {

// The library's one class.
class ZoExt : public zo::mover::MovingObject<CiboMobile> {
  public:
    ZoExt() : MovingObject(traits()) {}
};

}  // namespace talbrino_cibomobile
