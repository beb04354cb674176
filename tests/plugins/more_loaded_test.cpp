/*
 * Loads nine of the built libraries from their folders under the program directory through
 * ComponentRuntime, each by folder, name, an extension file named after it, and its kind. For each
 * one it checks that the Italian help text is beside it, then the reported library and display
 * names, that a sense reports no images, and an object's identity and picture size. Unlike the
 * larger table, no saved setting is checked here.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ComponentRuntime.h"
#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"

using zo::ComponentRuntime;
using zo::PluginKind;

// The libraries as the program finds them in its plug-in folders, each with
// its help text beside it.
TEST(BuiltPlugins, SensesObjectsAndLawLoadFromTheirFolders) {
    const QDir program(QStringLiteral(ZO_PROGRAM_DIR));
    struct Case {
        const char* folder;
        const char* library;
        PluginKind kind;
        // A plain UTF-8 literal, converted with fromUtf8 when it is compared.
        const char* name;
        // Only objects use the identity and picture fields; the other kinds leave them 0 and
        // empty.
        int32_t id;
        QSize picture;
    } cases[] = {
        {"Cognitive DLL", "Talbrino_Raggio", PluginKind::Sense, "Talbrino Laser 1.0", 0, {}},
        {"Cognitive DLL",
         "Talbrino_Bussola2D",
         PluginKind::Sense,
         "Talbrino Bussola-2D 1.0",
         0,
         {}},
        {"Cognitive DLL", "Talbrino_Vista", PluginKind::Sense, "Talbrino Visiva-Input 1.0", 0, {}},
        {"Cognitive DLL",
         "Talbrino_Radar",
         PluginKind::Sense,
         "Talbrino Creature Detect 1.0",
         0,
         {}},
        {"Cognitive DLL",
         "Talbrino_Ritmo",
         PluginKind::Sense,
         "Talbrino Timer Generator 1.0",
         0,
         {}},
        {"Object DLL",
         "Talbrino_CiboMobile",
         PluginKind::Object,
         "Talbrino PizZa Mobile 1.0",
         32544,
         {19, 19}},
        {"Object DLL",
         "Talbrino_Cacciatore",
         PluginKind::Object,
         "Talbrino Predatore 1.0",
         91252,
         {17, 17}},
        {"Object DLL", "Talbrino_Muro", PluginKind::Object, "Talbrino Muro 1.0", 26431, {23, 23}},
        {"Rools DLL", "Talbrino_Migliori", PluginKind::Law, "Talbrino DarwinBest 1.0", 0, {}},
    };
    // A single runtime creates every case's instance, one per pass of the loop.
    ComponentRuntime rt;
    for (const auto& c : cases) {
        const QString folder = program.filePath(QString::fromUtf8(c.folder));
        const QString library = QString::fromUtf8(c.library);
        // Each message is given the library name directly, because there is no scoped trace.
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(library + ".Txt"))) << c.library;
        auto r = rt.create(folder, library, library + ".zoext", c.kind);
        // A failed load stops the whole test and prints the library and the runtime's error, so
        // the remaining cases are not tried.
        ASSERT_TRUE(r.ok()) << c.library << ": " << r.error.toStdString();
        switch (c.kind) {
            case PluginKind::Sense:
                EXPECT_EQ(r.instance.sense->DllName(), library);
                EXPECT_EQ(r.instance.sense->Nome(), QString::fromUtf8(c.name));
                EXPECT_EQ(r.instance.sense->NumImage(), 0);
                break;
            case PluginKind::Object: {
                EXPECT_EQ(r.instance.object->DllName(), library);
                EXPECT_EQ(r.instance.object->Name(), QString::fromUtf8(c.name));
                EXPECT_EQ(r.instance.object->ID(), c.id);
                const zo::Picture p = r.instance.object->BmpImage().toPicture();
                // A null picture would fail here, before its size is read.
                ASSERT_TRUE(p) << c.library;
                EXPECT_EQ(p->size(), c.picture) << c.library;
                break;
            }
            case PluginKind::Law:
                EXPECT_EQ(r.instance.law->Nome(), QString::fromUtf8(c.name));
                break;
        }
    }
}
