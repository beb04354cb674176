#pragma once

#include <QString>

#include "zo/Export.h"

// The language the program shows its texts in ("it", "en"), set once at
// start-up. Plug-ins read it to pick their help text; Italian until set.
namespace zo {

ZO_SHARED_EXPORT QString interfaceLanguage();
ZO_SHARED_EXPORT void setInterfaceLanguage(const QString& code);

}  // namespace zo
