/*
 * Hands the host's detector calls to the static Radar, whose single position table is shared by
 * every instance of the library.
 */
#include "RadarExt.h"

#include "zo/Failure.h"

namespace talbrino_radar {

void ZoExt::Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection&,
                   std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) {
    // A missing creature fails the call before the shared table can be refreshed.
    if (!Name) throw zo::Failure("detector without a creature");
    Radar::Esegui(Switch, Nomlet, *Name, Risultato);
}

// Reads where the creatures are, and their names; writes nothing.
uint32_t ZoExt::Promesse() const {
    return kNonFallisce | kLeggeCreature;
}

void ZoExt::EseguiCelle(CelleSensoRapide& c) {
    Radar::EseguiCelle(c.Switch, c.Risultato, c.Count, c.Nomlet, c.Creatura, c.Nome, c.Xpos,
                       c.Ypos);
}

}  // namespace talbrino_radar
