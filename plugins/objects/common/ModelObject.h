#pragma once

#include <utility>

#include "EstensioniOggetti.h"

namespace zo::object {

// The members an object answers from its model, whatever it does: its name,
// its place, its saved settings; puts of what it decides itself are ignored.
template <typename Model>
class ModelObject : public _EstensioneOggetti {
  public:
    template <typename... Args>
    explicit ModelObject(Args&&... args) : model_(std::forward<Args>(args)...) {}

    QString Name() const override { return model_.name; }
    void setName(const QString& v) override { model_.name = v; }
    void setID(int32_t) override {}
    int16_t MouseX() const override { return model_.mouseX; }
    void setMouseX(int16_t v) override { model_.mouseX = v; }
    int16_t MouseY() const override { return model_.mouseY; }
    void setMouseY(int16_t v) override { model_.mouseY = v; }
    int16_t User() const override { return 0; }
    void setUser(int16_t) override {}
    void setBmpImage(const ::VARIANT&) override {}
    void setDllName(const QString&) override {}
    void Gsave(StateArray& DataOut) override { model_.Gsave(DataOut); }
    void Gload(StateArray& DataIn) override { model_.Gload(DataIn); }
    void Esegui(NomletCollection& Nomlet, OggettiCollection&) override { model_.Esegui(Nomlet); }

    Model& model() { return model_; }

  protected:
    Model model_;
};

}  // namespace zo::object
