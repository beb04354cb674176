#include "EstensioniOggetti.h"

// Out of line, so that the interface's type information lives in this library.
_EstensioneOggetti::~_EstensioneOggetti() = default;
EstensioneOggetti::~EstensioneOggetti() = default;
