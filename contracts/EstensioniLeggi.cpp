#include "EstensioniLeggi.h"

// Out of line, so that the interface's type information lives in this library.
_EstensioneLeggi::~_EstensioneLeggi() = default;
EstensioneLeggi::~EstensioneLeggi() = default;
