#pragma once

#include "EstensioniSensi.h"
#include "zo/Failure.h"
#include "zo/NomClassInterface.h"

// A sense built against the sense contract alone, as plug-ins were before
// the fast interface. It reads and changes what the fast senses change (the
// steps and the energy), so a host that moved its calls past theirs would
// show in the results.
class OldSense : public EstensioneSensi {
  public:
    OldSense() {
        setDllName(QStringLiteral("Vecchio_Senso"));
        setNome(QStringLiteral("Senso vecchio"));
    }
    void Esegui(int16_t& Switch, NomletCollection&, OggettiCollection&,
                std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) override {
        if (!Name) throw zo::Failure("old sense without a creature");
        _NomClass& c = *Name;
        Risultato = static_cast<uint8_t>((Risultato ^ c.Xstep() ^ c.Energia()) & 1);
        if (Risultato == 0) return;
        c.setXstep(static_cast<int16_t>(c.Xstep() + ((Switch & 1) ? 3 : -3)));
        c.setEnergia(static_cast<int16_t>(c.Energia() - 1));
    }
};
