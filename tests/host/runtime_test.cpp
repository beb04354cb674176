/*
 * Checks that ComponentRuntime creates plug-ins from libraries in one test folder. The class name
 * must match without regard to case. When a kind is given, it must match too. Any wrong name,
 * kind, factory, version, interface, missing library or path outside the folder yields a failed
 * result with a null instance and an error text. The static helpers that derive a library name
 * from a file name and a class name from a library name are checked too.
 */
#include <gtest/gtest.h>

#include "EstensioniSensi.h"
#include "app/host/ComponentRuntime.h"

using zo::ComponentRuntime;
using zo::PluginKind;

namespace {
const QString kFolder = QStringLiteral(ZO_TEST_PLUGIN_DIR);
}

TEST(ComponentRuntime, CreatesByClassNameWithoutRegardToCase) {
    ComponentRuntime rt;
    // Three spellings of the class name, differing only in case, all succeed.
    for (const char* cls : {"ProvaSenso.ZoExt", "ProvaSenso.zoext", "provasenso.ZOEXT"}) {
        auto r = rt.create(kFolder, QStringLiteral("ProvaSenso"), QString::fromUtf8(cls),
                           PluginKind::Sense);
        ASSERT_TRUE(r.ok()) << cls << " " << r.error.toStdString();
        EXPECT_EQ(r.kind, PluginKind::Sense);
        EXPECT_EQ(r.instance.sense->Nome(), QStringLiteral("Senso di prova"));
    }
    // Each call makes a new instance.
    auto a = rt.create(kFolder, QStringLiteral("ProvaSenso"), QStringLiteral("ProvaSenso.ZoExt"));
    auto b = rt.create(kFolder, QStringLiteral("ProvaSenso"), QStringLiteral("ProvaSenso.ZoExt"));
    EXPECT_NE(a.instance.sense, b.instance.sense);
}

TEST(ComponentRuntime, RefusesWhatItCannotCreate) {
    ComponentRuntime rt;
    struct Case {
        const char* library;
        const char* className;
        // An empty value asks for no particular kind.
        std::optional<PluginKind> expected;
    } cases[] = {
        {"ProvaSenso", "Altro.ZoExt", PluginKind::Sense},            // another class name
        {"ProvaSenso", "ProvaSenso.ZoExt", PluginKind::Object},      // another kind
        {"SenzaClasse", "SenzaClasse.ZoExt", std::nullopt},          // factory knows no such class
        {"VersioneVecchia", "VersioneVecchia.ZoExt", std::nullopt},  // other contract version
        {"AltraInterfaccia", "AltraInterfaccia.ZoExt", std::nullopt},
        {"NonEsiste", "NonEsiste.ZoExt", std::nullopt},
        {"../host/ProvaSenso", "ProvaSenso.ZoExt", std::nullopt},  // never outside the folder
    };
    // Every case must fail in the same way: not ok, no instance and an error text.
    for (const auto& c : cases) {
        auto r = rt.create(kFolder, QString::fromUtf8(c.library), QString::fromUtf8(c.className),
                           c.expected);
        EXPECT_FALSE(r.ok()) << c.library << " " << c.className;
        EXPECT_TRUE(r.instance.isNull());
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST(ComponentRuntime, LibraryNames) {
    EXPECT_EQ(ComponentRuntime::libraryNameOf(QStringLiteral("Talbrino_Moto.so")),
              QStringLiteral("Talbrino_Moto"));
    // A suffix other than .so gives an empty name, and so does ".so" with nothing before it.
    EXPECT_EQ(ComponentRuntime::libraryNameOf(QStringLiteral("Talbrino_Moto.Txt")), QString());
    EXPECT_EQ(ComponentRuntime::libraryNameOf(QStringLiteral(".so")), QString());
    // The class name is the library name followed by ".ZoExt".
    EXPECT_EQ(ComponentRuntime::className(QStringLiteral("X")), QStringLiteral("X.ZoExt"));
}
