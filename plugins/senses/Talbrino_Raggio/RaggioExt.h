#pragma once

#include "EstensioniSensi.h"
#include "EstensioniSensiRapide.h"
#include "Laser.h"
#include "LaserDialog.h"
#include "zo/SettingsTable.h"

namespace talbrino_raggio {

// The library's one class: the laser with its queue of beam pictures. Its
// dialog belongs to the library and works on the library's settings.
class ZoExt : public _EstensioneSensi, public zo::SettingsTable, public _EstensioneSensiRapida {
  public:
    ZoExt();
    ~ZoExt() override;

    QString DllName() const override { return kDllName; }
    void setDllName(const QString&) override {}
    QString Nome() const override { return model_.nome; }
    void setNome(const QString& v) override { model_.nome = v; }
    void Gsave(StateArray& DataOut) override;
    void Gload(StateArray& DataIn) override;
    void Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection& Oggetti,
                std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) override;
    void proprietà(NomletCollection& Nomlet, OggettiCollection& Oggetti) override;
    uint32_t Promesse() const override;
    void EseguiCelle(CelleSensoRapide& Celle) override;
    int16_t NumImage() const override { return model_.count(); }
    // Any put empties the queue.
    void setNumImage(int16_t) override { model_.clear(); }
    void GetImage(ImageArray& Image) override { model_.GetImage(Image); }

    Laser& model() { return model_; }
    // The library's dialog while it is loaded.
    static LaserDialog* dialog();
    static QString helpFile();

  protected:
    // The library's, shared by every laser.
    std::vector<zo::WholeSetting> settingsTable() override;

  private:
    Laser model_;
};

}  // namespace talbrino_raggio
