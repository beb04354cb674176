#pragma once

#include <cstdint>

#include "pluginframe/PropertyDialog.h"

namespace zo::mover {

// The dialog of a moving object: its energy slider and "Velocità" (0..6).
// Dragging raises the dialog's own events with the new value.
class MoverDialog : public zo::frame::PropertyDialog {
    Q_OBJECT

  public:
    MoverDialog(const QString& caption, const QString& energyCaption, int16_t energyMax,
                const QString& helpFile, QWidget* parent = nullptr);

    // Shows the settings; raises no event.
    void parametri(int16_t speed, int16_t energy);

    ZoSlide* energySlider() const { return slider(0); }
    ZoSlide* velocitaSlider() const { return slider(1); }

  signals:
    void energia(int16_t value);
    void velocita(uint8_t value);
};

}  // namespace zo::mover
