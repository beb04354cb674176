/*
 * Builds the vision dialog: Campo Y is slider 0 and Campo X slider 1.
 */
#include "VistaDialog.h"

namespace talbrino_vista {

VistaDialog::VistaDialog(Settings& settings, const QString& helpFile, QWidget* parent)
    : PropertyDialog({.caption = kDialogCaption, .helpFile = helpFile, .topMost = true}, parent),
      s_(settings) {
    ZoSlide* y = addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Campo Y")), 50);
    ZoSlide* x = addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Campo X")), 50);
    // Values are set before connecting, so these initial writes reach no handler.
    y->setValue(s_.fovY);
    x->setValue(s_.fovX);
    connect(y, &ZoSlide::Change, this, [this, y] { s_.fovY = y->Value(); });
    connect(x, &ZoSlide::Change, this, [this, x] { s_.fovX = x->Value(); });
}

}  // namespace talbrino_vista
