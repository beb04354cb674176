#pragma once

#include "EstensioniSensiRapide.h"
#include "Radar.h"
#include "plugins/senses/common/PlainSense.h"
#include "zo/SettingsTable.h"

namespace talbrino_radar {

// The library's one class: a detector with a constant name, no settings and
// no dialog.
class ZoExt : public zo::sense::PlainSense,
              public zo::SettingsTable,
              public _EstensioneSensiRapida {
  public:
    ZoExt() : PlainSense(kDllName) {}

    QString Nome() const override { return kName; }
    void setNome(const QString&) override {}
    // Nothing to save: element 0, which is not stored, becomes empty.
    void Gsave(StateArray& DataOut) override { DataOut[0] = VARIANT(); }
    void Gload(StateArray&) override {}
    void Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection& Oggetti,
                std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) override;
    void proprietà(NomletCollection&, OggettiCollection&) override {}
    uint32_t Promesse() const override;
    void EseguiCelle(CelleSensoRapide& Celle) override;

  protected:
    std::vector<zo::WholeSetting> settingsTable() override { return {}; }
};

}  // namespace talbrino_radar
