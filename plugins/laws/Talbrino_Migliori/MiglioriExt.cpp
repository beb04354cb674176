#include "MiglioriExt.h"

#include <QPointer>

#include "PluginHelp.h"

namespace talbrino_migliori {

namespace {
const char anchor = 0;  // an address inside this library, to find its folder

QPointer<DarwinBest>& libraryDialog() {
    static QPointer<DarwinBest> d;
    return d;
}
}  // namespace

ZoExt::ZoExt() {
    if (DarwinBest* d = dialog()) d->showLaw();
}
ZoExt::~ZoExt() = default;

DarwinBest* ZoExt::dialog() {
    return libraryDialog().data();
}

QString ZoExt::helpFile() {
    return zo::frame::helpFileOf(&anchor, kDllName);
}

void ZoExt::Esegui(NomletCollection& Nomlet, SensiCollection& Sensi) {
    model_.Esegui(Nomlet, Sensi);
    if (DarwinBest* d = dialog()) d->showLaw();
}

void ZoExt::Proprietà() {
    QPointer<DarwinBest>& d = libraryDialog();
    if (!d) d = new DarwinBest(librarySettings(), helpFile());
    d->present();
}

}  // namespace talbrino_migliori
