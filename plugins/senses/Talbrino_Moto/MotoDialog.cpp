/*
 * Builds the two sliders of the locomotion dialog, turns each slider's change into a dialog event,
 * and lets passa show the model's settings on them.
 */
#include "MotoDialog.h"

#include "Locomozione.h"

namespace talbrino_moto {

MotoDialog::MotoDialog(const QString& helpFile, QWidget* parent)
    : PropertyDialog({.caption = kDialogCaption, .helpFile = helpFile}, parent) {
    // Added in this order so that slider 0 is the speed and slider 1 the maximum step, as
    // velocitaSlider and massimaSlider read them.
    ZoSlide* v = addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Velocità")), 50);
    ZoSlide* m = addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Massima")), 100);
    connect(v, &ZoSlide::Change, this, [this, v] { emit Maxspeed(v->Value()); });
    connect(m, &ZoSlide::Change, this, [this, m] { emit velocita(m->Value()); });
}

void MotoDialog::passa(int16_t speed, int16_t maxStep) {
    velocitaSlider()->setValue(speed);
    massimaSlider()->setValue(maxStep);
}

}  // namespace talbrino_moto
