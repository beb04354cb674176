#include "RaggioExt.h"

#include <QPointer>

#include "PluginHelp.h"
#include "zo/Failure.h"

namespace talbrino_raggio {

namespace {
const char anchor = 0;  // an address inside this library, to find its folder

QPointer<LaserDialog>& libraryDialog() {
    static QPointer<LaserDialog> d;
    return d;
}

// The settings belong to the library: an open dialog shows their new values.
void refreshDialog() {
    if (LaserDialog* d = libraryDialog().data()) d->showSettings();
}
}  // namespace

ZoExt::ZoExt() {
    refreshDialog();
}
ZoExt::~ZoExt() = default;

LaserDialog* ZoExt::dialog() {
    return libraryDialog().data();
}

QString ZoExt::helpFile() {
    return zo::frame::helpFileOf(&anchor, kDllName);
}

void ZoExt::Gsave(StateArray& DataOut) {
    model_.Gsave(DataOut);
}

void ZoExt::Gload(StateArray& DataIn) {
    model_.Gload(DataIn);
    refreshDialog();
}

void ZoExt::Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection&,
                   std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) {
    if (!Name) throw zo::Failure("laser without a creature");
    model_.Esegui(Switch, Nomlet, *Name, Risultato);
}

void ZoExt::proprietà(NomletCollection&, OggettiCollection&) {
    QPointer<LaserDialog>& d = libraryDialog();
    if (!d) d = new LaserDialog(librarySettings(), helpFile());
    d->present();
}

}  // namespace talbrino_raggio
