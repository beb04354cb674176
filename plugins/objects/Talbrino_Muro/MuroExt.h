#pragma once

#include "EstensioniOggetti.h"
#include "Muro.h"
#include "PropertyDialog.h"

class QLabel;

namespace talbrino_muro {

// The library's one wall dialog: the wall's picture, "OK" and "Help".
class MuroDialog : public zo::frame::PropertyDialog {
    Q_OBJECT

  public:
    explicit MuroDialog(const QString& helpFile, QWidget* parent = nullptr);
    QLabel* pictureLabel() const { return picture_; }

  private:
    QLabel* picture_;
};

// The library's one class: a wall with no settings.
class ZoExt : public _EstensioneOggetti {
  public:
    ZoExt();
    ~ZoExt() override;

    QString Name() const override { return model_.name; }
    void setName(const QString& v) override { model_.name = v; }
    int32_t ID() const override { return kId; }
    void setID(int32_t) override {}
    int16_t MouseX() const override { return model_.mouseX; }
    void setMouseX(int16_t v) override { model_.mouseX = v; }
    int16_t MouseY() const override { return model_.mouseY; }
    void setMouseY(int16_t v) override { model_.mouseY = v; }
    int16_t User() const override { return 0; }
    void setUser(int16_t) override {}
    ::VARIANT BmpImage() const override { return ::VARIANT(picture()); }
    void setBmpImage(const ::VARIANT&) override {}
    QString DllName() const override { return kDllName; }
    void setDllName(const QString&) override {}
    void Gsave(StateArray& DataOut) override { model_.Gsave(DataOut); }
    void Gload(StateArray& DataIn) override { model_.Gload(DataIn); }
    void proprietà() override;
    void Esegui(NomletCollection& Nomlet, OggettiCollection&) override { model_.Esegui(Nomlet); }

    Muro& model() { return model_; }
    // The library's dialog while it is loaded.
    static MuroDialog* dialog();
    static QString helpFile();

  private:
    Muro model_;
};

}  // namespace talbrino_muro
