#pragma once

#include "Bussola.h"
#include "BussolaDialog.h"
#include "DialogHandle.h"
#include "PlainSense.h"

namespace talbrino_bussola2d {

// The library's one class: the compass and its own dialog.
class ZoExt : public zo::sense::PlainSense {
  public:
    ZoExt();
    ~ZoExt() override;

    QString Nome() const override { return model_.nome; }
    void setNome(const QString& v) override { model_.nome = v; }
    void Gsave(StateArray& DataOut) override { model_.Gsave(DataOut); }
    void Gload(StateArray& DataIn) override { model_.Gload(DataIn); }
    void Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection& Oggetti,
                std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) override;
    void proprietà(NomletCollection& Nomlet, OggettiCollection& Oggetti) override;

    Bussola& model() { return model_; }
    BussolaDialog* dialog() const { return ciao.loaded(); }
    static QString helpFile();

  private:
    Bussola model_;
    zo::frame::DialogHandle<BussolaDialog> ciao;
};

}  // namespace talbrino_bussola2d
