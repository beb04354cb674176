/*
 * Tests the world file format. WorldLoader reads bytes of a given WorldFileKind into a
 * SimulationState, using the PluginCatalogue for plug-ins and a HeadlessArenaFrame for arena sizes
 * and fields. writeWorld turns the state back into bytes, and WorldParser turns bytes into records
 * and problems without touching a state. The fixture discovers the file plug-ins, gives the frame
 * the outer size the header records, and routes dialogs to a ScriptedDialogs object that records
 * messages and answers from a queue. Tests edit the hand-written world() items by 1-based line,
 * then check what the reader kept, what it reported and which bytes a save gives back.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>

#include "Fixtures.h"
#include "app/core/Population.h"
#include "app/core/ProductInfo.h"
#include "app/persistence/TextItems.h"
#include "creature/NomClass.h"
#include "tests/support/ImageTestApp.h"
#include "tests/support/ScriptedDialogs.h"

using namespace filetest;
using zo::ReadResult;
using zo::WorldFileKind;

namespace {

const QString kPound = QString(QChar(0xA3));

class WorldFile : public ::testing::Test {
  protected:
    // Every count in these tests assumes the catalogue found exactly two laws, one object and one
    // sense, so SetUp stops early otherwise.
    void SetUp() override {
        zo::setDialogs(dialogs);
        catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili,
                           state.OggettiDisponibili);
        ASSERT_EQ(state.LeggiDisponibili.Count(), 2);
        ASSERT_EQ(state.OggettiDisponibili.Count(), 1);
        ASSERT_EQ(state.SensiDisponibili.Count(), 1);
        // The outer size written in the header. The arena's 459 × 394 pixels are derived from it,
        // and a save writes it back.
        frame.setOuterSize(7140, 6170);
    }
    void TearDown() override { zo::setDialogs(nullptr); }

    // The state is cleared before each read so results never mix with an earlier world; a new
    // WorldLoader is built per call.
    ReadResult read(const QByteArray& bytes, WorldFileKind kind = WorldFileKind::Simulation) {
        state.clearsub();
        return zo::WorldLoader(state, catalogue, frame).read(bytes, kind);
    }
    ReadResult read(const QStringList& items, WorldFileKind kind = WorldFileKind::Simulation) {
        return read(lines(items), kind);
    }
    QByteArray save(WorldFileKind kind = WorldFileKind::Simulation) {
        return zo::writeWorld(state, frame, kind);
    }
    // Reads a law's current settings by having it save into a fresh array; i is 1-based like the
    // collections.
    StateArray lawSettings(int i) {
        auto law = state.LeggiCollection.Item(i);
        return savedBy([&](StateArray& s) { law->GSave(s); });
    }
    _NomClass& creature(int i) { return *state.creatures.item(i); }

    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::SimulationState state;
    zo::PluginCatalogue catalogue{QStringLiteral(ZO_TEST_FILES_DIR)};
    zo::HeadlessArenaFrame frame{state};
};

// Takes a 1-based line number as in error reports and replaces the item at index line − 1.
QStringList replaced(QStringList items, int line, const QString& with) {
    items[line - 1] = with;
    return items;
}

}  // namespace

// Reads the hand-written world, checks each part it sets up, then checks that a save reproduces
// the file.
TEST_F(WorldFile, ReadsEveryPartOfAHandWrittenFileAndWritesItBackByteForByte) {
    const QStringList items = world();
    const ReadResult r = read(items);
    EXPECT_EQ(r.status, ReadResult::Status::Complete);
    EXPECT_TRUE(dialogs->messages.empty());

    EXPECT_EQ(state.CommentText, QStringLiteral("Prova con due leggi"));
    EXPECT_EQ(state.arena.width(), 459);  // 7140 twips = 476 pixels, less 17
    // The same rule as the width: 6170 twips is 411 pixels, less 17 gives 394.
    EXPECT_EQ(state.arena.height(), 394);
    EXPECT_EQ(state.arena.backgroundColour(), QColor(0, 192, 192));
    EXPECT_TRUE(state.arena.backgroundPicture().isNull());
    EXPECT_EQ(state.BackgroundTexture, 0);
    // The count and cell fields show the file's numbers followed by a space, as the items were
    // written.
    EXPECT_EQ(frame.countField(), QStringLiteral("2 "));
    EXPECT_EQ(frame.cellsField(), QStringLiteral("60 "));
    EXPECT_EQ(state.DefaultNcelle, 60);

    // Each law gets its own settings back, the same instance as the available one.
    ASSERT_EQ(state.LeggiCollection.Count(), 2);
    // A law is looked up by name regardless of case and the available instance itself is used,
    // unlike the object below.
    EXPECT_EQ(state.LeggiCollection.Item(1),
              state.LeggiDisponibili.Item(QStringLiteral("legge alfa")));
    EXPECT_EQ(lawSettings(1)[1].toInt16(), 7);
    EXPECT_EQ(lawSettings(1)[2].toText(), QStringLiteral("alfa"));
    EXPECT_EQ(lawSettings(2)[1].toInt16(), -3);
    EXPECT_EQ(lawSettings(2)[2].toText(), QStringLiteral("beta"));

    ASSERT_EQ(state.OggettiCollection.Count(), 1);
    const auto& stone = state.OggettiCollection.Item(1);
    EXPECT_NE(stone, state.OggettiDisponibili.Item(1));  // a new instance
    EXPECT_EQ(stone->MouseX(), 50);
    EXPECT_EQ(stone->MouseY(), 100);
    EXPECT_EQ(stone->Name(), QStringLiteral("Pietra  [1]"));
    // The 16 × 16 picture placed at (50, 100) starts 8 pixels up and left, so (42, 92) is its
    // top-left pixel.
    EXPECT_EQ(state.arena.pixel(42, 92), QColor(Qt::darkGray));  // centred on its point
    ASSERT_EQ(state.SensiCollection.Count(), 1);
    EXPECT_EQ(state.SensiCollection.Item(1)->Nome(), QStringLiteral("Occhio  [1]"));

    ASSERT_EQ(state.creatures.count(), 2);
    EXPECT_TRUE(populationAgrees(state));
    const struct {
        const char* name;
        int energia, x, y, dx, dy, ncelle, picture;
    } expected[] = {{"Anna", 31000, 50, 60, 1, -1, 0, 3}, {"Bruno", -500, 10, 20, 0, 0, 1, 13}};
    for (int i = 0; i < 2; ++i) {
        const auto& e = expected[i];
        _NomClass& c = creature(i + 1);
        EXPECT_EQ(c.name(), QString::fromLatin1(e.name));
        EXPECT_EQ(c.Energia(), e.energia) << "the stored energy, not the clone's";
        EXPECT_EQ(c.Xpos(), e.x);
        EXPECT_EQ(c.Ypos(), e.y);
        EXPECT_EQ(c.Xstep(), e.dx);
        EXPECT_EQ(c.Ystep(), e.dy);
        EXPECT_EQ(c.Ncelle(), e.ncelle);
        EXPECT_EQ(c.BmpNum().toInt16(), e.picture);
        // The picture shown is the stock one for the stored number.
        EXPECT_EQ(c.BmpImage(), NomClass::stockPicture(e.picture));
        EXPECT_EQ(c.ArenaX_Ext(), 459);
        EXPECT_EQ(c.ArenaY_Ext(), 394);
    }
    // Bruno has Ncelle 1, so cells 0 and 1 are read.
    DnaArray genome(0, 1);
    creature(2).TakeDna(genome);
    EXPECT_EQ(genome(0, 0), 12);
    EXPECT_EQ(genome(2, 0), 300);
    EXPECT_EQ(genome(5, 0), -1);
    EXPECT_EQ(genome(1, 1), -32768);
    EXPECT_EQ(genome(7, 1), 9);

    // Written back, the only change is the cell state the clone cleared.
    const int annaState = lineOf(items, QStringLiteral("DNA")) + 9;
    ASSERT_EQ(items[annaState - 1], QStringLiteral(" 1 "));
    EXPECT_EQ(save(), lines(replaced(items, annaState, QStringLiteral(" 0 "))));
}

// A world generated by the program, rather than hand-written, must survive a save, read and save
// unchanged.
TEST_F(WorldFile, SaveOpenSaveGivesTheSameBytes) {
    // A world made by the program: random networks using the sense, and
    // every kind of plug-in.
    state.SensiCollection.Add(state.SensiDisponibili.Item(1));
    // Seeding with these arguments gives 12 creatures, as the count after reading shows.
    zo::population::seedPopulation(state, {12, 40});
    state.LeggiCollection.Add(state.LeggiDisponibili.Item(2));
    state.LeggiCollection.Add(state.LeggiDisponibili.Item(1));
    // The object is created anew from its library name, as a file read would do.
    state.OggettiCollection.Add(catalogue.create(zo::PluginKind::Object, "FilePietra").object);
    state.CommentText = QStringLiteral("Mondo generato");
    state.arena.setBackgroundPicture(frame.texture(3));
    state.BackgroundTexture = 3;
    // A negative energy checks that signed numbers survive the round trip.
    creature(5).setEnergia(-20000);

    const QByteArray first = save();
    ASSERT_EQ(read(first).status, ReadResult::Status::Complete);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(state.creatures.count(), 12);
    EXPECT_EQ(creature(5).Energia(), -20000);
    EXPECT_EQ(state.BackgroundTexture, 3);
    EXPECT_FALSE(state.arena.backgroundPicture().isNull());
    EXPECT_EQ(save(), first);
}

// A 1200-cell creature saved and read back comes in with 1000 cells. Gene row 1 holds each cell's
// index, so back(1, 1000) = 1000 shows cells 0 to 1000 were kept.
TEST_F(WorldFile, ACreatureOfMoreCellsThanARecordCarriesIsCut) {
    auto big = std::make_shared<NomClass>();
    big->setName(QStringLiteral("Gigante"));
    big->setNcelle(1200);
    DnaArray genome(0, 1200);
    for (int m = 0; m <= 1200; ++m) genome(1, m) = static_cast<int16_t>(m);
    big->CreaClone(genome);
    state.creatures.add(big);

    ASSERT_EQ(read(save()).status, ReadResult::Status::Complete);
    ASSERT_EQ(state.creatures.count(), 1);
    EXPECT_EQ(creature(1).Ncelle(), 1000);
    DnaArray back(0, 1000);
    creature(1).TakeDna(back);
    EXPECT_EQ(back(1, 0), 0);
    EXPECT_EQ(back(1, 1000), 1000);
}

TEST_F(WorldFile, EmptyWorld) {
    state.clearsub();
    state.arena.setBackgroundColour(QColor(0, 192, 192));
    // The arena block in order: tag, outer width and height, arena width and height, the
    // background colour, texture 0, then the count and cells field values.
    const QStringList arena = {"$$",         " 7140 ", " 6170 ", " 459 ", " 394 ",
                               " 12632064 ", " 0 ",    " 80 ",   " 70 "};
    // A simulation wraps the arena block between TT/ with a single-space comment and the GG tag; a
    // universe holds the arena block alone.
    EXPECT_EQ(save(), lines(QStringList{"TT/", " "} + arena + QStringList{"GG"}));
    EXPECT_EQ(save(WorldFileKind::Universe), lines(arena));

    const ReadResult r = read(save());
    EXPECT_EQ(r.status, ReadResult::Status::Complete);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(state.CommentText, QString());  // the single space reads back empty
    EXPECT_EQ(state.creatures.count(), 0);
    EXPECT_TRUE(populationAgrees(state));
    EXPECT_EQ(frame.countField(), QStringLiteral("80 "));
    EXPECT_EQ(frame.cellsField(), QStringLiteral("70 "));
    EXPECT_EQ(state.DefaultNcelle, 70);
}

TEST_F(WorldFile, AnEmptyPictureItem) {
    // A creature showing no stock picture is written with an empty item and
    // read back with picture 0.
    QStringList items = world();
    // The picture number follows the name line.
    const int picture = lineOf(items, QStringLiteral("Bruno")) + 1;
    items[picture - 1] = QString();
    ASSERT_EQ(read(items).status, ReadResult::Status::Complete);
    EXPECT_EQ(creature(2).BmpNum().toInt16(), 0);

    QImage own(7, 7, QImage::Format_RGB32);
    own.fill(Qt::red);
    // A picture that is no stock picture is written as an empty item, while the line before still
    // holds Bruno's name.
    creature(2).setBmpImage(zo::makePicture(own));
    const QStringList written = QString::fromLatin1(save()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(written[picture - 1], QString());
    EXPECT_EQ(written[picture - 2], QStringLiteral("Bruno"));
}

TEST_F(WorldFile, CommentsAndNamesWithCommasOrLineBreaks) {
    // A comment of several lines: its first line up to the comma is the
    // comment, the rest is passed over.
    QStringList items = world();
    // Index 1 is the comment line; the inserted line is passed over, and creatures and laws still
    // read.
    items.replace(1, QStringLiteral("prima riga, seconda parte"));
    items.insert(2, QStringLiteral("ancora commento"));
    EXPECT_EQ(read(items).status, ReadResult::Status::Complete);
    EXPECT_EQ(state.CommentText, QStringLiteral("prima riga"));
    EXPECT_EQ(state.creatures.count(), 2);
    EXPECT_EQ(state.LeggiCollection.Count(), 2);

    // Written, a comment keeps its line breaks, as CR LF, between quotes.
    state.CommentText = QStringLiteral("uno\ndue\r\ntre");
    // Line breaks of either form are written as CR LF inside quotes.
    EXPECT_TRUE(save().startsWith("TT/\r\n\"uno\r\ndue\r\ntre\"\r\n$$\r\n"));

    // A comma in a creature's name shifts every later item of the record.
    items = world();
    // The comma splits the name into two items, so "na" is read as the next field.
    items.replace(lineOf(items, QStringLiteral("Anna")) - 1, QStringLiteral("An,na"));
    read(items);
    ASSERT_GE(state.creatures.count(), 1);
    EXPECT_EQ(creature(1).name(), QStringLiteral("An"));
    EXPECT_TRUE(populationAgrees(state));
}

// Each text is saved as a comment, read back and saved again. A text with a comma or line break,
// or a leading quote, is written between quotes with inner double quotes turned into two single
// quotes; other texts are written as they are.
TEST_F(WorldFile, TextsTheReadingRuleWouldCutAreQuotedAndComeBackWhole) {
    struct Case {
        const char* what;
        QString text;
        QByteArray written;  // the comment's line(s) in the file
        QString back;        // what every later open shows
    } cases[] = {
        {"commas and line breaks", "uno, due\ntre,\r\nquattro", "\"uno, due\r\ntre,\r\nquattro\"",
         "uno, due\r\ntre,\r\nquattro"},
        {"a leading quote", "\"detto\" e basta", "\"''detto'' e basta\"", "''detto'' e basta"},
        {"quotes inside a quoted text", "detto \"si\", poi", "\"detto ''si'', poi\"",
         "detto ''si'', poi"},
        {"a quote inside a plain text", "un \"solo\" nome", "un \"solo\" nome", "un \"solo\" nome"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(read(world()).status, ReadResult::Status::Complete);
        state.CommentText = k.text;
        // The creature's name is set to the form that survives, so names are checked to follow the
        // same quoting as comments.
        creature(1).setName(k.back);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            const QByteArray saved = save();
            // Only the first save is checked against the expected bytes; the second round checks
            // that the result is stable.
            if (round == 1) {
                EXPECT_TRUE(saved.startsWith("TT/\r\n" + k.written + "\r\n$$\r\n"));
            }
            ASSERT_EQ(read(saved).status, ReadResult::Status::Complete);
            EXPECT_EQ(state.CommentText, k.back);
            ASSERT_EQ(state.creatures.count(), 2);
            EXPECT_EQ(creature(1).name(), k.back);
            EXPECT_EQ(creature(2).name(), QStringLiteral("Bruno"));
            EXPECT_EQ(state.LeggiCollection.Count(), 2);
        }
    }
}

// A simulation stops at the first failure and keeps the laws and creatures read up to then. Each
// case gives the reported line and those counts.
TEST_F(WorldFile, FailuresStopASimulationReadAndKeepWhatWasRead) {
    const QStringList items = world();
    const int bruno = lineOf(items, QStringLiteral("Bruno"));
    const int brunoCells = bruno - 1;
    struct Case {
        const char* what;
        QStringList file;
        int line;  // where it stops
        int laws;  // what was loaded before
        int creatures;
    } cases[] = {
        {"a name already used", replaced(items, bruno, "anna"), bruno, 2, 1},
        {"end of file inside a record", items.mid(0, bruno + 5), bruno + 5, 2, 1},
        {"a law that is not available", replaced(items, 27, "Legge Gamma"), 27, 1, 0},
        {"a plug-in that rejects its state", replaced(items, 46, "rifiuta"), 53, 2, 0},
        {"a 16-bit field out of range", replaced(items, brunoCells - 5, " 40000 "), brunoCells - 5,
         2, 1},
        {"a colour that is no number", replaced(items, 8, "verde"), 8, 0, 0},
        {"more cells than a record carries", replaced(items, brunoCells, " 1001 "), bruno + 2, 2,
         1},
        {"a negative population", replaced(items, 10, "-1 "), 68, 2, 0},
        {"a negative cell count", replaced(items, brunoCells, "-1 "), bruno + 2, 2, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ReadResult r = read(k.file);
        EXPECT_EQ(r.status, ReadResult::Status::Stopped);
        EXPECT_EQ(r.line, k.line);
        QString item = k.file[k.line - 1];
        while (item.startsWith(u' ')) item.remove(0, 1);
        EXPECT_EQ(r.item, item);
        EXPECT_FALSE(r.reason.isEmpty());
        EXPECT_TRUE(dialogs->messages.empty()) << "the command tells the user, not the reader";
        EXPECT_EQ(state.LeggiCollection.Count(), k.laws);
        EXPECT_EQ(state.creatures.count(), k.creatures);
        EXPECT_TRUE(populationAgrees(state));
        // The user-facing text built from a result must include the line number.
        EXPECT_TRUE(zo::WorldLoader::stoppedText(r).contains(QString::number(k.line)));
    }
}

TEST_F(WorldFile, InputsThatAreNoWorldAreNamedAndNothingIsRead) {
    QByteArray dna;
    // 18 lines of " 7 " make two nine-value rows, the shape of a DNA file.
    for (int i = 0; i < 18; ++i) dna += " 7 \r\n";
    ASSERT_EQ(read(world()).status, ReadResult::Status::Complete);
    const QByteArray universe = save(WorldFileKind::Universe);
    const QString notSim = QStringLiteral("Il file non è una simulazione");
    const QString notUni = QStringLiteral("Il file non è un universo");
    // Each non-world input must be named by what it seems to be, and nothing is loaded. An empty
    // text marks inputs that must read as a world instead.
    struct Case {
        const char* what;
        QByteArray bytes;
        WorldFileKind kind;
        QString text;  // empty: read as a world
    } cases[] = {
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), WorldFileKind::Simulation,
         notSim + ": sembra un'immagine."},
        {"zeros", QByteArray(4096, '\0'), WorldFileKind::Universe,
         notUni + ": non è un file di testo."},
        {"a DNA file", dna, WorldFileKind::Simulation, notSim + ": sembra un file DNA."},
        {"a DNA file as a universe", dna, WorldFileKind::Universe,
         notUni + ": sembra un file DNA."},
        {"a universe", universe, WorldFileKind::Simulation, notSim + ": sembra un universo."},
        {"a universe as an example", universe, WorldFileKind::Example,
         notSim + ": sembra un universo."},
        {"an empty file", QByteArray(), WorldFileKind::Simulation, "Il file è vuoto."},
        {"blank lines", " \r\n\r\n", WorldFileKind::Universe, "Il file è vuoto."},
        {"text without tags", "caro diario,\r\noggi niente\r\n", WorldFileKind::Simulation,
         notSim + "."},
        {"a universe as a universe", universe, WorldFileKind::Universe, QString()},
        {"a control character in a comment",
         "TT/\r\nuno\x01"
         "due\r\n" +
             lines(world().mid(2)),
         WorldFileKind::Simulation, QString()},
        // Items before the first tag are passed over, as the reading rule says.
        {"a simulation after a stray line", "nota\r\n" + lines(world()), WorldFileKind::Simulation,
         QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ReadResult r = read(k.bytes, k.kind);
        // A control character in the comment and a stray line before the first tag still give a
        // complete read.
        if (k.text.isEmpty()) {
            EXPECT_EQ(r.status, ReadResult::Status::Complete);
            EXPECT_FALSE(r.foreign);
            EXPECT_EQ(state.LeggiCollection.Count(), 2);
            continue;
        }
        EXPECT_EQ(r.status, ReadResult::Status::Stopped);
        EXPECT_TRUE(r.foreign);
        EXPECT_EQ(zo::WorldLoader::stoppedText(r), k.text);
        EXPECT_EQ(state.LeggiCollection.Count(), 0);
        EXPECT_TRUE(populationAgrees(state));
        // Given a file name, foreignText puts it after "Il file "; otherwise its verdict matches
        // stoppedText.
        EXPECT_EQ(
            zo::WorldParser::foreignText(k.bytes, k.kind, QStringLiteral("x.zou")),
            QString(k.text).replace(QStringLiteral("Il file "), QStringLiteral("Il file x.zou ")));
    }
}

TEST_F(WorldFile, MessagesQuoteAHugeItemByItsStartAndLength) {
    // An unclosed quote runs to the end of the file: the item is 20 MB.
    const QByteArray huge = '"' + QByteArray(20 << 20, 'x');
    QStringList items = world();
    const int anna = lineOf(items, QStringLiteral("Anna"));
    const QByteArray creatureName = lines(items.mid(0, anna - 1)) + huge;
    const QByteArray lawName = lines(items.mid(0, 26)) + huge;
    struct Case {
        const char* what;
        QByteArray bytes;
        WorldFileKind kind;
    } cases[] = {
        {"a creature's name", creatureName, WorldFileKind::Simulation},
        {"a law's name", lawName, WorldFileKind::Simulation},
        {"a law's name in a universe", lawName, WorldFileKind::Universe},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        dialogs->messages.clear();
        QElapsedTimer clock;
        clock.start();
        const ReadResult r = read(k.bytes, k.kind);
        QString shown;
        // A simulation stops and its text is built from the result. Other kinds ask, so the shown
        // text is the last dialog message.
        if (r.status == ReadResult::Status::Stopped) {
            shown = zo::WorldLoader::stoppedText(r);
        } else {
            ASSERT_FALSE(dialogs->messages.empty());
            shown = dialogs->messages.back().text;
        }
        // The read must finish within 10 seconds, and the text must quote only the item's start
        // and its length, under 300 characters.
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_LT(shown.size(), 300) << shown.left(400).toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("%1 caratteri").arg(20 << 20)))
            << shown.toStdString();
    }
}

TEST_F(WorldFile, AMissingLibraryAsksWhetherToGoOn) {
    const QStringList items = world();
    const QString expectedText =
        QStringLiteral("Non si dispone della DLL: %1\r\n\r\nCercarla in ") + zo::kSiteAddress;
    // Names that are no available library, compared exactly: none is ever
    // looked for as a file.
    for (const QString& name : {QStringLiteral("Talbrino_Assente"), QStringLiteral("filepietra"),
                                QStringLiteral("../Object DLL/FilePietra")}) {
        SCOPED_TRACE(name.toStdString());
        dialogs->messages.clear();
        dialogs->wasLoopHeld = false;
        dialogs->answers = {zo::Answer::Ok};
        const ReadResult r = read(replaced(items, 41, name));
        EXPECT_EQ(r.status, ReadResult::Status::Complete);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, expectedText.arg(name));
        EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Plug IN"));
        EXPECT_EQ(dialogs->messages[0].buttons, zo::Buttons::OkCancel);
        EXPECT_TRUE(dialogs->wasLoopHeld);
        // The twelve values were passed over; everything else is there.
        EXPECT_EQ(state.LeggiCollection.Count(), 2);
        EXPECT_EQ(state.OggettiCollection.Count(), 0);
        EXPECT_EQ(state.SensiCollection.Count(), 1);
        EXPECT_EQ(state.creatures.count(), 2);
    }

    dialogs->answers = {zo::Answer::Cancel};
    const QStringList sense = replaced(items, 55, QStringLiteral("Talbrino_Radar"));
    EXPECT_EQ(read(sense).status, ReadResult::Status::Cancelled);
    EXPECT_EQ(dialogs->messages.back().text, expectedText.arg(QStringLiteral("Talbrino_Radar")));
    EXPECT_EQ(state.creatures.count(), 0);
    EXPECT_TRUE(populationAgrees(state));
}

TEST_F(WorldFile, AnObjectOutsideTheArenaIsReportedAndKept) {
    // The arena is 459 pixels wide, so 460 lies outside. The object is still kept with that
    // coordinate, and one warning is shown.
    const ReadResult r = read(replaced(world(), 43, QStringLiteral(" 460 ")));  // MouseX
    EXPECT_EQ(r.status, ReadResult::Status::Complete);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text,
              QStringLiteral("L'oggetto Pietra  [1] ha coordinate esterne all'arena"));
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Attenzione!"));
    EXPECT_EQ(dialogs->messages[0].buttons, zo::Buttons::Ok);
    ASSERT_EQ(state.OggettiCollection.Count(), 1);
    EXPECT_EQ(state.OggettiCollection.Item(1)->MouseX(), 460);

    dialogs->messages.clear();
    // 459 equals the width and counts as inside, so no warning.
    read(replaced(world(), 43, QStringLiteral(" 459 ")));  // on the edge: inside
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WorldFile, UniverseFiles) {
    // A simulation read as a universe: the header, the comment and the
    // creatures are passed over as items.
    QStringList items = world();
    items[5] = QStringLiteral(" 300 ");  // the surface's own size is used
    ReadResult r = read(items, WorldFileKind::Universe);
    EXPECT_EQ(r.status, ReadResult::Status::Complete);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(state.CommentText, QStringLiteral(" "));
    EXPECT_EQ(state.arena.width(), 300);
    EXPECT_EQ(state.arena.height(), 394);
    EXPECT_EQ(state.LeggiCollection.Count(), 2);
    EXPECT_EQ(lawSettings(2)[2].toText(), QStringLiteral("beta"));
    EXPECT_EQ(state.OggettiCollection.Count(), 1);
    EXPECT_EQ(state.SensiCollection.Count(), 1);
    EXPECT_EQ(state.creatures.count(), 0);
    EXPECT_TRUE(populationAgrees(state));
    EXPECT_EQ(frame.countField(), QStringLiteral("2 "));
    EXPECT_EQ(state.DefaultNcelle, 60);

    // Written as a universe and read again: the same bytes.
    const QByteArray universe = save(WorldFileKind::Universe);
    // A universe starts at the arena tag and has no GG tag.
    EXPECT_TRUE(universe.startsWith("$$\r\n"));
    EXPECT_FALSE(universe.contains("GG"));
    ASSERT_EQ(read(universe, WorldFileKind::Universe).status, ReadResult::Status::Complete);
    EXPECT_EQ(save(WorldFileKind::Universe), universe);

    // Texture 4 shows the fourth picture.
    ASSERT_EQ(read(replaced(items, 9, QStringLiteral(" 4 ")), WorldFileKind::Universe).status,
              ReadResult::Status::Complete);
    EXPECT_EQ(state.BackgroundTexture, 4);
    EXPECT_EQ(state.arena.backgroundPicture(), frame.texture(4));

    // Every failure asks, with the last item read; OK goes on with the next item.
    struct Case {
        int line;
        QString with;
        QString named;
        int laws;
    } cases[] = {
        {27, QStringLiteral("Legge Gamma"), QStringLiteral("Legge Gamma"), 1},
        {8, QStringLiteral("verde"), QStringLiteral("verde"), 2},
        {41, QStringLiteral("Talbrino_Muro"), QStringLiteral("Talbrino_Muro"), 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        dialogs->messages.clear();
        r = read(replaced(items, k.line, k.with), WorldFileKind::Universe);
        EXPECT_EQ(r.status, ReadResult::Status::Complete);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text,
                  QStringLiteral("Non si dispone della DLL: ") + k.named);
        EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Errore di caricamento..."));
        EXPECT_EQ(dialogs->messages[0].buttons, zo::Buttons::OkCancel);
        EXPECT_EQ(state.LeggiCollection.Count(), k.laws);
        EXPECT_EQ(state.SensiCollection.Count(), 1);
    }
    // Cancel instead of OK ends the universe read as Cancelled.
    dialogs->answers = {zo::Answer::Cancel};
    EXPECT_EQ(read(replaced(items, 27, "Legge Gamma"), WorldFileKind::Universe).status,
              ReadResult::Status::Cancelled);
}

TEST_F(WorldFile, ExamplesSkipTheCommentAndAskOnEveryFailure) {
    const QStringList items = world();
    EXPECT_EQ(read(items, WorldFileKind::Example).status, ReadResult::Status::Complete);
    EXPECT_TRUE(dialogs->messages.empty());
    // An example does not read the comment, leaving a single space, but it does read the
    // creatures.
    EXPECT_EQ(state.CommentText, QStringLiteral(" "));
    EXPECT_EQ(state.creatures.count(), 2);

    const QString site = QStringLiteral("\r\n\r\nCercarla in ") + zo::kSiteAddress;
    read(replaced(items, 27, QStringLiteral("Legge Gamma")), WorldFileKind::Example);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text,
              QStringLiteral("Non si dispone della DLL: Legge Gamma") + site);
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Plug IN"));
    EXPECT_EQ(state.creatures.count(), 2);

    // A failure inside the creatures (a name used twice): the message names
    // the item that failed, OK goes on,
    // and the population holds the creatures read whole.
    dialogs->messages.clear();
    const int bruno = lineOf(items, QStringLiteral("Bruno"));
    // A duplicate name is also shown in the missing-library form; only the first, complete
    // creature is kept.
    EXPECT_EQ(read(replaced(items, bruno, QStringLiteral("Anna")), WorldFileKind::Example).status,
              ReadResult::Status::Complete);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("Non si dispone della DLL: Anna") + site);
    EXPECT_EQ(state.creatures.count(), 1);
    EXPECT_TRUE(populationAgrees(state));
}

// The parser alone: records and problems in file order, nothing asked and
// no world needed. A missing library never ends a read; another problem
// ends a simulation and is read past in the other kinds.
TEST(WorldParser, HandsOutRecordsAndProblemsWithoutAsking) {
    // The dialogs object is installed only to prove the parser never uses it.
    auto dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::setDialogs(dialogs);
    zo::PluginNames names;
    names.addLaw(QStringLiteral("legge alfa"));  // laws are found whatever the case
    names.addLaw(QStringLiteral("Legge Beta"));
    names.addObject(QStringLiteral("FilePietra"));
    names.addSense(QStringLiteral("FileOcchio"));
    const QStringList items = world();
    const int bruno = lineOf(items, QStringLiteral("Bruno"));
    // The records string has one letter per record: C comment, A arena, L law, O object, S sense
    // and G creature section, with W for a whole creature and w for a begun one, M a missing
    // library and P any other problem. "CALLOSGWW" is a full simulation.
    struct Case {
        const char* what;
        QByteArray bytes;
        WorldFileKind kind;
        const char* records;  // Comment Arena Law Object Sense G(section) Whole/begun creature,
                              // Missing library, Problem
        int problemLine;
        QString problemItem;
    } cases[] = {
        {"a whole simulation", lines(items), WorldFileKind::Simulation, "CALLOSGWW", 0, {}},
        {"a missing object", lines(replaced(items, 41, "Talbrino_Assente")),
         WorldFileKind::Simulation, "CALLMSGWW", 41, "Talbrino_Assente"},
        {"an unknown law stops a simulation", lines(replaced(items, 27, "Legge Gamma")),
         WorldFileKind::Simulation, "CALP", 27, "Legge Gamma"},
        {"and is read past in an example", lines(replaced(items, 27, "Legge Gamma")),
         WorldFileKind::Example, "ALPOSGWW", 27, "Legge Gamma"},
        {"a simulation read as a universe", lines(items), WorldFileKind::Universe, "ALLOS", 0, {}},
        {"a name used twice", lines(replaced(items, bruno, "ANNA")), WorldFileKind::Simulation,
         "CALLOSGWwP", bruno, "ANNA"},
        {"the end inside a genome", lines(items.mid(0, bruno + 5)), WorldFileKind::Simulation,
         "CALLOSGWwP", bruno + 5, QString(items[bruno + 4]).remove(0, 1)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        zo::WorldParser parser(k.bytes, k.kind, names);
        // An empty foreign verdict means the bytes were recognised as the kind asked for.
        ASSERT_TRUE(parser.foreign().isEmpty());
        QString seen;
        std::optional<zo::WorldProblem> problem;
        // next yields an empty optional once the records are exhausted, which ends the loop.
        while (const auto record = parser.next()) {
            if (std::holds_alternative<zo::CommentRecord>(*record)) seen += u'C';
            if (std::holds_alternative<zo::ArenaRecord>(*record)) seen += u'A';
            if (std::holds_alternative<zo::LawRecord>(*record)) seen += u'L';
            if (const auto* p = std::get_if<zo::PluginRecord>(&*record))
                seen += p->kind == zo::PluginRecordKind::Object ? u'O' : u'S';
            if (std::holds_alternative<zo::CreatureSection>(*record)) seen += u'G';
            if (const auto* c = std::get_if<zo::CreatureRecord>(&*record))
                seen += c->whole ? u'W' : u'w';
            if (const auto* p = std::get_if<zo::WorldProblem>(&*record)) {
                seen += p->missingLibrary ? u'M' : u'P';
                problem = *p;
            }
        }
        EXPECT_EQ(seen, QString::fromLatin1(k.records));
        if (k.problemLine == 0) continue;
        ASSERT_TRUE(problem);
        EXPECT_EQ(parser.lineOf(*problem), k.problemLine);
        EXPECT_EQ(problem->item, k.problemItem);
    }
    // A file of another kind gives its verdict and no records.
    zo::WorldParser universe(lines(items.mid(2, 9)), WorldFileKind::Simulation, names);
    EXPECT_EQ(universe.foreign(),
              QStringLiteral("Il file non è una simulazione: sembra un universo."));
    EXPECT_FALSE(universe.next());
    // Neither parser asked anything.
    EXPECT_TRUE(dialogs->messages.empty());
    zo::setDialogs(nullptr);
}
