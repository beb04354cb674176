/*
 * Connects the library's class to the frame. It runs the Incrocio model, keeps the single library
 * dialog's Trascorso indicator current, opens that dialog, and lists the shared settings for the
 * settings table.
 */
#include "IncrocioExt.h"

#include "pluginframe/DialogHandle.h"
#include "pluginframe/PluginHelp.h"
#include "plugins/laws/common/DarwinSettings.h"

namespace talbrino_incrocio {

ZoExt::ZoExt() = default;
ZoExt::~ZoExt() = default;

DarwinCross* ZoExt::dialog() {
    return zo::frame::LibraryDialog<DarwinCross>::loaded();
}

QString ZoExt::helpFile() {
    // Including PluginHelp.h here puts the anchor inside this library, so the path is "<this
    // library's folder>/Talbrino_Incrocio.Txt".
    return zo::frame::ownHelpFile(kDllName);
}

void ZoExt::Esegui(NomletCollection& Nomlet, SensiCollection& Sensi) {
    // The indicator follows every call, also one that fails part-way.
    struct ShowTrascorso {
        // Runs when the guard goes out of scope, so the dialog is updated even when model_.Esegui
        // throws.
        ~ShowTrascorso() {
            if (DarwinCross* d = dialog()) d->showTrascorso(librarySettings().trascorso);
        }
    } show;
    model_.Esegui(Nomlet, Sensi);
}

void ZoExt::Proprietà() {
    // The factory builds the dialog over the library settings, with the help file that sits beside
    // this library.
    zo::frame::LibraryDialog<DarwinCross>::present(
        [&] { return new DarwinCross(librarySettings(), helpFile()); });
}

std::vector<zo::WholeSetting> ZoExt::settingsTable() {
    Settings& s = librarySettings();
    // box(f) returns a setter that stores its int into f as a 16-bit value.
    auto box = [](int16_t& f) { return [&f](int v) { f = static_cast<int16_t>(v); }; };
    return zo::darwin::darwinSettings(
        s, QStringLiteral("Abilita Mutazioni  RND"),
        {{QStringLiteral("CrossPnt"), 0, 100, [&s] { return int{s.crossPnt}; }, box(s.crossPnt)},
         {QStringLiteral("Abilita CrossPoint RND"), 0, 1, [&s] { return int{s.randomCrossPoint}; },
          box(s.randomCrossPoint)}});
}

}  // namespace talbrino_incrocio
