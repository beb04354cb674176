/*
 * Wraps the Ritmo timer for the host, with calls passed straight to model_. Each opening of the
 * properties makes a fresh dialog without sliders, titled with the current display name. The
 * dialogs are held by QPointer, so ones destroyed elsewhere read null.
 */
#include "RitmoExt.h"

#include <QCoreApplication>

#include "pluginframe/PluginHelp.h"
#include "zo/Failure.h"

namespace talbrino_ritmo {

ZoExt::ZoExt() : ModelSense(kDllName) {}

ZoExt::~ZoExt() {
    if (!QCoreApplication::instance()) return;  // the window system is gone, and the windows
    // A dialog already destroyed reads null here, and deleting null does nothing.
    for (const auto& d : dialogs_) delete d.data();
}

zo::frame::PropertyDialog* ZoExt::lastDialog() const {
    // Null also when the newest dialog has since been destroyed.
    return dialogs_.empty() ? nullptr : dialogs_.back().data();
}

QString ZoExt::helpFile() {
    return zo::frame::ownHelpFile(kDllName);
}

void ZoExt::Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection&,
                   std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) {
    if (!Name) throw zo::Failure("timer without a creature");
    model_.Esegui(Switch, Nomlet, *Name, Risultato);
}

// Reads the callers' names and keeps its own clock.
uint32_t ZoExt::Promesse() const {
    return kNonFallisce | kLeggeCreature;
}

void ZoExt::EseguiCelle(CelleSensoRapide& c) {
    model_.EseguiCelle(c.Switch, c.Risultato, c.Count, c.Nomlet, c.Nome);
}

void ZoExt::proprietà(NomletCollection&, OggettiCollection&) {
    auto* d = new zo::frame::PropertyDialog(
        {.caption = model_.nome, .helpFile = helpFile(), .withSliders = false});
    // Destroyed dialogs are dropped before adding, so the list holds no dead pointers.
    std::erase_if(dialogs_, [](const auto& p) { return p.isNull(); });
    dialogs_.emplace_back(d);
    d->present();
}

}  // namespace talbrino_ritmo
