/*
 * Builds the library's laser dialog over the shared Settings. Slider 0 is Assorbita and slider 1
 * is Persa, as assorbita() and persa() find them, and each Change writes its own setting. Every
 * paint copies the settings back onto the sliders, so values changed elsewhere show the next time
 * it is painted.
 */
#include "LaserDialog.h"

namespace talbrino_raggio {

LaserDialog::LaserDialog(Settings& settings, const QString& helpFile, QWidget* parent)
    : PropertyDialog({.caption = kDialogCaption,
                      .helpFile = helpFile,
                      .topMost = true,
                      .ok = zo::frame::OkAction::HideOnly},
                     parent),
      s_(settings) {
    ZoSlide* a = addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Assorbita")), 500);
    ZoSlide* p = addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Persa")), 500);
    connect(a, &ZoSlide::Change, this, [this, a] { s_.absorbed = a->Value(); });
    connect(p, &ZoSlide::Change, this, [this, p] { s_.lost = p->Value(); });
    showSettings();
}

void LaserDialog::showSettings() {
    // Each slider is written only when it differs from its setting, so a repaint leaves matching
    // sliders alone.
    if (assorbita()->Value() != s_.absorbed) assorbita()->setValue(s_.absorbed);
    if (persa()->Value() != s_.lost) persa()->setValue(s_.lost);
}

void LaserDialog::paintEvent(QPaintEvent* event) {
    showSettings();
    PropertyDialog::paintEvent(event);
}

}  // namespace talbrino_raggio
