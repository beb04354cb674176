#pragma once

#include <QPointer>
#include <vector>

#include "PlainSense.h"
#include "PropertyDialog.h"
#include "Ritmo.h"

namespace talbrino_ritmo {

// The library's one class: the timer. Every opening of its properties makes
// a new dialog titled with the display name, with only "OK" and "Help".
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

    Ritmo& model() { return model_; }
    // The dialog the last opening made, while it is open.
    zo::frame::PropertyDialog* lastDialog() const;
    static QString helpFile();

  private:
    Ritmo model_;
    // The windows it opened; they go with it.
    std::vector<QPointer<zo::frame::PropertyDialog>> dialogs_;
};

}  // namespace talbrino_ritmo
