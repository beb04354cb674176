#pragma once

#include <vector>

#include "ModelObject.h"
#include "Serving.h"
#include "ServingDialog.h"
#include "pluginframe/DialogHandle.h"
#include "zo/SettingsTable.h"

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
class ServingObject : public zo::object::ModelObject<Serving>, public zo::SettingsTable {
  public:
    explicit ServingObject(const Traits& traits);
    ~ServingObject() override;

    int32_t ID() const override { return traits_.id; }
    ::VARIANT BmpImage() const override;
    QString DllName() const override { return traits_.dllName; }
    void proprietà() override;

    ServingDialog* dialog() const { return ciao.loaded(); }
    QString helpFile() const;

  protected:
    std::vector<zo::WholeSetting> settingsTable() override;

  private:
    const Traits& traits_;
    zo::frame::DialogHandle<ServingDialog> ciao;
};

}  // namespace zo::serving
