#pragma once

#include "DialogHandle.h"
#include "EstensioniOggetti.h"
#include "Mover.h"
#include "MoverDialog.h"

namespace zo::mover {

// What tells the moving objects' libraries apart, besides their step.
struct Traits {
    QString dllName;
    int32_t id;
    QString dialogCaption;
    QString energyCaption;
    int16_t energyMax;
    zo::Picture (*picture)();
};

// The object class of a moving object over its model (a Mover with its own
// Esegui) and its own dialog.
template <typename Model>
class MovingObject : public _EstensioneOggetti {
  public:
    explicit MovingObject(const Traits& traits) : traits_(traits) {}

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
    ::VARIANT BmpImage() const override { return ::VARIANT(traits_.picture()); }
    void setBmpImage(const ::VARIANT&) override {}
    QString DllName() const override { return traits_.dllName; }
    void setDllName(const QString&) override {}
    void Gsave(StateArray& DataOut) override { model_.Gsave(DataOut); }
    void Gload(StateArray& DataIn) override { model_.Gload(DataIn); }
    void Esegui(NomletCollection& Nomlet, OggettiCollection&) override { model_.Esegui(Nomlet); }

    void proprietà() override {
        MoverDialog* d = ciao.load([this] {
            auto* made = new MoverDialog(traits_.dialogCaption, traits_.energyCaption,
                                         traits_.energyMax, helpFile());
            QObject::connect(made, &MoverDialog::energia, made,
                             [this](int16_t v) { model_.energy = v; });
            QObject::connect(made, &MoverDialog::velocita, made,
                             [this](uint8_t v) { model_.speed = v; });
            return made;
        });
        d->setWindowTitle(model_.name);
        d->present();
        d->parametri(model_.speed, model_.energy);
    }

    Model& model() { return model_; }
    MoverDialog* dialog() const { return ciao.loaded(); }
    QString helpFile() const { return helpFileFor(traits_.dllName); }

  private:
    const Traits& traits_;
    Model model_;
    zo::frame::DialogHandle<MoverDialog> ciao;
};

}  // namespace zo::mover
