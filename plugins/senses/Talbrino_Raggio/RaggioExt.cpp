/*
 * Wraps the Laser model for the host: state, shots and images go straight to model_. Whenever the
 * library's settings change here, through construction, loading or the settings table, a loaded
 * dialog is told to show them. proprietà hands LibraryDialog a factory for the one dialog over
 * those settings.
 */
#include "RaggioExt.h"

#include "pluginframe/DialogHandle.h"
#include "pluginframe/PluginHelp.h"
#include "zo/Failure.h"

namespace talbrino_raggio {

namespace {

// The settings belong to the library: an open dialog shows their new values.
void refreshDialog() {
    if (LaserDialog* d = zo::frame::LibraryDialog<LaserDialog>::loaded()) d->showSettings();
}
}  // namespace

ZoExt::ZoExt() {
    // The Laser member has just reset the library's settings to their defaults, so an open dialog
    // must show them.
    refreshDialog();
}
ZoExt::~ZoExt() = default;

LaserDialog* ZoExt::dialog() {
    return zo::frame::LibraryDialog<LaserDialog>::loaded();
}

QString ZoExt::helpFile() {
    return zo::frame::ownHelpFile(kDllName);
}

void ZoExt::Gsave(StateArray& DataOut) {
    model_.Gsave(DataOut);
}

void ZoExt::Gload(StateArray& DataIn) {
    model_.Gload(DataIn);
    // Loading writes the library-wide lost and absorbed, which an open dialog would otherwise show
    // stale until its next paint.
    refreshDialog();
}

void ZoExt::Esegui(int16_t& Switch, NomletCollection& Nomlet, OggettiCollection&,
                   std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) {
    // A missing creature is reported as a failure instead of being dereferenced.
    if (!Name) throw zo::Failure("laser without a creature");
    model_.Esegui(Switch, Nomlet, *Name, Risultato);
}

// Shoots only from active cells; takes and gives energy, and reads where
// the creatures are and who they are.
uint32_t ZoExt::Promesse() const {
    return kLasciaInattive | kNonFallisce | kLeggeEnergie | kScriveEnergie | kLeggeCreature;
}

void ZoExt::EseguiCelle(CelleSensoRapide& c) {
    model_.EseguiCelle(c.Switch, c.Risultato, c.Count, c.Nomlet, c.Creatura, c.Nome, c.Xpos,
                       c.Ypos);
}

void ZoExt::proprietà(NomletCollection&, OggettiCollection&) {
    zo::frame::LibraryDialog<LaserDialog>::present(
        [&] { return new LaserDialog(librarySettings(), helpFile()); });
}

std::vector<zo::WholeSetting> ZoExt::settingsTable() {
    Settings& s = librarySettings();
    // Makes one setter per field; each writes the narrowed value and then refreshes the dialog, so
    // table edits show at once.
    auto store = [](int16_t& field) {
        return [&field](int v) {
            field = static_cast<int16_t>(v);
            refreshDialog();
        };
    };
    return {
        {QStringLiteral("Assorbita"), 0, 500, [&s] { return int{s.absorbed}; }, store(s.absorbed)},
        {QStringLiteral("Persa"), 0, 500, [&s] { return int{s.lost}; }, store(s.lost)}};
}

}  // namespace talbrino_raggio
