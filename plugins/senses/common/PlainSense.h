#pragma once

#include <QString>

#include "EstensioniSensi.h"

namespace zo::sense {

// The members a sense answers the same way whatever it does: its library
// name (puts ignored) and no pictures to draw.
class PlainSense : public _EstensioneSensi {
  public:
    explicit PlainSense(QString dllName) : dllName_(std::move(dllName)) {}

    QString DllName() const override { return dllName_; }
    void setDllName(const QString&) override {}
    int16_t NumImage() const override { return 0; }
    void setNumImage(int16_t) override {}
    void GetImage(ImageArray&) override {}

  private:
    QString dllName_;
};

// A plain sense whose display name and saved settings are its model's.
template <typename Model>
class ModelSense : public PlainSense {
  public:
    using PlainSense::PlainSense;

    QString Nome() const override { return model_.nome; }
    void setNome(const QString& v) override { model_.nome = v; }
    void Gsave(StateArray& DataOut) override { model_.Gsave(DataOut); }
    void Gload(StateArray& DataIn) override { model_.Gload(DataIn); }

    Model& model() { return model_; }

  protected:
    Model model_;
};

}  // namespace zo::sense
