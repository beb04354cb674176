#pragma once

#include "Muro.h"
#include "pluginframe/PropertyDialog.h"
#include "plugins/objects/common/ModelObject.h"
#include "zo/SettingsTable.h"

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
class ZoExt : public zo::object::ModelObject<Muro>, public zo::SettingsTable {
  public:
    ZoExt();
    ~ZoExt() override;

    int32_t ID() const override { return kId; }
    ::VARIANT BmpImage() const override { return ::VARIANT(picture()); }
    QString DllName() const override { return kDllName; }
    void proprietà() override;

    // The library's dialog while it is loaded.
    static MuroDialog* dialog();
    static QString helpFile();

  protected:
    // Its dialog shows no setting.
    std::vector<zo::WholeSetting> settingsTable() override { return {}; }
};

}  // namespace talbrino_muro
