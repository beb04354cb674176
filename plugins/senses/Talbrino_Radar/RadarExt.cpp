#include "RadarExt.h"

#include "zo/Failure.h"

namespace talbrino_radar {

void ZoExt::Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection&,
                   std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) {
    if (!Name) throw zo::Failure("detector without a creature");
    Radar::Esegui(Switch, Nomlet, *Name, Risultato);
}

}  // namespace talbrino_radar
