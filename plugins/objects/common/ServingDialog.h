#pragma once

#include <cstdint>

#include "pluginframe/PropertyDialog.h"

namespace zo::serving {

// The dialog of food and poison: the energy slider ("Energia" or
// "AntiEnerg", 0..1000) and "Morsi" (0..200). Dragging raises the dialog's
// own events with the new value.
class ServingDialog : public zo::frame::PropertyDialog {
    Q_OBJECT

  public:
    ServingDialog(const QString& caption, const QString& energyCaption, const QString& helpFile,
                  QWidget* parent = nullptr);

    // Shows the settings; raises no event.
    void parametri(int16_t bitesPerServing, int16_t energy);

    ZoSlide* energySlider() const { return slider(0); }
    ZoSlide* morsiSlider() const { return slider(1); }

  signals:
    void energia(int16_t value);
    void morsi(uint8_t value);
};

}  // namespace zo::serving
