#pragma once

#include "DarwinCross.h"
#include "Incrocio.h"
#include "plugins/laws/common/ModelLaw.h"
#include "zo/SettingsTable.h"

namespace talbrino_incrocio {

// The library's one class. Its dialog belongs to the library, not to the
// instance, and works on the library's settings.
class ZoExt : public zo::law::ModelLaw<Incrocio>, public zo::SettingsTable {
  public:
    ZoExt();
    ~ZoExt() override;

    QString Nome() const override { return kName; }
    void Esegui(NomletCollection& Nomlet, SensiCollection& Sensi) override;
    void Proprietà() override;

    // The library's dialog while it is loaded.
    static DarwinCross* dialog();
    static QString helpFile();

  protected:
    // The library's, shared by every instance.
    std::vector<zo::WholeSetting> settingsTable() override;
};

}  // namespace talbrino_incrocio
