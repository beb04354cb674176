/*
 * Drives FileCommands over a windowless world and then through a real MainWindow, checking
 * dialogs, captions, the bytes written and what the loop does after each command. The Commands
 * fixture owns the state, a manually driven loop, the run control, a catalogue over the test files
 * folder, a headless arena frame and the commands themselves, and it gives the commands a
 * temporary program folder that has an Example subfolder. Scripted dialogs record each file
 * request in files and each message in messages. They answer the next file dialog from the paths
 * queued by choose(), and give the next queued answer to a question; when no path is queued, the
 * file dialog is cancelled. Window derives from Commands and wires the same objects to the main
 * window's actions.
 */
#include "app/persistence/FileCommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <functional>

#include "Fixtures.h"
#include "app/core/Population.h"
#include "app/persistence/FileReading.h"
#include "app/workbench/FileWiring.h"
#include "app/workbench/MainWindow.h"
#include "creature/NomClass.h"
#include "tests/support/CommandNames.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"

using namespace filetest;
using zo::FileCommands;

namespace {

// The commands over a world without windows; the program folder is a
// temporary one with an Example folder.
class Commands : public ::testing::Test {
  protected:
    // Members are built in declaration order before this body runs, so dir exists before commands
    // takes its path, and state exists before loop, run and frame refer to it. The dialogs are
    // installed first, so any message raised during discovery is recorded. The Example folder lets
    // tests write files at examplePath(n).
    Commands() {
        zo::setDialogs(dialogs);
        catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili,
                           state.OggettiDisponibili);
        frame.setOuterSize(7140, 6170);
        QDir(dir.path()).mkdir(FileCommands::kExampleFolder);
    }
    // Cleared so that no later test reaches this fixture's scripted dialogs after they are gone.
    ~Commands() override { zo::setDialogs(nullptr); }

    QString path(const QString& name) const { return dir.filePath(name); }
    // Writes the items as Latin-1 lines ended by CR LF into the temporary folder and returns the
    // full path. The default is the hand-made world with Anna and Bruno.
    QString fixture(const QString& name, const QStringList& items = world()) {
        writeFile(path(name), lines(items));
        return path(name);
    }
    // Each call feeds exactly one file dialog, in order; a dialog that finds nothing queued counts
    // as cancelled.
    void choose(const QString& p) { dialogs->chosenFiles.push_back(p); }
    // A failing ASSERT here returns only from this helper, and the calling test carries on.
    void seed(int count) {
        zo::population::seedPopulation(state, {count, 10});
        ASSERT_EQ(state.creatures.count(), count);
    }

    QTemporaryDir dir;
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::SimulationState state;
    zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
    zo::RunControl run{state, loop};
    zo::PluginCatalogue catalogue{QStringLiteral(ZO_TEST_FILES_DIR)};
    zo::HeadlessArenaFrame frame{state};
    FileCommands commands{state, loop, run, catalogue, frame, dir.path()};
};

}  // namespace

// The extension is added unless the chosen name already ends in the kind's own extension, compared
// with its case. The caption names the file actually written.
TEST_F(Commands, SavingNamesTheFileAndReplacesItOnlyWhenComplete) {
    seed(3);
    struct Case {
        const char* chosen;
        const char* written;
        bool universe;
    } cases[] = {
        {"mondo", "mondo.zos", false},
        {"MONDO.ZOS", "MONDO.ZOS.zos", false},  // the extension is compared with its case
        {"pronto.zos", "pronto.zos", false},
        {"mondozos", "mondozos.zos", false},  // an extension comes after a dot
        {"vuoto", "vuoto.zou", true},
        {"pronto.zou", "pronto.zou", true},
    };
    // files is cleared per case so that files[0] is this save's request.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.chosen);
        dialogs->files.clear();
        choose(path(QString::fromLatin1(k.chosen)));
        k.universe ? commands.saveUniverse() : commands.saveSimulation();
        ASSERT_EQ(dialogs->files.size(), 1u);
        const auto& request = dialogs->files[0];
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.title, k.universe ? QStringLiteral("Salva universo.")
                                            : QStringLiteral("Salva simulazione."));
        EXPECT_EQ(request.filter, k.universe ? QStringLiteral("Universi (*.zou)| *.zou")
                                             : QStringLiteral("Simulazioni (*.zos)| *.zos"));
        // The file written, with its extension, as an opening would name it.
        EXPECT_EQ(frame.caption(), " [" + path(QString::fromLatin1(k.written)) + "] ");
        const QByteArray bytes = readFile(path(QString::fromLatin1(k.written)));
        // The file must equal writeWorld over the same state and frame, byte for byte, so a save
        // writes nothing beyond the serialised world.
        EXPECT_EQ(bytes, zo::writeWorld(state, frame,
                                        k.universe ? zo::WorldFileKind::Universe
                                                   : zo::WorldFileKind::Simulation));
    }
    EXPECT_TRUE(dialogs->messages.empty());

    // Cancelled: nothing is written and the caption stays.
    const QString caption = frame.caption();
    // The folder listing before the cancelled save; an unchanged listing proves that no file was
    // created.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // Nothing is queued, so the dialog is cancelled.
    commands.saveSimulation();
    EXPECT_EQ(frame.caption(), caption);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files);
    // Beside each simulation, its lineage.
    EXPECT_TRUE(QFile::exists(path("MONDO.ZOS.lineage")));

    // A save that cannot be completed says so, and leaves what was there.
    QDir(dir.path()).mkdir(QStringLiteral("cartella.zos"));
    // This file is never a target; it must survive both failed saves unchanged.
    writeFile(path("vecchio.zos"), "vecchio\r\n");
    // One target is a folder carrying the .zos name, and the other lies in a folder that does not
    // exist. Each target must raise exactly one warning.
    for (const QString& target : {path("cartella.zos"), path("manca/dentro.zos")}) {
        dialogs->messages.clear();
        choose(target);
        commands.saveSimulation();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, FileCommands::saveFailedText(target));
        EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Attenzione"));
    }
    // The failed save must not have replaced or removed the folder.
    EXPECT_TRUE(QFileInfo(path("cartella.zos")).isDir());
    EXPECT_EQ(readFile(path("vecchio.zos")), QByteArray("vecchio\r\n"));
}

// Opening replaces a world that was running, enters the loop afresh and leaves it waiting on the
// pause tag with the blinking on.
TEST_F(Commands, OpeningReplacesTheWorldAndWaitsPausedInTheLoop) {
    seed(5);
    // The loop is entered with no pause tag and runs three cycles, so Cicli is no longer zero; a
    // zero after opening then shows a fresh entry.
    loop.enter();
    state.PauseTag.clear();
    ASSERT_EQ(loop.runCycles(3), 3);

    const QString file = fixture("mondo.zos");
    choose(file);
    commands.openSimulation();
    ASSERT_EQ(dialogs->files.size(), 1u);
    EXPECT_FALSE(dialogs->files[0].save);
    EXPECT_EQ(dialogs->files[0].title, QStringLiteral("Apri simulazione"));
    EXPECT_EQ(dialogs->files[0].filter, QStringLiteral("Simulazioni (*.zos) |*.zos"));
    // The open dialog is offered no file name beforehand.
    EXPECT_TRUE(dialogs->files[0].fileName.isEmpty());
    // After an open the caption has no spaces around the brackets.
    EXPECT_EQ(frame.caption(), "[" + file + "]");
    EXPECT_TRUE(dialogs->messages.empty());

    // The fixture world holds two creatures, Anna and Bruno.
    EXPECT_EQ(state.creatures.count(), 2);
    EXPECT_TRUE(populationAgrees(state));
    EXPECT_EQ(state.CommentText, QStringLiteral("Prova con due leggi"));
    EXPECT_TRUE(loop.isRunning());
    EXPECT_EQ(state.PauseTag, QStringLiteral("1"));
    EXPECT_TRUE(run.isBlinking());
    EXPECT_EQ(state.Cicli, 0);  // entered afresh
    // Asked for ten cycles, the loop runs one and then stops on the pause tag that opening set.
    EXPECT_EQ(loop.runCycles(10), 1) << "one cycle, then the pause";

    // A cancelled dialog changes nothing, the comment included.
    state.CommentText = QStringLiteral("tenuto");
    // Nothing is queued, so this open is cancelled and must leave even the edited comment alone.
    commands.openSimulation();
    EXPECT_EQ(state.creatures.count(), 2);
    EXPECT_EQ(state.CommentText, QStringLiteral("tenuto"));
}

// Files that are not a simulation, or not a universe, are refused with a message that says what
// they look like. The world opened first, including its laws, comment and caption, must survive
// every case.
TEST_F(Commands, AFileThatIsNoWorldIsNamedAndTheWorldStays) {
    choose(fixture("mondo.zos"));
    commands.openSimulation();
    ASSERT_EQ(state.creatures.count(), 2);
    state.CommentText = QStringLiteral("tenuto");
    const QString caption = frame.caption();
    QByteArray dna;
    // Nine lines of numbers for geni.dna.
    for (int i = 0; i < 9; ++i) dna += " 3 \r\n";
    writeFile(path("vuoto.zos"), QByteArray());
    // A 13-byte file that begins with the GIF signature. The explicit length keeps the zero bytes
    // that a plain string literal would cut short.
    writeFile(path("foto.zos"), QByteArray("GIF89a\x01\0\x01\0\0\0\0", 13));
    writeFile(path("geni.dna"), dna);
    // A real universe, written from the current world, which is then offered to the simulation
    // opener.
    writeFile(path("stanza.zou"), zo::writeWorld(state, frame, zo::WorldFileKind::Universe));
    struct Case {
        const char* file;
        bool universe;  // opened with "Apri universo..."
        const char* text;
    } cases[] = {
        {"stanza.zou", false, "Il file stanza.zou non è una simulazione: sembra un universo."},
        {"geni.dna", false, "Il file geni.dna non è una simulazione: sembra un file DNA."},
        {"foto.zos", false, "Il file foto.zos non è una simulazione: sembra un'immagine."},
        {"vuoto.zos", false, "Il file vuoto.zos è vuoto."},
        {"geni.dna", true, "Il file geni.dna non è un universo: sembra un file DNA."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        dialogs->messages.clear();
        choose(path(QString::fromLatin1(k.file)));
        if (k.universe)
            commands.openUniverse();
        else
            commands.openSimulation();
        // Exactly one warning, and the world keeps its two laws and two creatures.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(k.text));
        EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Attenzione"));
        EXPECT_EQ(state.creatures.count(), 2);
        EXPECT_TRUE(populationAgrees(state));
        EXPECT_EQ(state.LeggiCollection.Count(), 2);
        EXPECT_EQ(state.CommentText, QStringLiteral("tenuto"));
        EXPECT_EQ(frame.caption(), caption);
    }
}

// A duplicate creature name stops the read with a warning, but the creatures read before it are
// kept and the loop runs them.
TEST_F(Commands, AReadThatStopsIsToldAndStillRunsWhatWasRead) {
    QStringList items = world();
    // lineOf gives a 1-based line, and the list is 0-based, so index bruno - 1 turns Bruno's name
    // into a second "Anna".
    const int bruno = lineOf(items, QStringLiteral("Bruno"));
    items[bruno - 1] = QStringLiteral("Anna");
    choose(fixture("doppio.zos", items));
    commands.openSimulation();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Attenzione"));
    // The line of the repeated name, not of the item read after it.
    EXPECT_TRUE(
        dialogs->messages[0].text.contains(QStringLiteral("riga %1 (\"Anna\")").arg(bruno)));
    // Only the first Anna is kept. The population still agrees with itself.
    EXPECT_EQ(state.creatures.count(), 1);
    EXPECT_TRUE(populationAgrees(state));
    EXPECT_TRUE(loop.isRunning());
    // One cycle and then the pause, as for a complete open.
    EXPECT_EQ(loop.runCycles(2), 1);
}

// When a plug-in named in the file cannot be found and the question is cancelled, the world is
// left empty with no loop and no blinking.
TEST_F(Commands, CancelOnAMissingLibraryLeavesAnEmptyWorldWithoutALoop) {
    QStringList items = world();
    // Index 40 of the fixture list holds the object's file name "FilePietra". It is replaced with
    // a library name that the test catalogue does not have.
    items[40] = QStringLiteral("Talbrino_Assente");
    choose(fixture("manca.zos", items));
    // The answer given to the "Plug IN" question.
    dialogs->answers = {zo::Answer::Cancel};
    run.pause();
    commands.openSimulation();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Plug IN"));
    // A cancelled load leaves the new-simulation state: that caption, no creatures, no laws, no
    // loop and no blinking.
    EXPECT_EQ(frame.caption(), QStringLiteral(" [Nuova Simulazione] "));
    EXPECT_EQ(state.creatures.count(), 0);
    EXPECT_EQ(state.LeggiCollection.Count(), 0);
    EXPECT_EQ(state.creatures.count(), 0);
    EXPECT_FALSE(loop.isRunning());
    EXPECT_FALSE(run.isBlinking());
}

// An unreadable or missing path raises one message built by openFailedText and leaves the world,
// the comment and the caption untouched.
TEST_F(Commands, AFileThatCannotBeOpenedIsToldAndTheWorldStays) {
    seed(2);
    state.CommentText = QStringLiteral("il mio commento");
    frame.setCaption(QStringLiteral("[mondo]"));
    const QString missing = path("nessuno.zos");
    struct Case {
        const char* what;
        std::function<void()> open;
        QString named;
    };
    // In each lambda the comma operator queues the path and then opens it. Example 3 was never
    // written into the temporary Example folder, so its path is missing.
    const Case cases[] = {
        {"missing simulation", [&] { choose(missing), commands.openSimulation(); }, missing},
        {"missing universe", [&] { choose(missing), commands.openUniverse(); }, missing},
        {"missing example", [&] { commands.openExample(3); }, commands.examplePath(3)},
    };
    for (const Case& c : cases) {
        dialogs->messages.clear();
        c.open();
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.what;
        EXPECT_EQ(dialogs->messages[0].text, FileCommands::openFailedText(c.named)) << c.what;
        EXPECT_EQ(state.creatures.count(), 2) << c.what;
        EXPECT_TRUE(populationAgrees(state)) << c.what;
        EXPECT_EQ(state.CommentText, QStringLiteral("il mio commento")) << c.what;
        EXPECT_EQ(frame.caption(), QStringLiteral("[mondo]")) << c.what;
    }
}

// Devices, pipes, folders and files over the size limit are refused before reading, and the world
// stays as it was.
TEST_F(Commands, WhatIsNotAFileOrTooLargeIsRefusedAndTheWorldStays) {
    seed(2);
    state.CommentText = QStringLiteral("il mio commento");
    frame.setCaption(QStringLiteral("[mondo]"));
    const QString folder = path("una cartella.zos");
    QDir().mkpath(folder);
    const QString fifo = path("tubo.zos");
    // A named pipe with a .zos name. If it cannot be created, the test stops here.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString large = fixture("grande.zos");
    const qint64 size = QFileInfo(large).size();
    // The limit is set to one byte less than the fixture's size, so a file of N bytes is refused
    // by tooLargeText(large, N, N - 1).
    qputenv(zo::FileReading::kLimitVariable, QByteArray::number(size - 1));
    struct Case {
        const char* what;
        std::function<void()> open;
        QString text;
    };
    // Folders are refused by the universe opener too, not only by the simulation opener.
    const Case cases[] = {
        {"device", [&] { choose("/dev/zero"), commands.openSimulation(); },
         zo::FileReading::notAFileText("/dev/zero")},
        {"pipe", [&] { choose(fifo), commands.openSimulation(); },
         zo::FileReading::notAFileText(fifo)},
        {"folder", [&] { choose(folder), commands.openUniverse(); },
         zo::FileReading::notAFileText(folder)},
        {"over the limit", [&] { choose(large), commands.openSimulation(); },
         zo::FileReading::tooLargeText(large, size, size - 1)},
    };
    for (const Case& c : cases) {
        dialogs->messages.clear();
        c.open();
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.what;
        EXPECT_EQ(dialogs->messages[0].text, c.text) << c.what;
        EXPECT_EQ(state.creatures.count(), 2) << c.what;
        EXPECT_TRUE(populationAgrees(state)) << c.what;
        EXPECT_EQ(state.CommentText, QStringLiteral("il mio commento")) << c.what;
        EXPECT_EQ(frame.caption(), QStringLiteral("[mondo]")) << c.what;
    }
    // Without the variable, the same file opens with no message, and its comment replaces ours.
    qunsetenv(zo::FileReading::kLimitVariable);
    dialogs->messages.clear();
    choose(large);
    commands.openSimulation();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_NE(state.CommentText, QStringLiteral("il mio commento")) << "the file was opened";
}

// A universe loads laws and arena but no creatures. A loop that was entered stops at its next
// check.
TEST_F(Commands, UniversesBringNoCreaturesAndNoLoop) {
    // A seeded world and an entered loop, so that both the emptying and the stop can be seen.
    seed(4);
    loop.enter();
    const QString file = fixture("mondo.zou");
    choose(file);
    commands.openUniverse();
    ASSERT_EQ(dialogs->files.size(), 1u);
    EXPECT_EQ(dialogs->files[0].title, QStringLiteral("Apri universo"));
    EXPECT_EQ(dialogs->files[0].filter, QStringLiteral("Universi (*.zou) |*.zou"));
    EXPECT_EQ(frame.caption(), "[" + file + "]");
    EXPECT_EQ(state.creatures.count(), 0);
    EXPECT_EQ(state.LeggiCollection.Count(), 2);
    // The count field reads "2 " although the universe left no creatures.
    EXPECT_EQ(frame.countField(), QStringLiteral("2 "));
    // The loop that was entered runs no cycle and leaves.
    EXPECT_EQ(loop.runCycles(1), 0) << "the running loop stops at its next check";
    EXPECT_FALSE(loop.isRunning());

    // Blinking is started here so that newUniverse can be seen to stop it.
    run.startBlinking();
    commands.newUniverse();
    EXPECT_EQ(frame.caption(), QStringLiteral(" [Nuova Simulazione] "));
    EXPECT_EQ(state.LeggiCollection.Count(), 0);
    EXPECT_FALSE(run.isBlinking());
}

// Examples open from <program folder>/Example with no file dialog, take the caption from the
// examples() table and wait paused in the loop.
TEST_F(Commands, ExamplesOpenFromTheProgramFolderWithTheirCaptions) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Each example file is written with the fixture world just before it is opened.
        writeFile(commands.examplePath(n), lines(world()));
        dialogs->files.clear();
        commands.openExample(n);
        EXPECT_TRUE(dialogs->files.empty()) << "no file dialog";
        EXPECT_TRUE(dialogs->messages.empty());
        // The table is 0-based, so example n uses entry n - 1.
        EXPECT_EQ(frame.caption(), FileCommands::examples()[static_cast<size_t>(n - 1)].caption);
        // An example's comment is a single space, not the file's "Prova con due leggi".
        EXPECT_EQ(state.CommentText, QStringLiteral(" "));
        EXPECT_EQ(state.creatures.count(), 2);
        EXPECT_TRUE(loop.isRunning());
        EXPECT_EQ(state.PauseTag, QStringLiteral("1"));
    }
    // Example 4 resolves to Example/Riconosci.zos under the folder given to the commands.
    EXPECT_EQ(commands.examplePath(4),
              QDir(dir.path()).filePath(QStringLiteral("Example/Riconosci.zos")));
}

// Export and import of the selected creature's DNA: the extension rules, failing saves, and
// imports that are refused or accepted.
TEST_F(Commands, DnaFilesOfTheSelectedCreature) {
    choose(fixture("mondo.zos"));
    commands.openSimulation();
    ASSERT_EQ(state.creatures.count(), 2);
    // Copies creature i's genome into a fresh DnaArray, read as d(l, m), with l from 0 to 8 within
    // a cell and m the cell.
    auto genome = [this](int i) {
        DnaArray d(0, 1);
        state.creatures.item(i)->TakeDna(d);
        return d;
    };

    // Nothing is selected: nothing is asked.
    dialogs->files.clear();
    // Right after an open nothing is selected, so neither command asks for a file.
    commands.exportDna();
    commands.importDna();
    EXPECT_TRUE(dialogs->files.empty());

    state.SelectedCreature = 2;
    // This call still makes a file request, which is why files holds two requests after the next
    // export.
    commands.exportDna();  // cancelled: the selection stays
    EXPECT_EQ(state.SelectedCreature, 2);
    choose(path("bruno.dna"));
    commands.exportDna();
    ASSERT_EQ(dialogs->files.size(), 2u);
    EXPECT_TRUE(dialogs->files[1].save);
    EXPECT_EQ(dialogs->files[1].title, QStringLiteral("Salva DNA dello Nomlet Bruno"));
    EXPECT_EQ(dialogs->files[1].filter, QStringLiteral("DNA file (*.dna)| *.dna"));
    // Bruno has cells 0 and 1, so his file has 2 x 9 = 18 lines.
    EXPECT_EQ(readFile(path("bruno.dna")).count("\r\n"), 18);
    // A successful export clears the selection, and a failed one keeps it.
    EXPECT_EQ(state.SelectedCreature, 0);

    // A bare name gets the extension; a name that has it keeps it.
    for (const auto& [chosen, written] :
         {std::pair{"solo", "solo.dna"}, std::pair{"GRANDE.DNA", "GRANDE.DNA"},
          std::pair{"punto.txt", "punto.txt.dna"}}) {
        state.SelectedCreature = 2;
        choose(path(QString::fromLatin1(chosen)));
        commands.exportDna();
        EXPECT_EQ(readFile(path(QString::fromLatin1(written))).count("\r\n"), 18) << chosen;
    }

    // The parent folder does not exist, so the save fails with saveFailedText and the selection
    // stays.
    state.SelectedCreature = 1;
    choose(path("manca/anna.dna"));
    commands.exportDna();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, FileCommands::saveFailedText(path("manca/anna.dna")));
    EXPECT_EQ(state.SelectedCreature, 1);

    // Imports: fewer rows than the creature needs, more, and a file that
    // ends inside a row.
    const QByteArray row = lines({" 8 ", " 3 ", " 0 ", " 1 ", " 1 ", " 1 ", " 1 ", " 5 ", " 0 "});
    struct Case {
        const char* what;
        int creature;
        QByteArray file;
        bool imported;
        const char* told = "";
    } cases[] = {
        {"fewer rows", 2, row, true},
        {"more rows", 1, row + row + row, true},
        {"not a multiple of nine", 2, row + lines({" 8 "}), false,
         "alla riga 10 (\"8\") il file finisce a metà di una cella."},
        {"a value beyond 16 bits", 1, row + lines({" 8 ", " 40000 "}) + row, false,
         "alla riga 11 (\"40000\") un valore è fuori intervallo (da -32768 a 32767)."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        writeFile(path("importa.dna"), k.file);
        const DnaArray before = genome(k.creature);
        state.SelectedCreature = static_cast<int16_t>(k.creature);
        dialogs->files.clear();
        dialogs->messages.clear();
        choose(path("importa.dna"));
        commands.importDna();
        ASSERT_EQ(dialogs->files.size(), 1u);
        EXPECT_FALSE(dialogs->files[0].save);
        EXPECT_EQ(dialogs->files[0].title,
                  "Apri DNA dello Nomlet " + state.creatures.item(k.creature)->name());
        EXPECT_EQ(dialogs->files[0].filter, QStringLiteral("DNA file (*.dna)|*.dna"));
        EXPECT_TRUE(dialogs->files[0].fileName.isEmpty());
        // Read back after the import, to compare with the copy taken before it.
        const DnaArray after = genome(k.creature);
        const int ncelle = state.creatures.item(k.creature)->Ncelle();
        // When accepted, cell 0 holds the file's first row, so after(1, 0) is 3. Every later cell
        // up to Ncelle reads all zeros, whether the file had fewer rows or more.
        if (k.imported) {
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_EQ(state.SelectedCreature, 0);
            EXPECT_EQ(after(1, 0), 3);
            for (int m = 1; m <= ncelle; ++m)
                for (int l = 0; l < 9; ++l) EXPECT_EQ(after(l, m), 0);
        } else {
            // Refused, and the user told why and where.
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Attenzione"));
            EXPECT_EQ(dialogs->messages[0].text,
                      QStringLiteral("Il DNA non è stato importato: ") + QString::fromUtf8(k.told) +
                          QStringLiteral("\r\nLa creatura conserva il suo DNA."));
            EXPECT_EQ(state.SelectedCreature, k.creature);
            // When refused, every cell from 0 to Ncelle must equal the copy taken before, and the
            // selection stays so that the user can try again.
            for (int m = 0; m <= ncelle; ++m)
                for (int l = 0; l < 9; ++l) EXPECT_EQ(after(l, m), before(l, m));
        }
    }
    // A cancelled import clears the selection.
    commands.importDna();
    EXPECT_EQ(state.SelectedCreature, 0);
}

// The commands wired to the real main window.
class Window : public Commands {
  protected:
    // The window is built after the base members, so it shares their state, loop and run. Showing
    // it and its arena gives the sub-windows real sizes for the tests to measure.
    Window() : main(state, loop, run, dir.path()) {
        zo::installFileCommands(main, state, loop, run, catalogue, dir.path());
        main.resize(1000, 800);
        main.show();
        main.showArena();
    }
    // Fires the action as a click on the menu or toolbar would, so the wiring is what gets
    // exercised.
    void trigger(zo::Command command) { main.action(command)->trigger(); }
    zo::MainWindow main;
};

// Toolbar and menu actions reach the commands, and the window's captions and sizes follow the
// world.
TEST_F(Window, ToolbarAndMenusReachTheCommands) {
    const QString file = fixture("mondo.zos");
    choose(file);
    trigger(zo::Command::ToolOpen);
    ASSERT_EQ(dialogs->files.size(), 1u);
    EXPECT_EQ(dialogs->files[0].title, QStringLiteral("Apri simulazione"));
    EXPECT_EQ(main.arenaSubWindow()->windowTitle(), "[" + file + "]");
    EXPECT_EQ(state.creatures.count(), 2);
    EXPECT_EQ(main.arenaSubWindow()->width(), 476);  // 7140 twips
    // The arena surface is the arena window's width less 17 pixels.
    EXPECT_EQ(state.arena.width(), main.arenaWindow()->width() - 17);

    // The new-simulation dialog shows the file's numbers when it opens.
    trigger(zo::Command::NewSimulation);
    ASSERT_NE(main.newSimulationDialog(), nullptr);
    EXPECT_EQ(main.newSimulationDialog()->countBox()->text(), QStringLiteral("2 "));
    EXPECT_EQ(main.newSimulationDialog()->cellsBox()->text(), QStringLiteral("60 "));

    // The bare name "copia" is saved as copia.zos, with the spaced caption that saving uses.
    choose(path("copia"));
    trigger(zo::Command::ToolSave);
    EXPECT_EQ(dialogs->files.back().title, QStringLiteral("Salva simulazione."));
    EXPECT_EQ(main.arenaSubWindow()->windowTitle(), " [" + path("copia.zos") + "] ");
    const QByteArray saved = readFile(path("copia.zos"));
    // The saved world begins with the same four lines as the fixture.
    EXPECT_TRUE(saved.startsWith("TT/\r\nProva con due leggi\r\n$$\r\n 7140 \r\n"));

    writeFile(commands.examplePath(2), lines(world()));
    trigger(zo::Command::Example2);
    EXPECT_EQ(main.arenaSubWindow()->windowTitle(),
              QStringLiteral("[Simulazione di Esempio : Visiva]"));
    EXPECT_EQ(state.creatures.count(), 2);

    trigger(zo::Command::NewUniverse);
    EXPECT_EQ(main.arenaSubWindow()->windowTitle(), QStringLiteral(" [Nuova Simulazione] "));
    EXPECT_EQ(state.creatures.count(), 0);
}

// Index 5 and index 6 of the fixture, " 459 " and " 394 ", become 300 and 200. The opened universe
// sizes the arena and its view to 300 x 200, while the sub-window keeps its 476 pixels.
TEST_F(Window, AUniverseSetsTheSurfaceToItsOwnSize) {
    QStringList items = world();
    items[5] = QStringLiteral(" 300 ");
    items[6] = QStringLiteral(" 200 ");
    choose(fixture("mondo.zou", items));
    trigger(zo::Command::OpenUniverse);
    // Lets pending events run before the widths are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(main.arenaSubWindow()->width(), 476);
    EXPECT_EQ(state.arena.width(), 300);
    EXPECT_EQ(state.arena.height(), 200);
    EXPECT_EQ(main.arenaWindow()->view()->width(), 300);
}

// The pop-up's DNA commands act on the creature nearest the pointer, even though the menu commands
// are disabled because nothing is selected.
TEST_F(Window, ThePopupActsOnTheCreatureUnderThePointerBeforeAnySelection) {
    choose(fixture("mondo.zos"));
    trigger(zo::Command::OpenSimulation);
    // Nothing is selected after an open, so the menu export is disabled.
    ASSERT_FALSE(main.action(zo::Command::ExportDna)->isEnabled());
    // (52, 58) is near Anna at (50, 60), and far from Bruno at (10, 20).
    state.LastMouseX = 52;  // near Anna at (50, 60)
    state.LastMouseY = 58;
    dialogs->files.clear();
    choose(path("anna.dna"));
    trigger(zo::Command::PopupExportDna);
    ASSERT_EQ(dialogs->files.size(), 1u);
    EXPECT_EQ(dialogs->files[0].title, QStringLiteral("Salva DNA dello Nomlet Anna"));
    // Anna has only cell 0, so her file has nine lines.
    EXPECT_EQ(readFile(path("anna.dna")).count("\r\n"), 9);
    // The pop-up export leaves no selection behind, so the menu stays disabled.
    EXPECT_FALSE(main.action(zo::Command::ExportDna)->isEnabled());
    EXPECT_EQ(state.SelectedCreature, 0);

    // Away from every creature the pop-up does nothing.
    state.LastMouseX = 300;
    trigger(zo::Command::PopupImportDna);
    EXPECT_EQ(dialogs->files.size(), 1u);
}

// A world changed by the user's cycles is never replaced without the Save / Discard / Cancel
// question. Only Discard, or a save that really writes, lets the replacement go on.
TEST_F(Window, AChangedWorldIsNotReplacedWithoutAsking) {
    const QString file = fixture("mondo.zos");
    writeFile(commands.examplePath(2), lines(world()));
    choose(file);
    trigger(zo::Command::OpenSimulation);
    ASSERT_EQ(state.creatures.count(), 2);
    // The document is named by the file name alone, without its folder.
    EXPECT_EQ(main.document().name(), QStringLiteral("mondo.zos"));
    EXPECT_FALSE(main.document().isModified());

    // Unchanged since it was opened: replaced without a question.
    trigger(zo::Command::Example2);
    EXPECT_TRUE(dialogs->messages.empty());

    // Cycles the user runs change it.
    auto change = [&] {
        run.play();
        loop.runCycles(3);
        run.pause();
        loop.runCycles(1);
        ASSERT_TRUE(main.document().isModified());
    };
    // Cancel on every replacing command; Save whose dialog is cancelled; Save with a file; and
    // finally Discard.
    struct Case {
        zo::Command command;
        zo::Answer answer;
        bool saveChosen;  // a file is chosen in the save dialog
        bool replaced;
    } cases[] = {
        {zo::Command::ToolNew, zo::Answer::Cancel, false, false},
        {zo::Command::OpenSimulation, zo::Answer::Cancel, false, false},
        {zo::Command::Example2, zo::Answer::Cancel, false, false},
        {zo::Command::NewUniverse, zo::Answer::Cancel, false, false},
        {zo::Command::OpenUniverse, zo::Answer::Cancel, false, false},
        {zo::Command::Example2, zo::Answer::Save, false, false},  // the save was cancelled
        {zo::Command::Example2, zo::Answer::Save, true, true},
        {zo::Command::ToolNew, zo::Answer::Discard, false, true},
    };
    int saved = 0;
    for (const Case& k : cases) {
        change();
        // When a case leaves an empty world, the file is reopened and changed, so that the next
        // case starts from a changed world of two creatures.
        if (state.creatures.count() == 0) {  // the world before went empty
            choose(file);
            trigger(zo::Command::OpenSimulation);
            change();
        }
        dialogs->messages.clear();
        dialogs->files.clear();
        // All queues are cleared, so a path left unused by a cancelled case cannot answer the next
        // case's dialog.
        dialogs->chosenFiles.clear();
        dialogs->answers = {k.answer};
        // Numbered by the saves so far: the first save that writes goes to salvato0.zos.
        const QString target = path(QStringLiteral("salvato%1.zos").arg(saved));
        // The save target is queued before the file to open, so a save dialog shown before the
        // open dialog would take it first.
        if (k.saveChosen) choose(target);
        if (k.command == zo::Command::OpenSimulation) choose(file);
        // A world that was not replaced must keep this cycle count: neither run nor reset.
        const int32_t cycles = state.Cicli;
        trigger(k.command);
        // Exactly one question per command, with the unsaved text, the "Conferma..." title and
        // three buttons.
        ASSERT_EQ(dialogs->messages.size(), 1u) << k.command;
        EXPECT_EQ(dialogs->messages[0].text, zo::MainWindow::kUnsavedText);
        EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Conferma..."));
        EXPECT_EQ(dialogs->messages[0].buttons, zo::Buttons::SaveDiscardCancel);
        if (k.saveChosen) {
            EXPECT_TRUE(QFile::exists(target)) << k.command;
            ++saved;
        }
        // A replaced world is a fresh document and so is unmodified. A kept world stays modified,
        // with both creatures and the same cycle count.
        if (k.replaced) {
            EXPECT_FALSE(main.document().isModified()) << k.command;
        } else {
            EXPECT_EQ(state.creatures.count(), 2) << k.command;
            EXPECT_EQ(state.Cicli, cycles) << k.command << ": the world was touched";
            EXPECT_TRUE(main.document().isModified()) << k.command;
        }
    }
}

// After every command the toolbar's count, the status bar's, the arena's
// caption and the status bar's file name tell of the same world, with the
// toolbar's "Cicli:" checked or not.
TEST_F(Window, CountersAndNamesAgreeAfterEveryCommand) {
    // The file opened in each round.
    const QString file = fixture("mondo.zos");
    // Checks that the toolbar label and "Ciclo N" in the status bar equal Cicli. The trimmed
    // caption must sit in brackets. An untitled document ("Senza nome") must be captioned "Nuova
    // Simulazione"; otherwise the caption's file name must match the status bar's name, with any "
    // *" removed.
    auto agree = [&](const std::string& after) {
        SCOPED_TRACE("after " + after);
        const QString cycles = QString::number(state.Cicli);
        EXPECT_EQ(main.cycleLabel()->text(), cycles);
        EXPECT_EQ(main.cycleStatusLabel()->text(), QStringLiteral("Ciclo ") + cycles);
        const QString caption = main.arenaSubWindow()->windowTitle().trimmed();
        ASSERT_TRUE(caption.startsWith(u'[') && caption.endsWith(u']')) << caption.toStdString();
        const QString named = caption.mid(1, caption.size() - 2);
        QString shown = main.fileLabel()->text();
        shown.remove(QStringLiteral(" *"));
        if (main.document().name() == zo::MainWindow::tr("Senza nome"))
            EXPECT_EQ(named, QStringLiteral("Nuova Simulazione"));
        else
            EXPECT_EQ(QFileInfo(named).fileName(), shown);
        EXPECT_EQ(shown, main.document().name());
    };
    // The cycle that an opening or a creation runs before it waits.
    auto settle = [&] { loop.runCycles(1); };
    // The labels must agree whether the toolbar's "Cicli:" box is checked or not.
    for (const bool counting : {true, false}) {
        SCOPED_TRACE(counting ? "counting" : "not counting");
        main.cycleBox()->setChecked(counting);
        dialogs->answers.clear();
        // Discard is queued in case the previous round left a changed world that the open would
        // otherwise ask about.
        dialogs->answers.push_back(zo::Answer::Discard);
        choose(file);
        trigger(zo::Command::OpenSimulation);
        settle();
        agree("open");

        trigger(zo::Command::Run);
        loop.runCycles(40);
        trigger(zo::Command::Pause);
        // One further cycle, so that the loop reaches the pause before the labels are read.
        loop.runCycles(1);
        agree("a run and a pause");

        dialogs->answers = {zo::Answer::Discard};
        trigger(zo::Command::ToolNew);
        // The toolbar's new world starts again from cycle 0.
        ASSERT_EQ(state.Cicli, 0);
        agree("the toolbar's first button");

        choose(file);
        trigger(zo::Command::OpenSimulation);
        settle();
        trigger(zo::Command::NewSimulation);
        ASSERT_NE(main.newSimulationDialog(), nullptr);
        // Accepting creates a new world; its single cycle is run just below.
        main.newSimulationDialog()->accept();
        settle();
        ASSERT_GT(state.creatures.count(), 0);
        agree("a new world");

        choose(path("copia"));
        trigger(zo::Command::SaveSimulation);
        agree("save as");
        EXPECT_EQ(main.document().name(), QStringLiteral("copia.zos"));

        // A single cycle changes the world as a run does: it is not lost unasked.
        trigger(zo::Command::OneCycle);
        // One cycle from the settle after creation, plus this one, gives 2. Saving in between ran
        // none.
        EXPECT_EQ(state.Cicli, 2);
        agree("one cycle");
        EXPECT_TRUE(main.document().isModified());
        dialogs->messages.clear();
        // Cancelling the question must leave the changed world, including its two cycles.
        dialogs->answers = {zo::Answer::Cancel};
        trigger(zo::Command::ToolNew);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, zo::MainWindow::kUnsavedText);
        EXPECT_EQ(state.Cicli, 2);
    }
}
