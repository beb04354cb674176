#include "IncrocioExt.h"

#include "DialogHandle.h"
#include "PluginHelp.h"

namespace talbrino_incrocio {

ZoExt::ZoExt() = default;
ZoExt::~ZoExt() = default;

DarwinCross* ZoExt::dialog() {
    return zo::frame::LibraryDialog<DarwinCross>::loaded();
}

QString ZoExt::helpFile() {
    return zo::frame::ownHelpFile(kDllName);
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
    zo::frame::LibraryDialog<DarwinCross>::present(
        [&] { return new DarwinCross(librarySettings(), helpFile()); });
}

}  // namespace talbrino_incrocio
