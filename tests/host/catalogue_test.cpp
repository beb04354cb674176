#include <gtest/gtest.h>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "PluginCatalogue.h"

using zo::PluginCatalogue;
using zo::PluginKind;

namespace {
const QString kProgram = QStringLiteral(ZO_TEST_CATALOGUE_DIR);
}

TEST(PluginCatalogue, DiscoversInListingOrderAndReportsFailures) {
    PluginCatalogue cat(kProgram);
    SensiCollection sensi;
    LeggiCollection leggi;
    OggettiCollection oggetti;
    QStringList reported;
    auto failures = cat.discover(sensi, leggi, oggetti, [&](const PluginCatalogue::Failure& f) {
        reported << PluginCatalogue::failureText(f.libraryName);
    });

    ASSERT_EQ(sensi.Count(), 2);
    EXPECT_EQ(sensi.Item(1)->Nome(), QStringLiteral("Senso Uno"));
    EXPECT_EQ(sensi.Item(2)->Nome(), QStringLiteral("Senso Due"));
    EXPECT_EQ(sensi.Item(QStringLiteral("senso due")), sensi.Item(2));
    EXPECT_EQ(cat.libraryOf(PluginKind::Sense, 1), QStringLiteral("a_uno"));
    EXPECT_EQ(cat.libraryOf(PluginKind::Sense, 2), QStringLiteral("C_Due"));
    EXPECT_EQ(cat.libraryOf(PluginKind::Sense, 3), QString());

    // The class that is missing, the name taken in other case, the library of another kind.
    EXPECT_EQ(reported,
              (QStringList{QStringLiteral("Impossibile caricare la macchina:  B_Rotto"),
                           QStringLiteral("Impossibile caricare la macchina:  D_Doppio"),
                           QStringLiteral("Impossibile caricare la macchina:  E_Oggetto")}));
    EXPECT_EQ(failures.size(), 3u);

    ASSERT_EQ(leggi.Count(), 1);
    EXPECT_EQ(leggi.Item(1)->Nome(), QStringLiteral("Legge di prova"));
    EXPECT_EQ(oggetti.Count(), 0);  // no objects folder at all
}

TEST(PluginCatalogue, CreatesOnlyCataloguedLibraries) {
    PluginCatalogue cat(kProgram);
    SensiCollection sensi;
    LeggiCollection leggi;
    OggettiCollection oggetti;
    cat.discover(sensi, leggi, oggetti);

    auto a = cat.create(PluginKind::Sense, QStringLiteral("A_UNO"));
    auto b = cat.create(PluginKind::Sense, QStringLiteral("a_uno"));
    ASSERT_TRUE(a.sense && b.sense);
    EXPECT_NE(a.sense, b.sense);  // a new instance every time
    EXPECT_NE(a.sense, sensi.Item(1));
    EXPECT_EQ(a.sense->Nome(), QStringLiteral("Senso Uno"));
    EXPECT_TRUE(cat.create(PluginKind::Law, QStringLiteral("Legge")).law);

    for (const char* refused : {"B_Rotto", "D_Doppio", "../Cognitive DLL/a_uno", "", "Legge"})
        EXPECT_TRUE(cat.create(PluginKind::Sense, QString::fromUtf8(refused)).isNull()) << refused;
}
