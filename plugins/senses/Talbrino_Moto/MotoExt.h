#pragma once

#include "DialogHandle.h"
#include "EstensioniSensi.h"
#include "Locomozione.h"
#include "MotoDialog.h"

namespace talbrino_moto {

// The library's one class: the locomotion sense and its own dialog.
class ZoExt : public _EstensioneSensi {
  public:
    ZoExt();
    ~ZoExt() override;

    QString DllName() const override { return kDllName; }
    void setDllName(const QString&) override {}
    QString Nome() const override { return model_.nome; }
    void setNome(const QString& v) override { model_.nome = v; }
    void Gsave(StateArray& DataOut) override { model_.Gsave(DataOut); }
    void Gload(StateArray& DataIn) override { model_.Gload(DataIn); }
    void Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection& Oggetti,
                std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) override;
    void proprietà(NomletCollection& Nomlet, OggettiCollection& Oggetti) override;
    int16_t NumImage() const override { return 0; }
    void setNumImage(int16_t) override {}
    void GetImage(ImageArray&) override {}

    Locomozione& model() { return model_; }
    // The dialog while it is loaded.
    MotoDialog* dialog() const { return ciao.loaded(); }
    static QString helpFile();

  private:
    Locomozione model_;
    zo::frame::DialogHandle<MotoDialog> ciao;
};

}  // namespace talbrino_moto
