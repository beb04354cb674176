#include "VistaExt.h"

#include <QPointer>

#include "PluginHelp.h"
#include "zo/Failure.h"

namespace talbrino_vista {

namespace {
const char anchor = 0;  // an address inside this library, to find its folder

QPointer<VistaDialog>& libraryDialog() {
    static QPointer<VistaDialog> d;
    return d;
}
}  // namespace

ZoExt::ZoExt() : ModelSense(kDllName) {}
ZoExt::~ZoExt() = default;

VistaDialog* ZoExt::dialog() {
    return libraryDialog().data();
}

QString ZoExt::helpFile() {
    return zo::frame::helpFileOf(&anchor, kDllName);
}

void ZoExt::Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection& Oggetti,
                   std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) {
    if (!Name) throw zo::Failure("vision without a creature");
    model_.Esegui(Switch, Nomlet, Oggetti, *Name, Risultato);
}

void ZoExt::proprietà(NomletCollection&, OggettiCollection&) {
    QPointer<VistaDialog>& d = libraryDialog();
    if (!d) d = new VistaDialog(librarySettings(), helpFile());
    d->present();
}

}  // namespace talbrino_vista
