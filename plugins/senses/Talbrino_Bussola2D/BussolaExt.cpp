#include "BussolaExt.h"

#include "EstensioniOggetti.h"
#include "pluginframe/PluginHelp.h"
#include "zo/CarryOn.h"
#include "zo/Failure.h"

namespace talbrino_bussola2d {

ZoExt::ZoExt() : ModelSense(kDllName) {}
ZoExt::~ZoExt() = default;

QString ZoExt::helpFile() {
    return zo::frame::ownHelpFile(kDllName);
}

void ZoExt::Esegui(int16_t& Switch, NomletCollection&, OggettiCollection& Oggetti,
                   std::shared_ptr<_NomClass>& Name, uint8_t& Risultato) {
    if (!Name) throw zo::Failure("compass without a creature");
    model_.Esegui(Switch, Oggetti, *Name, Risultato);
}

// Reads where the chosen object and the creature are.
uint32_t ZoExt::Promesse() const {
    return kNonFallisce | kLeggeCreature | kLeggeOggetti;
}

void ZoExt::EseguiCelle(CelleSensoRapide& c) {
    model_.EseguiCelle(c.Switch, c.Risultato, c.Count, c.Oggetti, c.Xpos, c.Ypos);
}

void ZoExt::proprietà(NomletCollection&, OggettiCollection& Oggetti) {
    BussolaDialog* d = ciao.load([this] {
        auto* made = new BussolaDialog(helpFile());
        QObject::connect(
            made, &BussolaDialog::selec, made,
            [this](const QString& text, int position) { model_.choose(text, position); });
        return made;
    });
    d->setWindowTitle(model_.nome);
    d->present();
    // Every entry must fit the 8-bit chosen number: the first 255 objects.
    std::vector<BussolaDialog::Entry> entries;
    for (const auto& o : Oggetti) {
        if (static_cast<int>(entries.size()) == Bussola::kMaxChoice) break;
        BussolaDialog::Entry e{o ? o->Name() : QString(), {}};
        if (!o) {
            entries.push_back(std::move(e));  // keeps the later objects' numbers
            continue;
        }
        // An object without a picture is offered by its name.
        zo::carryOn("compass dialog", [&] {
            if (const zo::Picture p = o->BmpImage().toPicture()) e.picture = *p;
        });
        entries.push_back(std::move(e));
    }
    d->fill(entries, model_.chosenName, model_.chosenNumber);
}

std::vector<zo::WholeSetting> ZoExt::settingsTable() {
    return {{QStringLiteral("Oggetto"), 0, Bussola::kMaxChoice,
             [this] { return int{model_.chosenNumber}; },
             [this](int v) {
                 // Chosen by position alone: the name it had is no longer known.
                 model_.chosenName.clear();
                 model_.chosenNumber = static_cast<uint8_t>(v);
                 if (v > 0) lastChosenNumber() = static_cast<int16_t>(v);
             }}};
}

}  // namespace talbrino_bussola2d
