#pragma once

#include "Cacciatore.h"
#include "plugins/objects/common/MovingObject.h"

namespace talbrino_cacciatore {

// The library's one class.
class ZoExt : public zo::mover::MovingObject<Cacciatore> {
  public:
    ZoExt() : MovingObject(traits()) {}
};

}  // namespace talbrino_cacciatore
