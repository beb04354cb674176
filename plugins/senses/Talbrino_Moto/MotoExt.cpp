/*
 * Connects the locomotion model to the host. Single cells and runs of cells go to the model,
 * Promesse reports what a run may do, and proprietà opens the dialog whose events write the
 * model's speed and maximum step.
 */
#include "MotoExt.h"

#include "pluginframe/PluginHelp.h"
#include "zo/Failure.h"

namespace talbrino_moto {

ZoExt::ZoExt() : ModelSense(kDllName) {}
ZoExt::~ZoExt() = default;

QString ZoExt::helpFile() {
    return zo::frame::ownHelpFile(kDllName);
}

void ZoExt::Esegui(int16_t& Switch, NomletCollection&, OggettiCollection&,
                   std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) {
    // A missing creature fails the call before the model reads any step.
    if (!Name) throw zo::Failure("locomotion without a creature");
    model_.Esegui(Switch, *Name, Risultato);
}

// Pushes only the creature's own steps; inactive cells push nothing.
uint32_t ZoExt::Promesse() const {
    uint32_t p = kLasciaInattive | kLeggePassi | kScrivePassi;
    // Worked out on each call: cannotFail depends on the current speed and maximum step, so a
    // setting changed from the dialog can take the promise away.
    if (model_.cannotFail()) p |= kNonFallisce;
    return p;
}

void ZoExt::EseguiCelle(CelleSensoRapide& c) {
    model_.EseguiCelle(c.Switch, c.Risultato, c.Count, c.Creatura);
}

void ZoExt::proprietà(NomletCollection&, OggettiCollection&) {
    MotoDialog* d = ciao.load([this] {
        auto* made = new MotoDialog(helpFile());
        // The dialog is the context of both connections, so they end when the dialog is destroyed.
        QObject::connect(made, &MotoDialog::Maxspeed, made,
                         [this](int16_t v) { model_.speed = v; });
        QObject::connect(made, &MotoDialog::velocita, made,
                         [this](int16_t v) { model_.maxStep = v; });
        return made;
    });
    d->setWindowTitle(model_.nome);
    d->present();
    d->passa(model_.speed, model_.maxStep);
}

std::vector<zo::WholeSetting> ZoExt::settingsTable() {
    return {{QStringLiteral("Velocità"), 0, 50, [this] { return int{model_.speed}; },
             [this](int v) { model_.speed = static_cast<int16_t>(v); }},
            {QStringLiteral("Massima"), 0, 100, [this] { return int{model_.maxStep}; },
             [this](int v) { model_.maxStep = static_cast<int16_t>(v); }}};
}

}  // namespace talbrino_moto
