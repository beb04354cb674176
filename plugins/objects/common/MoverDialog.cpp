/*
 * Builds the moving object's dialog from two sliders, energy and then speed, and turns each
 * slider's change into one of the dialog's own events; parametri moves both sliders to the model's
 * values.
 */
#include "MoverDialog.h"

namespace zo::mover {

MoverDialog::MoverDialog(const QString& caption, const QString& energyCaption, int16_t energyMax,
                         const QString& helpFile, QWidget* parent)
    : PropertyDialog({.caption = caption, .helpFile = helpFile, .topMost = true}, parent) {
    // Energy is added first, so it is slider(0) and speed is slider(1), the order energySlider and
    // velocitaSlider rely on.
    ZoSlide* e = addSlider(energyCaption, energyMax);
    ZoSlide* v = addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Velocità")), 6);
    connect(e, &ZoSlide::Change, this, [this, e] { emit energia(e->Value()); });
    // The slider stops at 6, so its value always fits the event's byte.
    connect(v, &ZoSlide::Change, this,
            [this, v] { emit velocita(static_cast<uint8_t>(v->Value())); });
}

void MoverDialog::parametri(int16_t speed, int16_t energy) {
    velocitaSlider()->setValue(speed);
    energySlider()->setValue(energy);
}

}  // namespace zo::mover
