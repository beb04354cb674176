/*
 * Gives the wall its library-wide property dialog, which shows only the wall's picture and no
 * sliders. It also provides the instance hooks that find that dialog, name its help file and
 * present it.
 */
#include "MuroExt.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "pluginframe/DialogHandle.h"
#include "pluginframe/PluginHelp.h"

namespace talbrino_muro {

MuroDialog::MuroDialog(const QString& helpFile, QWidget* parent)
    : PropertyDialog({.caption = kDialogCaption, .helpFile = helpFile, .withSliders = false},
                     parent) {
    picture_ = new QLabel(this);
    // picture() returns the same cached image on every call; each new dialog turns it into its own
    // pixmap.
    picture_->setPixmap(QPixmap::fromImage(*picture()));
    picture_->setAlignment(Qt::AlignCenter);
    body()->addWidget(picture_);
}

ZoExt::ZoExt() = default;
ZoExt::~ZoExt() = default;

MuroDialog* ZoExt::dialog() {
    return zo::frame::LibraryDialog<MuroDialog>::loaded();
}

QString ZoExt::helpFile() {
    return zo::frame::ownHelpFile(kDllName);
}

void ZoExt::proprietà() {
    // The dialog is built over the library's own help file, not one given per instance.
    zo::frame::LibraryDialog<MuroDialog>::present([&] { return new MuroDialog(helpFile()); });
}

}  // namespace talbrino_muro
