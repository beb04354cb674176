#pragma once

#include "zo/Export.h"
#include "zo/Types.h"

class _NomClass;

// Optional, beside the law contract: a law that makes children can tell the
// host who their parents were. A law without it keeps working; the host then
// records its children without parents.

// The host's record of births, handed to a law just before each Esegui and
// taken back after it.
class ZO_LEGGI_EXPORT _RegistroNascite {
  public:
    virtual ~_RegistroNascite();
    // Figlio has just been made anew (cloned, crossed, mutated, placed).
    // Genitore1 is the parent it takes most from (its picture), Genitore2 the
    // other one of a crossover; either may be null. A parent may be the child
    // itself, as it was before: the host reads the parents first.
    virtual void Nascita(_NomClass& Figlio, _NomClass* Genitore1, _NomClass* Genitore2,
                         bool Mutato) = 0;
};

// Implemented by a law next to _EstensioneLeggi; the host finds it with a
// dynamic_cast. A null record means: report to nobody.
class ZO_LEGGI_EXPORT _EstensioneLeggiNascite {
  public:
    virtual ~_EstensioneLeggiNascite();
    virtual void setRegistroNascite(_RegistroNascite* Registro) = 0;
};
