#pragma once

#include <vector>

#include "DialogHandle.h"
#include "EstensioniOggetti.h"
#include "Serving.h"
#include "ServingDialog.h"

namespace zo::serving {

// What tells the food's and the poison's libraries apart.
struct Traits {
    Kind kind;
    QString dllName;
    int32_t id;
    QString defaultName;
    QString dialogCaption;
    QString energyCaption;
    // The library's pictures, by the serving's picture number.
    const std::vector<zo::Picture>& (*pictures)();
};

// The object class of both libraries over one serving and its own dialog.
class ServingObject : public _EstensioneOggetti {
  public:
    explicit ServingObject(const Traits& traits);
    ~ServingObject() override;

    QString Name() const override { return model_.name; }
    void setName(const QString& v) override { model_.name = v; }
    int32_t ID() const override { return traits_.id; }
    void setID(int32_t) override {}
    int16_t MouseX() const override { return model_.mouseX; }
    void setMouseX(int16_t v) override { model_.mouseX = v; }
    int16_t MouseY() const override { return model_.mouseY; }
    void setMouseY(int16_t v) override { model_.mouseY = v; }
    int16_t User() const override { return 0; }
    void setUser(int16_t) override {}
    ::VARIANT BmpImage() const override;
    void setBmpImage(const ::VARIANT&) override {}
    QString DllName() const override { return traits_.dllName; }
    void setDllName(const QString&) override {}
    void Gsave(StateArray& DataOut) override { model_.Gsave(DataOut); }
    void Gload(StateArray& DataIn) override { model_.Gload(DataIn); }
    void proprietà() override;
    void Esegui(NomletCollection& Nomlet, OggettiCollection&) override { model_.Esegui(Nomlet); }

    Serving& model() { return model_; }
    ServingDialog* dialog() const { return ciao.loaded(); }
    QString helpFile() const;

  private:
    const Traits& traits_;
    Serving model_;
    zo::frame::DialogHandle<ServingDialog> ciao;
};

}  // namespace zo::serving
