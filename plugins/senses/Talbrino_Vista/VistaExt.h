#pragma once

#include "PlainSense.h"
#include "Vista.h"
#include "VistaDialog.h"

namespace talbrino_vista {

// The library's one class. Its dialog belongs to the library and works on the
// library's fields of view.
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

    Vista& model() { return model_; }
    // The library's dialog while it is loaded.
    static VistaDialog* dialog();
    static QString helpFile();

  private:
    Vista model_;
};

}  // namespace talbrino_vista
