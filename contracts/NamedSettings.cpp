#include "NamedSettings.h"

namespace zo {

// Out of line, so the interface's type information lives in one library and
// every plug-in's instance is recognised as having it.
NamedSettings::~NamedSettings() = default;

}  // namespace zo
