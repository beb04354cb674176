#pragma once

#include "plugins/objects/common/ServingObject.h"

namespace talbrino_veleno {

inline constexpr int32_t kId = 23763;

// Poison: one 20 x 18 picture, shown always.
const std::vector<zo::Picture>& pictures();
const zo::serving::Traits& traits();

// The library's one class.
class ZoExt : public zo::serving::ServingObject {
  public:
    ZoExt() : ServingObject(traits()) {}
};

}  // namespace talbrino_veleno
