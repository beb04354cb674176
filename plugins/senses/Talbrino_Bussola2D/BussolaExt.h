#pragma once

#include "Bussola.h"
#include "BussolaDialog.h"
#include "EstensioniSensiRapide.h"
#include "pluginframe/DialogHandle.h"
#include "plugins/senses/common/PlainSense.h"
#include "zo/SettingsTable.h"

namespace talbrino_bussola2d {

// The library's one class: the compass and its own dialog.
class ZoExt : public zo::sense::ModelSense<Bussola>,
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

    BussolaDialog* dialog() const { return ciao.loaded(); }
    static QString helpFile();

  protected:
    // "Oggetto": the position of the chosen object among the objects, 0 none.
    std::vector<zo::WholeSetting> settingsTable() override;

  private:
    zo::frame::DialogHandle<BussolaDialog> ciao;
};

}  // namespace talbrino_bussola2d
