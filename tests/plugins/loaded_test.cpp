#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>

#include "ComponentRuntime.h"
#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "ScriptedDialogs.h"
#include "zo/Dialogs.h"

using zo::ComponentRuntime;
using zo::PluginKind;

// The libraries as the program finds them in its plug-in folders.
TEST(BuiltPlugins, LoadFromTheirFoldersWithTheirHelpBeside) {
    const QDir program(QStringLiteral(ZO_PROGRAM_DIR));
    struct Case {
        const char* folder;
        const char* library;
        PluginKind kind;
        const char* name;
    } cases[] = {
        {"Cognitive DLL", "Talbrino_Moto", PluginKind::Sense, "Talbrino Locomozione 1.0"},
        {"Object DLL", "Talbrino_Cibo", PluginKind::Object, "Talbrino PizZa Buona 1.0"},
        {"Object DLL", "Talbrino_Veleno", PluginKind::Object, "Talbrino PizZa Cattiva 1.0"},
        {"Rools DLL", "Talbrino_Incrocio", PluginKind::Law, "Talbrino Cross-Over 1.0"},
    };
    ComponentRuntime rt;
    for (const auto& c : cases) {
        const QString folder = program.filePath(QString::fromUtf8(c.folder));
        const QString library = QString::fromUtf8(c.library);
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(library + ".Txt"))) << c.library;
        auto r = rt.create(folder, library, library + ".zoext", c.kind);
        ASSERT_TRUE(r.ok()) << c.library << ": " << r.error.toStdString();
        StateArray out;
        out.resetForSave();
        switch (c.kind) {
            case PluginKind::Sense:
                EXPECT_EQ(r.instance.sense->DllName(), library);
                EXPECT_EQ(r.instance.sense->Nome(), QString::fromUtf8(c.name));
                r.instance.sense->Gsave(out);
                EXPECT_EQ(out[1], VARIANT(int16_t{11}));
                break;
            case PluginKind::Object:
                EXPECT_EQ(r.instance.object->DllName(), library);
                EXPECT_EQ(r.instance.object->Name(), QString::fromUtf8(c.name));
                EXPECT_FALSE(r.instance.object->BmpImage().toPicture()->isNull());
                r.instance.object->Gsave(out);
                EXPECT_EQ(out[5], VARIANT(QString::fromUtf8(c.name)));
                break;
            case PluginKind::Law:
                EXPECT_EQ(r.instance.law->Nome(), QString::fromUtf8(c.name));
                r.instance.law->GSave(out);
                EXPECT_EQ(out[1], VARIANT(int16_t{1000}));
                break;
        }
    }
    EXPECT_EQ(
        rt.create(program.filePath("Object DLL"), "Talbrino_Cibo", "Talbrino_Veleno.ZoExt").ok(),
        false);
}

// A library loaded from its folder: its dialog's help button asks the
// program's viewer for the help text beside the library.
TEST(BuiltPlugins, HelpButtonShowsTheTextBesideTheLibrary) {
    auto scripted = std::make_shared<zo::ScriptedDialogs>();
    zo::setDialogs(scripted);
    const QDir program(QStringLiteral(ZO_PROGRAM_DIR));
    struct Case {
        const char* folder;
        const char* library;
        PluginKind kind;
    } cases[] = {
        {"Cognitive DLL", "Talbrino_Moto", PluginKind::Sense},
        {"Object DLL", "Talbrino_Cibo", PluginKind::Object},
        {"Rools DLL", "Talbrino_Incrocio", PluginKind::Law},
    };
    ComponentRuntime rt;
    NomletCollection nomlet;
    OggettiCollection oggetti;
    for (const auto& c : cases) {
        const QString folder = program.filePath(QString::fromUtf8(c.folder));
        const QString library = QString::fromUtf8(c.library);
        auto r = rt.create(folder, library, library + ".zoext", c.kind);
        ASSERT_TRUE(r.ok()) << c.library;
        const QSet<QWidget*> before(QApplication::topLevelWidgets().begin(),
                                    QApplication::topLevelWidgets().end());
        if (c.kind == PluginKind::Sense) r.instance.sense->proprietà(nomlet, oggetti);
        if (c.kind == PluginKind::Object) r.instance.object->proprietà();
        if (c.kind == PluginKind::Law) r.instance.law->Proprietà();
        QWidget* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible()) dialog = w;
        ASSERT_NE(dialog, nullptr) << c.library;
        QPushButton* help = nullptr;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("?")) help = b;
        ASSERT_NE(help, nullptr) << c.library;
        help->click();
        ASSERT_FALSE(scripted->documents.empty()) << c.library;
        EXPECT_EQ(QFileInfo(scripted->documents.back()).canonicalFilePath(),
                  QFileInfo(QDir(folder).filePath(library + ".Txt")).canonicalFilePath());
        dialog->close();
    }
    EXPECT_EQ(scripted->documents.size(), 3u);
    EXPECT_TRUE(scripted->messages.empty());
    zo::setDialogs(nullptr);
}
