#include "EstensioniSensi.h"

#include "EstensioniSensiRapide.h"

// Out of line, so that the interface's type information lives in this library.
_EstensioneSensi::~_EstensioneSensi() = default;
EstensioneSensi::~EstensioneSensi() = default;
_EstensioneSensiRapida::~_EstensioneSensiRapida() = default;
