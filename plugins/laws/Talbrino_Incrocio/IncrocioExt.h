#pragma once

#include "DarwinCross.h"
#include "Incrocio.h"
#include "ModelLaw.h"

namespace talbrino_incrocio {

// The library's one class. Its dialog belongs to the library, not to the
// instance, and works on the library's settings.
class ZoExt : public zo::law::ModelLaw<Incrocio> {
  public:
    ZoExt();
    ~ZoExt() override;

    QString Nome() const override { return kName; }
    void Esegui(NomletCollection& Nomlet, SensiCollection& Sensi) override;
    void Proprietà() override;

    // The library's dialog while it is loaded.
    static DarwinCross* dialog();
    static QString helpFile();
};

}  // namespace talbrino_incrocio
