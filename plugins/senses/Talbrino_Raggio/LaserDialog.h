#pragma once

#include "Laser.h"
#include "pluginframe/PropertyDialog.h"

namespace talbrino_raggio {

// The library's one laser dialog, a view over the library's settings:
// "Assorbita" and "Persa". It shows the settings whenever it is painted and
// dragging a slider writes the setting. Ok only hides it.
class LaserDialog : public zo::frame::PropertyDialog {
    Q_OBJECT

  public:
    LaserDialog(Settings& settings, const QString& helpFile, QWidget* parent = nullptr);

    // Shows the library's settings; raises no event.
    void showSettings();

    ZoSlide* assorbita() const { return slider(0); }
    ZoSlide* persa() const { return slider(1); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Settings& s_;
};

}  // namespace talbrino_raggio
