/*
 * Checks that a PluginCatalogue built on a prepared program folder does four things during
 * discover. It fills the sense, law and object collections. It records the library each entry came
 * from. It reports each library it cannot use, through the callback, the returned list and
 * failures(). create is then expected to build a new instance only for a library discover
 * accepted, matching the name without regard to case. The last test copies a library under an
 * upper-case suffix into a temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "app/host/PluginCatalogue.h"

using zo::PluginCatalogue;
using zo::PluginKind;

namespace {
// The prepared folder comes from a preprocessor macro; every test here but the last discovers from
// it.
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
    // Lookup by name ignores case, so "senso due" finds the entry named "Senso Due".
    EXPECT_EQ(sensi.Item(QStringLiteral("senso due")), sensi.Item(2));
    // libraryOf keeps the case of the file on disk; slot 3 lies past the two senses and gives an
    // empty string.
    EXPECT_EQ(cat.libraryOf(PluginKind::Sense, 1), QStringLiteral("a_uno"));
    EXPECT_EQ(cat.libraryOf(PluginKind::Sense, 2), QStringLiteral("C_Due"));
    EXPECT_EQ(cat.libraryOf(PluginKind::Sense, 3), QString());

    // The class that is missing, the name taken in other case, the library of another kind.
    EXPECT_EQ(reported,
              (QStringList{QStringLiteral("Impossibile caricare la macchina:  B_Rotto"),
                           QStringLiteral("Impossibile caricare la macchina:  D_Doppio"),
                           QStringLiteral("Impossibile caricare la macchina:  E_Oggetto")}));
    // The returned list holds the same three failures the callback saw.
    EXPECT_EQ(failures.size(), 3u);
    ASSERT_EQ(cat.failures().size(), 3u);  // kept for the list of available plug-ins
    EXPECT_EQ(cat.failures()[0].libraryName, QStringLiteral("B_Rotto"));
    // Only presence of a reason is checked, not its wording.
    EXPECT_FALSE(cat.failures()[0].reason.isEmpty());

    ASSERT_EQ(leggi.Count(), 1);
    EXPECT_EQ(leggi.Item(1)->Nome(), QStringLiteral("Legge di prova"));
    // A missing folder gives an empty collection, not a failure.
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
    // create never hands out the instance that discover put in the collection.
    EXPECT_NE(a.sense, b.sense);  // a new instance every time
    EXPECT_NE(a.sense, sensi.Item(1));
    EXPECT_EQ(a.sense->Nome(), QStringLiteral("Senso Uno"));
    EXPECT_TRUE(cat.create(PluginKind::Law, QStringLiteral("Legge")).law);

    // Refused in turn: a library that failed discovery, a duplicate name, a path leaving the
    // folder, an empty name and a law library asked for as a sense.
    for (const char* refused : {"B_Rotto", "D_Doppio", "../Cognitive DLL/a_uno", "", "Legge"})
        EXPECT_TRUE(cat.create(PluginKind::Sense, QString::fromUtf8(refused)).isNull()) << refused;
}

TEST(PluginCatalogue, ALibraryWhoseSuffixIsUpperCaseLoads) {
    QTemporaryDir program;
    const QString senses = QDir(program.path()).filePath(PluginCatalogue::kSensesFolder);
    ASSERT_TRUE(QDir().mkpath(senses));
    const QString original =
        QDir(kProgram).filePath(PluginCatalogue::kSensesFolder + QStringLiteral("/C_Due.so"));
    // The copy keeps the contents of C_Due but carries the suffix in upper case.
    ASSERT_TRUE(QFile::copy(original, QDir(senses).filePath(QStringLiteral("C_Due.SO"))));
    PluginCatalogue cat(program.path());
    SensiCollection sensi;
    LeggiCollection leggi;
    OggettiCollection oggetti;
    const auto failures = cat.discover(sensi, leggi, oggetti);
    // The message after << is built only when the check fails, so front() is never reached on an
    // empty list.
    EXPECT_TRUE(failures.empty()) << failures.front().reason.toStdString();
    ASSERT_EQ(sensi.Count(), 1);
    EXPECT_EQ(sensi.Item(1)->Nome(), QStringLiteral("Senso Due"));
    EXPECT_TRUE(cat.create(PluginKind::Sense, QStringLiteral("C_Due")).sense);
}
