#pragma once

#include <QPointer>
#include <vector>

#include "EstensioniSensiRapide.h"
#include "Ritmo.h"
#include "pluginframe/PropertyDialog.h"
#include "plugins/senses/common/PlainSense.h"
#include "zo/SettingsTable.h"

namespace talbrino_ritmo {

// The library's one class: the timer. Every opening of its properties makes
// a new dialog titled with the display name, with only "OK" and "Help".
class ZoExt : public zo::sense::ModelSense<Ritmo>,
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

    // The dialog the last opening made, while it is open.
    zo::frame::PropertyDialog* lastDialog() const;
    static QString helpFile();

  protected:
    // Its dialog shows no setting.
    std::vector<zo::WholeSetting> settingsTable() override { return {}; }

  private:
    // The windows it opened; they go with it.
    std::vector<QPointer<zo::frame::PropertyDialog>> dialogs_;
};

}  // namespace talbrino_ritmo
