/*
 * Wraps the Vista model for the host, passing calls straight to model_; a missing creature throws
 * zo::Failure. proprietà presents the one library dialog over the shared fields of view.
 */
#include "VistaExt.h"

#include "pluginframe/DialogHandle.h"
#include "pluginframe/PluginHelp.h"
#include "zo/Failure.h"

namespace talbrino_vista {

ZoExt::ZoExt() : ModelSense(kDllName) {}
ZoExt::~ZoExt() = default;

VistaDialog* ZoExt::dialog() {
    return zo::frame::LibraryDialog<VistaDialog>::loaded();
}

QString ZoExt::helpFile() {
    return zo::frame::ownHelpFile(kDllName);
}

void ZoExt::Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection& Oggetti,
                   std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) {
    if (!Name) throw zo::Failure("vision without a creature");
    model_.Esegui(Switch, Nomlet, Oggetti, *Name, Risultato);
}

// Reads the objects, and the creatures' names and positions.
uint32_t ZoExt::Promesse() const {
    return kNonFallisce | kLeggeCreature | kLeggeOggetti;
}

void ZoExt::EseguiCelle(CelleSensoRapide& c) {
    model_.EseguiCelle(c.Switch, c.Risultato, c.Count, c.Nomlet, c.Oggetti, c.Creatura, c.Nome,
                       c.Xpos, c.Ypos);
}

void ZoExt::proprietà(NomletCollection&, OggettiCollection&) {
    zo::frame::LibraryDialog<VistaDialog>::present(
        [&] { return new VistaDialog(librarySettings(), helpFile()); });
}

std::vector<zo::WholeSetting> ZoExt::settingsTable() {
    Settings& s = librarySettings();
    // Each setter keeps a reference to its field; the settings are a function-level static, so the
    // references outlive the table. Unlike the laser's table, nothing refreshes an open dialog,
    // whose sliders are set only when it is built.
    auto store = [](int16_t& f) { return [&f](int v) { f = static_cast<int16_t>(v); }; };
    // Campo Y comes before Campo X, the same order as the dialog's sliders.
    return {{QStringLiteral("Campo Y"), 0, 50, [&s] { return int{s.fovY}; }, store(s.fovY)},
            {QStringLiteral("Campo X"), 0, 50, [&s] { return int{s.fovX}; }, store(s.fovX)}};
}

}  // namespace talbrino_vista
