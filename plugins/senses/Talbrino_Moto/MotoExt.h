/*
 * Declares the locomotion plug-in. It owns one Locomozione through ModelSense, serves single cells
 * through Esegui and runs of cells through EseguiCelle, and keeps its dialog behind a handle.
 */
#pragma once

#include "EstensioniSensiRapide.h"
#include "Locomozione.h"
#include "MotoDialog.h"
#include "pluginframe/DialogHandle.h"
#include "plugins/senses/common/PlainSense.h"
#include "zo/SettingsTable.h"

namespace talbrino_moto {

// The library's one class: the locomotion sense and its own dialog.
class ZoExt : public zo::sense::ModelSense<Locomozione>,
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

    // The dialog while it is loaded.
    MotoDialog* dialog() const { return ciao.loaded(); }
    static QString helpFile();

  protected:
    std::vector<zo::WholeSetting> settingsTable() override;

  private:
    // Holds the dialog that proprietà loads through it; dialog() reads it back only while it is
    // loaded.
    zo::frame::DialogHandle<MotoDialog> ciao;
};

}  // namespace talbrino_moto
