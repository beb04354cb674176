/*
 * Connects the Migliori model to the law interface and to the library-wide DarwinBest dialog.
 * Running a step forwards it to the model and then refreshes the dialog if one is loaded. The
 * properties call presents that dialog, built over the library's settings and help file.
 */
#include "MiglioriExt.h"

#include "pluginframe/DialogHandle.h"
#include "pluginframe/PluginHelp.h"
#include "plugins/laws/common/DarwinSettings.h"

namespace talbrino_migliori {

ZoExt::ZoExt() {
    // A dialog already loaded when this instance is made is refreshed at once.
    if (DarwinBest* d = dialog()) d->showLaw();
}
ZoExt::~ZoExt() = default;

DarwinBest* ZoExt::dialog() {
    return zo::frame::LibraryDialog<DarwinBest>::loaded();
}

QString ZoExt::helpFile() {
    return zo::frame::ownHelpFile(kDllName);
}

void ZoExt::Esegui(NomletCollection& Nomlet, SensiCollection& Sensi) {
    model_.Esegui(Nomlet, Sensi);
    // This comes after the model's step, so the dialog shows what that step produced.
    if (DarwinBest* d = dialog()) d->showLaw();
}

void ZoExt::Proprietà() {
    zo::frame::LibraryDialog<DarwinBest>::present(
        [&] { return new DarwinBest(librarySettings(), helpFile()); });
}

std::vector<zo::WholeSetting> ZoExt::settingsTable() {
    return zo::darwin::darwinSettings(librarySettings(), QStringLiteral("Abilita Mutazioni RND"));
}

}  // namespace talbrino_migliori
