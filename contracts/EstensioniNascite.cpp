#include "EstensioniNascite.h"

// Out of line, so that the interfaces' type information lives in this library.
_RegistroNascite::~_RegistroNascite() = default;
_EstensioneLeggiNascite::~_EstensioneLeggiNascite() = default;
