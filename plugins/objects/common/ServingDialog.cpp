#include "ServingDialog.h"

namespace zo::serving {

ServingDialog::ServingDialog(const QString& caption, const QString& energyCaption,
                             const QString& helpFile, QWidget* parent)
    : PropertyDialog({.caption = caption, .helpFile = helpFile, .topMost = true}, parent) {
    // Files keep the serving but not the energy of a bite.
    ZoSlide* e = addSlider(energyCaption, 1000, zo::frame::kNotSavedNote);
    ZoSlide* m = addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Morsi")), 200);
    connect(e, &ZoSlide::Change, this, [this, e] { emit energia(e->Value()); });
    // The slider stops at 200, so its value always fits the event's byte.
    connect(m, &ZoSlide::Change, this, [this, m] { emit morsi(static_cast<uint8_t>(m->Value())); });
}

void ServingDialog::parametri(int16_t bitesPerServing, int16_t energy) {
    morsiSlider()->setValue(bitesPerServing);
    energySlider()->setValue(energy);
}

}  // namespace zo::serving
