#include "IncrocioExt.h"

#include <QPointer>

#include "PluginHelp.h"

namespace talbrino_incrocio {

namespace {
const char anchor = 0;  // an address inside this library, to find its folder

QPointer<DarwinCross>& libraryDialog() {
    static QPointer<DarwinCross> d;
    return d;
}
}  // namespace

ZoExt::ZoExt() = default;
ZoExt::~ZoExt() = default;

DarwinCross* ZoExt::dialog() {
    return libraryDialog().data();
}

QString ZoExt::helpFile() {
    return zo::frame::helpFileOf(&anchor, kDllName);
}

void ZoExt::Esegui(NomletCollection& Nomlet, SensiCollection& Sensi) {
    // The indicator follows every call, also one that fails part-way.
    struct ShowTrascorso {
        ~ShowTrascorso() {
            if (DarwinCross* d = dialog()) d->showTrascorso(librarySettings().trascorso);
        }
    } show;
    model_.Esegui(Nomlet, Sensi);
}

void ZoExt::Proprietà() {
    QPointer<DarwinCross>& d = libraryDialog();
    if (!d) d = new DarwinCross(librarySettings(), helpFile());
    d->present();
}

}  // namespace talbrino_incrocio
