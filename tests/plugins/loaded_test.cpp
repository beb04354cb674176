/*
 * Checks the built plug-in libraries by loading each one from its folder under the program
 * directory through ComponentRuntime, giving the folder, the library name, an extension file name
 * and the kind. The first test compares each loaded instance against a fixed table: its names, an
 * object's identity and picture size, and one saved setting. The second test opens each library's
 * property dialog, first in Italian and then in English, clicks its help button, and checks which
 * help file the scripted dialogs were asked to show. The third test checks that every shared
 * library has both help texts and that the folders hold exactly the libraries the build lists.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>
#include <algorithm>
#include <vector>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "app/host/ComponentRuntime.h"
#include "tests/support/Globals.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"
#include "zo/InterfaceLanguage.h"

using zo::ComponentRuntime;
using zo::PluginKind;

// The thirteen libraries as the program finds them in its plug-in folders,
// each with its help text beside it: names, object identities and picture
// sizes, and a setting as the library saves it.
TEST(BuiltPlugins, LoadFromTheirFoldersWithTheirHelpBeside) {
    // The program folder comes from the ZO_PROGRAM_DIR build definition, and each case's folder
    // name is joined onto it.
    const QDir program(QStringLiteral(ZO_PROGRAM_DIR));
    struct Case {
        const char* folder;
        const char* library;
        PluginKind kind;
        QString name;
        int32_t id;     // objects
        QSize picture;  // objects
        int savedAt;    // 0: no setting checked
        // After the instance saves, the entry at index savedAt of the state array is compared with
        // this value, for example int16 11 at index 1 for Talbrino_Moto, and each object's name at
        // 5.
        VARIANT saved;
    } cases[] = {
        {"Cognitive DLL",
         "Talbrino_Moto",
         PluginKind::Sense,
         "Talbrino Locomozione 1.0",
         0,
         {},
         1,
         VARIANT(int16_t{11})},
        {"Cognitive DLL", "Talbrino_Raggio", PluginKind::Sense, "Talbrino Laser 1.0", 0, {}, 0, {}},
        {"Cognitive DLL",
         "Talbrino_Bussola2D",
         PluginKind::Sense,
         "Talbrino Bussola-2D 1.0",
         0,
         {},
         0,
         {}},
        {"Cognitive DLL",
         "Talbrino_Vista",
         PluginKind::Sense,
         "Talbrino Visiva-Input 1.0",
         0,
         {},
         0,
         {}},
        {"Cognitive DLL",
         "Talbrino_Radar",
         PluginKind::Sense,
         "Talbrino Creature Detect 1.0",
         0,
         {},
         0,
         {}},
        {"Cognitive DLL",
         "Talbrino_Ritmo",
         PluginKind::Sense,
         "Talbrino Timer Generator 1.0",
         0,
         {},
         1,
         VARIANT(QStringLiteral("Talbrino Timer Generator 1.0"))},
        {"Object DLL",
         "Talbrino_Cibo",
         PluginKind::Object,
         "Talbrino PizZa Buona 1.0",
         10922,
         {20, 19},
         5,
         VARIANT(QStringLiteral("Talbrino PizZa Buona 1.0"))},
        {"Object DLL",
         "Talbrino_Veleno",
         PluginKind::Object,
         "Talbrino PizZa Cattiva 1.0",
         23763,
         {20, 18},
         5,
         VARIANT(QStringLiteral("Talbrino PizZa Cattiva 1.0"))},
        {"Object DLL",
         "Talbrino_CiboMobile",
         PluginKind::Object,
         "Talbrino PizZa Mobile 1.0",
         32544,
         {19, 19},
         5,
         VARIANT(QStringLiteral("Talbrino PizZa Mobile 1.0"))},
        {"Object DLL",
         "Talbrino_Cacciatore",
         PluginKind::Object,
         "Talbrino Predatore 1.0",
         91252,
         {17, 17},
         5,
         VARIANT(QStringLiteral("Talbrino Predatore 1.0"))},
        {"Object DLL",
         "Talbrino_Muro",
         PluginKind::Object,
         "Talbrino Muro 1.0",
         26431,
         {23, 23},
         3,
         VARIANT(QStringLiteral("Talbrino Muro 1.0"))},
        {"Rools DLL",
         "Talbrino_Incrocio",
         PluginKind::Law,
         "Talbrino Cross-Over 1.0",
         0,
         {},
         1,
         VARIANT(int16_t{1000})},
        {"Rools DLL",
         "Talbrino_Migliori",
         PluginKind::Law,
         "Talbrino DarwinBest 1.0",
         0,
         {},
         1,
         VARIANT(int16_t{1000})},
    };
    // A single runtime creates every case's instance, one per pass of the loop.
    ComponentRuntime rt;
    for (const auto& c : cases) {
        // Labels every failure in this pass with the library's name, since the expectations below
        // don't name it.
        SCOPED_TRACE(c.library);
        const QString folder = program.filePath(QString::fromUtf8(c.folder));
        const QString library = QString::fromUtf8(c.library);
        // The Italian help text, named as the library plus ".Txt", has to sit in the same folder
        // as the library.
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(library + ".Txt")));
        // The extension file name is the library name plus ".zoext"; the last check of the test
        // pairs a library with a different one.
        auto r = rt.create(folder, library, library + ".zoext", c.kind);
        // A failed load stops the whole test and prints the runtime's error text, so the remaining
        // cases are not tried.
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        StateArray out;
        // Each case saves into a fresh array that has been prepared for saving, so the slot
        // checked below holds only this instance's value.
        out.resetForSave();
        switch (c.kind) {
            case PluginKind::Sense:
                EXPECT_EQ(r.instance.sense->DllName(), library);
                EXPECT_EQ(r.instance.sense->Nome(), c.name);
                // None of the senses in the table is expected to report any images.
                EXPECT_EQ(r.instance.sense->NumImage(), 0);
                r.instance.sense->Gsave(out);
                break;
            case PluginKind::Object: {
                EXPECT_EQ(r.instance.object->DllName(), library);
                EXPECT_EQ(r.instance.object->Name(), c.name);
                EXPECT_EQ(r.instance.object->ID(), c.id);
                const zo::Picture p = r.instance.object->BmpImage().toPicture();
                // A null picture would fail here, before its size is read.
                ASSERT_TRUE(p);
                EXPECT_FALSE(p->isNull());
                EXPECT_EQ(p->size(), c.picture);
                r.instance.object->Gsave(out);
                break;
            }
            case PluginKind::Law:
                EXPECT_EQ(r.instance.law->Nome(), c.name);
                r.instance.law->GSave(out);
                break;
        }
        // Cases with a savedAt of 0 skip this check, for example Talbrino_Raggio.
        if (c.savedAt) {
            EXPECT_EQ(out[c.savedAt], c.saved);
        }
    }
    // Talbrino_Cibo, paired with Talbrino_Veleno's extension file name, must not load.
    EXPECT_EQ(
        rt.create(program.filePath("Object DLL"), "Talbrino_Cibo", "Talbrino_Veleno.ZoExt").ok(),
        false);
}

// A library loaded from its folder: its dialog's help button asks the
// program's viewer for the help text beside the library, the English one
// when English is the interface's language.
TEST(BuiltPlugins, HelpButtonShowsTheTextBesideTheLibraryInTheInterfacesLanguage) {
    // The scripted dialogs stay installed for the whole test: each help request adds one entry to
    // documents, and messages must stay empty until the end.
    ScriptedDialogsInstalled installed;
    const auto& scripted = installed.dialogs;
    const QDir program(QStringLiteral(ZO_PROGRAM_DIR));
    // Every library of the program folder; the creature detector has no window.
    struct Case {
        QString folder, library;
        PluginKind kind;
    };
    std::vector<Case> cases;
    for (const auto& [folder, kind] :
         {std::pair{"Cognitive DLL", PluginKind::Sense},
          std::pair{"Object DLL", PluginKind::Object}, std::pair{"Rools DLL", PluginKind::Law}}) {
        const QDir dir(program.filePath(QString::fromLatin1(folder)));
        // Cases come from the *.so files actually present rather than from a table, so a library
        // added to a folder is tested too.
        for (const QFileInfo& lib : dir.entryInfoList({QStringLiteral("*.so")}, QDir::Files))
            if (lib.completeBaseName() != QLatin1String("Talbrino_Radar"))
                cases.push_back({dir.path(), lib.completeBaseName(), kind});
    }
    // Guards against a missing or misnamed program folder, which would let the loops below pass
    // with nothing checked.
    ASSERT_FALSE(cases.empty());
    ComponentRuntime rt;
    // These empty collections are what a sense's property call takes.
    NomletCollection nomlet;
    OggettiCollection oggetti;
    // Counts the help requests over both languages, so each click must add exactly one document.
    size_t shown = 0;
    // Italian comes first, then English, and every case is loaded again for each language.
    for (const char* language : {"it", "en"}) {
        zo::setInterfaceLanguage(QString::fromLatin1(language));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.library.toStdString() + " " + language);
            const QString& folder = c.folder;
            const QString& library = c.library;
            // For example, Talbrino_Muro expects Talbrino_Muro.Txt in Italian and
            // Talbrino_Muro_en.Txt in English.
            const QString expected = QDir(folder).filePath(
                library + (QLatin1String(language) == QLatin1String("it") ? ".Txt" : "_en.Txt"));
            ASSERT_TRUE(QFileInfo(expected).isFile());
            auto r = rt.create(folder, library, library + ".zoext", c.kind);
            ASSERT_TRUE(r.ok());
            // The windows visible before the property call are recorded, so the dialog is taken to
            // be the one that appears after it.
            QSet<QWidget*> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) before.insert(w);
            if (c.kind == PluginKind::Sense) r.instance.sense->proprietà(nomlet, oggetti);
            if (c.kind == PluginKind::Object) r.instance.object->proprietà();
            if (c.kind == PluginKind::Law) r.instance.law->Proprietà();
            QWidget* dialog = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!before.contains(w) && w->isVisible()) dialog = w;
            ASSERT_NE(dialog, nullptr);
            QPushButton* help = nullptr;
            // The help button is found by its caption, "?" or "Help"; the last match wins.
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("?") || b->text() == QStringLiteral("Help"))
                    help = b;
            ASSERT_NE(help, nullptr);
            help->click();
            ASSERT_EQ(scripted->documents.size(), ++shown);
            // Canonical paths are compared, so separators, relative parts or links in the two
            // paths do not cause a mismatch.
            EXPECT_EQ(QFileInfo(scripted->documents.back()).canonicalFilePath(),
                      QFileInfo(expected).canonicalFilePath());
            // Closing the dialog keeps it from staying visible into the next pass.
            dialog->close();
        }
    }
    // Puts the interface back in Italian for whatever runs next in the same process.
    zo::setInterfaceLanguage(QStringLiteral("it"));
    EXPECT_TRUE(scripted->messages.empty());
}

// Every library, the one without a dialog too, ships its help in both
// languages.
TEST(BuiltPlugins, EveryLibraryHasItsHelpInItalianAndEnglish) {
    const QDir program(QStringLiteral(ZO_PROGRAM_DIR));
    QStringList libraries;
    for (const char* folder : {"Cognitive DLL", "Rools DLL", "Object DLL"}) {
        const QDir dir(program.filePath(QString::fromLatin1(folder)));
        for (const QFileInfo& lib : dir.entryInfoList({QStringLiteral("*.so")}, QDir::Files)) {
            const QString base = lib.completeBaseName();
            // Every base name is collected so the set can be compared with the build's list at the
            // end.
            libraries << base;
            QFile italian(dir.filePath(base + ".Txt"));
            QFile english(dir.filePath(base + "_en.Txt"));
            ASSERT_TRUE(italian.open(QIODevice::ReadOnly)) << base.toStdString();
            ASSERT_TRUE(english.open(QIODevice::ReadOnly)) << base.toStdString();
            // Plain ASCII with the Italian one's title line, CR LF like it.
            const QByteArray text = english.readAll();
            // The English file's first line, including its '\n', must equal the Italian first line
            // that readLine returns with its terminator; with no '\n' at all, left(0) gives an
            // empty array.
            EXPECT_EQ(text.left(text.indexOf('\n') + 1), italian.readLine()) << base.toStdString();
            EXPECT_TRUE(text.contains("\r\n")) << base.toStdString();
            // No byte may have its top bit set.
            EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char ch) { return !(ch & 0x80); }))
                << base.toStdString();
        }
    }
    // The folder holds exactly the libraries the build makes.
    QStringList built = QStringLiteral(ZO_PLUGIN_NAMES).split(u',');
    built.sort();
    libraries.sort();
    // Both lists are sorted first, so their order doesn't matter, but a missing or extra name
    // still fails.
    EXPECT_EQ(libraries, built);
}
