#pragma once

#include "plugins/objects/common/ServingObject.h"

namespace talbrino_cibo {

inline constexpr int32_t kId = 10922;

// Food: three 20 x 19 pictures, whole, partly and mostly eaten.
const std::vector<zo::Picture>& pictures();
const zo::serving::Traits& traits();

// The library's one class.
class ZoExt : public zo::serving::ServingObject {
  public:
    ZoExt() : ServingObject(traits()) {}
};

}  // namespace talbrino_cibo
