#pragma once

#include "EstensioniSensiRapide.h"
#include "Vista.h"
#include "VistaDialog.h"
#include "plugins/senses/common/PlainSense.h"
#include "zo/SettingsTable.h"

namespace talbrino_vista {

// The library's one class. Its dialog belongs to the library and works on the
// library's fields of view.
class ZoExt : public zo::sense::ModelSense<Vista>,
              public zo::SettingsTable,
              public _EstensioneSensiRapida {
  public:
    ZoExt();
    ~ZoExt() override;

    void Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection& Oggetti,
                std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) override;
    void proprietà(NomletCollection& Nomlet, OggettiCollection& Oggetti) override;
    uint32_t Promesse() const override;
    void EseguiCelle(CelleSensoRapide& Celle) override;

    // The library's dialog while it is loaded.
    static VistaDialog* dialog();
    static QString helpFile();

  protected:
    // The library's, shared by every instance.
    std::vector<zo::WholeSetting> settingsTable() override;
};

}  // namespace talbrino_vista
