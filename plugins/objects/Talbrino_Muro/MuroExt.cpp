#include "MuroExt.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include "PluginHelp.h"

namespace talbrino_muro {

namespace {
const char anchor = 0;  // an address inside this library, to find its folder

QPointer<MuroDialog>& libraryDialog() {
    static QPointer<MuroDialog> d;
    return d;
}
}  // namespace

MuroDialog::MuroDialog(const QString& helpFile, QWidget* parent)
    : PropertyDialog({.caption = kDialogCaption, .helpFile = helpFile, .withSliders = false},
                     parent) {
    picture_ = new QLabel(this);
    picture_->setPixmap(QPixmap::fromImage(*picture()));
    picture_->setAlignment(Qt::AlignCenter);
    body()->addWidget(picture_);
}

ZoExt::ZoExt() = default;
ZoExt::~ZoExt() = default;

MuroDialog* ZoExt::dialog() {
    return libraryDialog().data();
}

QString ZoExt::helpFile() {
    return zo::frame::helpFileOf(&anchor, kDllName);
}

void ZoExt::proprietà() {
    QPointer<MuroDialog>& d = libraryDialog();
    if (!d) d = new MuroDialog(helpFile());
    d->present();
}

}  // namespace talbrino_muro
