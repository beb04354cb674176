#pragma once

#include <cstdint>

#include "pluginframe/PropertyDialog.h"

namespace talbrino_moto {

// The locomotion's property dialog: "Velocità" and "Massima". Dragging a
// slider raises the dialog's own event with the new value.
class MotoDialog : public zo::frame::PropertyDialog {
    Q_OBJECT

  public:
    explicit MotoDialog(const QString& helpFile, QWidget* parent = nullptr);

    // Shows the settings; raises no event.
    void passa(int16_t speed, int16_t maxStep);

    ZoSlide* velocitaSlider() const { return slider(0); }
    ZoSlide* massimaSlider() const { return slider(1); }

  signals:
    void Maxspeed(int16_t speed);    // "Velocità" moved
    void velocita(int16_t maxStep);  // "Massima" moved
};

}  // namespace talbrino_moto
