/*
 * Drives the headless file commands end to end. A ScriptedDialogs object replaces the dialog hook,
 * so every message is recorded and every question is answered from a queued list. A
 * PluginCatalogue fills the state's available collections from the test plug-in folder before
 * programFiles wraps the state, the catalogue and a temporary directory. Each step opens a world
 * with a Kind, then checks the Outcome, the creature and law counts left in the same state, and
 * the messages collected in dialogs. The hook is reset to null at the end of each test.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "Fixtures.h"
#include "app/headless/HeadlessRun.h"
#include "tests/support/ImageTestApp.h"
#include "tests/support/ScriptedDialogs.h"

// The reader and writer behind a run without a window.
using namespace filetest;
using Outcome = zo::headless::WorldFiles::Outcome;
using Kind = zo::headless::WorldFiles::Kind;

// One state is carried through every step: load, save round trip, universe read, missing file,
// stopped read and cancelled example. Each count checked depends on the step before it.
TEST(ProgramFiles, OpenSaveAndTheirOutcomes) {
    QTemporaryDir dir;
    auto dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::setDialogs(dialogs);
    zo::SimulationState state;
    zo::PluginCatalogue catalogue(QStringLiteral(ZO_TEST_FILES_DIR));
    catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili, state.OggettiDisponibili);
    // The temporary directory serves as the program's folder, so examplePath results at the end
    // are built under it.
    auto files = zo::headless::programFiles(state, catalogue, dir.path());

    const QString world = dir.filePath(QStringLiteral("mondo.zos"));
    writeFile(world, lines(filetest::world()));
    // ASSERT rather than EXPECT, because every later step counts on the two creatures and two laws
    // loaded here.
    ASSERT_EQ(files->open(world, Kind::Simulation), Outcome::Loaded);
    EXPECT_EQ(state.creatures.count(), 2);
    EXPECT_EQ(state.LeggiCollection.Count(), 2);
    EXPECT_TRUE(dialogs->messages.empty());

    // Saved and opened again, the world gives the same bytes.
    const QString copy = dir.filePath(QStringLiteral("copia.zos"));
    // Saving to the copy, reopening the copy and then saving over the original compares two
    // program-written files. It checks that save, open and save again is byte stable, not that the
    // hand-written file is reproduced.
    ASSERT_TRUE(files->save(copy));
    ASSERT_EQ(files->open(copy, Kind::Simulation), Outcome::Loaded);
    ASSERT_TRUE(files->save(world));
    EXPECT_EQ(readFile(world), readFile(copy));
    // The file begins with the TT/ tag, the comment, the $$ arena tag and the outer width and
    // height, each padded by spaces and ended by CR LF.
    EXPECT_TRUE(
        readFile(copy).startsWith("TT/\r\nProva con due leggi\r\n$$\r\n 7140 \r\n 6170 \r\n"));
    // Saving into a directory that does not exist returns false; it does not create the directory.
    EXPECT_FALSE(files->save(dir.filePath(QStringLiteral("manca/x.zos"))));

    // A simulation opened as a universe keeps its laws but no creatures: 0 creatures, 2 laws.
    EXPECT_EQ(files->open(copy, Kind::Universe), Outcome::Loaded);
    EXPECT_EQ(state.creatures.count(), 0);
    EXPECT_EQ(state.LeggiCollection.Count(), 2);

    EXPECT_EQ(files->open(dir.filePath(QStringLiteral("nessuno.zos")), Kind::Simulation),
              Outcome::NotOpened);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.startsWith(
        QStringLiteral("Non è stato possibile aprire il file ")));
    // Cleared so the next size check counts only the stopped read's message.
    dialogs->messages.clear();

    // A stopped read says where and why.
    QStringList items = filetest::world();
    // lineOf gives a 1-based line, hence the minus one. Bruno's name becomes Anna, a repeated
    // name, so the read stops after the first creature.
    items[lineOf(items, QStringLiteral("Bruno")) - 1] = QStringLiteral("Anna");
    writeFile(world, lines(items));
    EXPECT_EQ(files->open(world, Kind::Simulation), Outcome::Stopped);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Attenzione"));
    EXPECT_EQ(state.creatures.count(), 1);

    // Cancel on a missing library leaves an empty world.
    items = filetest::world();
    items[40] = QStringLiteral("Talbrino_Assente");
    writeFile(world, lines(items));
    // The queued Cancel answers the missing-library question that opening this file raises.
    dialogs->answers = {zo::Answer::Cancel};
    EXPECT_EQ(files->open(world, Kind::Example), Outcome::Cancelled);
    EXPECT_EQ(state.creatures.count(), 0);
    EXPECT_EQ(state.LeggiCollection.Count(), 0);

    // Example index 3 resolves under the Example folder of the directory given above; index 5
    // yields an empty path.
    EXPECT_EQ(files->examplePath(3), dir.filePath(QStringLiteral("Example/Predatori.zos")));
    EXPECT_TRUE(files->examplePath(5).isEmpty());
    // Resetting the hook keeps later tests from writing into this dialogs object.
    zo::setDialogs(nullptr);
}

// As in the workbench: a file that cannot be read, or is no world of the
// kind asked for, leaves the world as it was; Cancel leaves it as "Nuovo
// universo" does.
TEST(ProgramFiles, AFileNotReadLeavesTheWorldAndCancelEmptiesIt) {
    // Same setup as the first test; each test builds its own state, catalogue and dialogs.
    QTemporaryDir dir;
    auto dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::setDialogs(dialogs);
    zo::SimulationState state;
    zo::PluginCatalogue catalogue(QStringLiteral(ZO_TEST_FILES_DIR));
    catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili, state.OggettiDisponibili);
    auto files = zo::headless::programFiles(state, catalogue, dir.path());
    const QString world = dir.filePath(QStringLiteral("mondo.zos"));
    writeFile(world, lines(filetest::world()));
    const QString universe = dir.filePath(QStringLiteral("mondo.zou"));
    // Items 3 to 11 are the $$ tag and its eight arena values, the form a universe file takes, so
    // this file is valid only as a universe.
    writeFile(universe, lines(filetest::world().mid(2, 9)));

    struct Case {
        const char* what;
        QString path;
        Kind kind;
        Outcome outcome;
    } cases[] = {
        {"no such file", dir.filePath(QStringLiteral("nessuno.zos")), Kind::Simulation,
         Outcome::NotOpened},
        {"a universe as a simulation", universe, Kind::Simulation, Outcome::Stopped},
        {"a universe as an example", universe, Kind::Example, Outcome::Stopped},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Reloading before each case means every failed open is measured against the same freshly
        // loaded world.
        ASSERT_EQ(files->open(world, Kind::Simulation), Outcome::Loaded);
        // Cicli is set to a value a load or clear would change, so a failed open that touched the
        // world would show here.
        state.Cicli = 7;
        dialogs->messages.clear();
        EXPECT_EQ(files->open(k.path, k.kind), k.outcome);
        EXPECT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(state.creatures.count(), 2);
        EXPECT_EQ(state.LeggiCollection.Count(), 2);
        EXPECT_EQ(state.CommentText, QStringLiteral("Prova con due leggi"));
        EXPECT_EQ(state.Cicli, 7);
    }

    QStringList items = filetest::world();
    items[40] = QStringLiteral("Talbrino_Assente");
    writeFile(world, lines(items));
    dialogs->answers = {zo::Answer::Cancel};
    state.Cicli = 7;
    // Cancel in a simulation clears everything: Cicli drops to 0 and the comment becomes a single
    // space, the same as an empty world.
    EXPECT_EQ(files->open(world, Kind::Simulation), Outcome::Cancelled);
    EXPECT_EQ(state.creatures.count(), 0);
    EXPECT_EQ(state.LeggiCollection.Count(), 0);
    EXPECT_EQ(state.Cicli, 0);
    EXPECT_EQ(state.CommentText, QStringLiteral(" "));
    zo::setDialogs(nullptr);
}
