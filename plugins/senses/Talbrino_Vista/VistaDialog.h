#pragma once

#include "Vista.h"
#include "pluginframe/PropertyDialog.h"

namespace talbrino_vista {

// The library's one vision dialog, a view over the library's fields of view:
// "Campo Y" and "Campo X", set when it loads; dragging writes the setting.
class VistaDialog : public zo::frame::PropertyDialog {
    Q_OBJECT

  public:
    VistaDialog(Settings& settings, const QString& helpFile, QWidget* parent = nullptr);

    ZoSlide* campoY() const { return slider(0); }
    ZoSlide* campoX() const { return slider(1); }

  private:
    Settings& s_;
};

}  // namespace talbrino_vista
