// The pieces of a run without a window, in process: the command line, the
// console dialogs, the progress report and the run driver over a world made
// in the test (the real program is run in headless_binary_test.cpp).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "EstensioniLeggi.h"
#include "app/headless/ConsoleDialogs.h"
#include "app/headless/HeadlessRun.h"
#include "app/headless/Options.h"
#include "app/headless/Progress.h"
#include "app/headless/Statistics.h"
#include "creature/NomClass.h"
#include "tests/support/CoreTestApp.h"
#include "zo/Random.h"

using namespace zo::headless;

namespace {

// Tests for the parts of a run without a window: command-line parsing, console dialogs that answer
// by themselves, progress output with an injected clock, and HeadlessRun driving a world built by
// MadeFiles. RunFixture::make parses a command line, forces quiet output, installs a
// ConsoleDialogs as the global dialogs, and hands HeadlessRun a factory that creates MadeFiles and
// records it in the fixture. execute() then calls TalkingLaw once per cycle and writes stats rows
// into the temporary folder. Console messages and final notes collect in notes, and TearDown
// clears the global dialogs and the random seed between tests.
QStringList split(const char* line) {
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

}  // namespace

TEST(Options, ValidCommandLines) {
    // With no --every the row interval defaults to 100, and the seed stays unset.
    Parsed p = parseArguments(split("--headless --open w.zos --cycles 500"));
    ASSERT_EQ(p.action, Parsed::Action::Run) << p.error.toStdString();
    EXPECT_EQ(p.options.source, Options::Source::Open);
    EXPECT_EQ(p.options.path, QStringLiteral("w.zos"));
    EXPECT_EQ(p.options.cycles, 500);
    EXPECT_EQ(p.options.every, 100);
    EXPECT_FALSE(p.options.seed);
    EXPECT_FALSE(p.options.strict || p.options.quiet);

    // Options may come in any order and in the --name=value form. The seed accepts the largest
    // 64-bit value, and the example name is matched without regard to case.
    p = parseArguments(
        split("--cycles=0 --example predatori --headless --seed 18446744073709551615 "
              "--save o.zos --stats=o.csv --every 7 --strict --quiet"));
    ASSERT_EQ(p.action, Parsed::Action::Run) << p.error.toStdString();
    EXPECT_EQ(p.options.source, Options::Source::Example);
    EXPECT_EQ(p.options.example, 3);
    EXPECT_EQ(p.options.cycles, 0);
    EXPECT_EQ(p.options.seed, UINT64_MAX);
    EXPECT_EQ(p.options.save, QStringLiteral("o.zos"));
    EXPECT_EQ(p.options.stats, QStringLiteral("o.csv"));
    EXPECT_EQ(p.options.every, 7);
    EXPECT_TRUE(p.options.strict && p.options.quiet);

    // Both limits are accepted here: 255 creatures, and 0 cells.
    p = parseArguments(split("--headless --universe u.zou --creatures 255 --cells 0 --cycles 1"));
    ASSERT_EQ(p.action, Parsed::Action::Run) << p.error.toStdString();
    EXPECT_EQ(p.options.source, Options::Source::Universe);
    EXPECT_EQ(p.options.creatures, 255);
    EXPECT_EQ(p.options.cells, 0);

    EXPECT_EQ(parseArguments({}).action, Parsed::Action::Workbench);
    // Without --headless, any other arguments (here the Qt platform option) are left for the
    // workbench.
    EXPECT_EQ(parseArguments(split("-platform xcb")).action, Parsed::Action::Workbench);
    EXPECT_EQ(parseArguments(split("--version")).action, Parsed::Action::Version);
    // Help wins over everything else, even a broken line.
    EXPECT_EQ(parseArguments(split("--headless --cycles x --help")).action, Parsed::Action::Help);
}

// Every bad line must give Action::Error with a reason on one line; the limits appear as 256
// creatures, 900 cells and a seed of 2^64, each one past its range.
TEST(Options, WrongCommandLinesSayWhy) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"--open w.zos --cycles 5", "--cycles needs --headless"},
        {"--headless --cycles 5", "one of --open, --example, --universe is needed"},
        {"--headless --open a --example Visiva --cycles 5", "only one of"},
        {"--headless --open w.zos", "--cycles is required"},
        {"--headless --open w.zos --cycles -1", "--cycles needs a whole number"},
        {"--headless --open w.zos --cycles 1e3", "--cycles needs a whole number"},
        {"--headless --open w.zos --cycles", "--cycles needs a value"},
        {"--headless --open w.zos --cycles 5 --cycles 6", "--cycles is given twice"},
        {"--headless --open w.zos --cycles 5 --every 0", "--every needs a whole number from 1"},
        {"--headless --open w.zos --cycles 5 --seed 18446744073709551616", "--seed needs"},
        {"--headless --open w.zos --cycles 5 --frames 3", "unknown option --frames"},
        {"--headless --open w.zos --cycles 5 extra", "unexpected argument 'extra'"},
        {"--headless --open= --cycles 5", "--open needs a file name"},
        {"--headless --quiet=1 --open w.zos --cycles 5", "--quiet takes no value"},
        {"--headless --example Nessuno --cycles 5", "--example is one of Bussola, Visiva"},
        {"--headless --universe u.zou --cycles 5", "--universe needs --creatures and --cells"},
        {"--headless --universe u.zou --creatures 0 --cells 5 --cycles 5", "--creatures needs"},
        {"--headless --universe u.zou --creatures 256 --cells 5 --cycles 5", "--creatures needs"},
        {"--headless --universe u.zou --creatures 6 --cells 900 --cycles 5", "--cells needs"},
        {"--headless --open w.zos --creatures 6 --cycles 5", "go with --universe"},
    };
    for (const auto& c : cases) {
        const Parsed p = parseArguments(split(c.line));
        EXPECT_EQ(p.action, Parsed::Action::Error) << c.line;
        EXPECT_TRUE(p.error.contains(QString::fromUtf8(c.reason)))
            << c.line << " -> " << p.error.toStdString();
        EXPECT_FALSE(p.error.contains(u'\n')) << c.line;
    }
}

TEST(ConsoleDialogs, PrintTitleAndTextAndAnswerByStrictness) {
    QString out;
    auto write = [&](const QString& s) { out += s; };
    // The two dialogs share one output sink; easy answers as if the user agreed, while strict
    // refuses wherever a refusal exists.
    ConsoleDialogs easy(false, write), strict(true, write);

    EXPECT_EQ(easy.message(QStringLiteral("Non si dispone della DLL: X\r\n\r\nCercarla"),
                           QStringLiteral("Plug IN"), zo::Buttons::OkCancel),
              zo::Answer::Ok);
    // The title is printed before the text, and Windows line breaks become plain newlines.
    EXPECT_EQ(out, QStringLiteral("Plug IN: Non si dispone della DLL: X\n\nCercarla\n"));
    EXPECT_EQ(easy.message(QStringLiteral("t"), QString(), zo::Buttons::YesNo), zo::Answer::Yes);
    EXPECT_FALSE(
        easy.input(QStringLiteral("Numero di creature:"), QStringLiteral("Inserisci"), {}));
    EXPECT_FALSE(easy.file({}));
    // input and file, which return nothing, are counted as shown like the messages.
    EXPECT_EQ(easy.shown(), 4);
    EXPECT_FALSE(easy.mustStop());

    // Strict asks for a stop only after a dialog has been shown, not before.
    EXPECT_FALSE(strict.mustStop());
    EXPECT_EQ(strict.message(QStringLiteral("t"), QStringLiteral("T"), zo::Buttons::OkCancel),
              zo::Answer::Cancel);
    EXPECT_EQ(strict.message(QStringLiteral("t"), QStringLiteral("T"), zo::Buttons::YesNo),
              zo::Answer::No);
    // A dialog with only Ok has no refusal, so even strict answers Ok.
    EXPECT_EQ(strict.message(QStringLiteral("t"), QStringLiteral("T"), zo::Buttons::Ok),
              zo::Answer::Ok);
    EXPECT_TRUE(strict.mustStop());
}

// With a clock at 50 cycles a second there is one line at each tenth, none at 0%, so ten lines in
// all.
TEST(Progress, LinesEveryTenthAndASummary) {
    QStringList lines;
    double now = 100.0;
    Progress p(
        1000, Progress::Mode::Lines, [&](const QString& s) { lines << s; }, [&] { return now; });
    for (int done = 0; done <= 1000; ++done) {
        now = 100.0 + done / 50.0;  // 50 cycles a second
        p.update(done);
    }
    ASSERT_EQ(lines.size(), 10);
    // At 100 cycles, 2 s have passed; the 900 cycles left at 50/s take 18 s, shown as "0:18". The
    // last line leaves out the time left.
    EXPECT_EQ(lines[0], QStringLiteral("ZO2: 10% 100/1000 cycles, 50 cycles/s, 0:18 left\n"));
    EXPECT_EQ(lines[9], QStringLiteral("ZO2: 100% 1000/1000 cycles, 50 cycles/s\n"));
    // The second argument, 2048, is shown as 2.0 MB, so it is counted in units of 1024 bytes per
    // MB; the 1000 cycles took 20 s.
    p.finish(1000, 2048);
    EXPECT_EQ(lines.last(),
              QStringLiteral("ZO2: 1000 cycles in 20.00 s, 50 cycles/s, peak memory 2.0 MB\n"));

    // 3725 s is 1 h 2 min 5 s; 59.6 s rounds to 60 and so becomes "1:00".
    EXPECT_EQ(Progress::duration(3725), QStringLiteral("1:02:05"));
    EXPECT_EQ(Progress::duration(59.6), QStringLiteral("1:00"));
}

TEST(Progress, BarRedrawnInPlaceAtMostFiveTimesASecond) {
    QStringList out;
    double now = 0;
    Progress p(
        100, Progress::Mode::Bar, [&](const QString& s) { out << s; }, [&] { return now; });
    // A hundred updates spread evenly over one second of clock.
    for (int done = 0; done <= 100; ++done) {
        now = done * 0.01;  // one second in all
        p.update(done);
    }
    // At 0, every 0.2 s, and the last.
    EXPECT_GE(out.size(), 5);
    EXPECT_LE(out.size(), 7);
    // Every redraw starts with a carriage return, so the bar overwrites itself on the same line.
    for (const QString& s : out) EXPECT_TRUE(s.startsWith(u'\r')) << s.toStdString();
    EXPECT_TRUE(out.last().contains(QStringLiteral("[##############################] 100%")));
    EXPECT_TRUE(out.last().contains(QStringLiteral("100/100 cycles, 100 cycles/s")));
    p.finish(100, 0);
    // finish ends the bar line with a newline before the summary, and a peak memory of 0 leaves
    // out the memory part.
    EXPECT_EQ(out[out.size() - 2], QStringLiteral("\n"));
    EXPECT_FALSE(out.last().contains(QStringLiteral("memory")));

    // Off mode writes nothing, neither updates nor the summary.
    Progress quiet(
        100, Progress::Mode::Off, [&](const QString& s) { out << s; }, [&] { return now; });
    const auto before = out.size();
    quiet.update(50);
    quiet.finish(100, 1);
    EXPECT_EQ(out.size(), before);
}

namespace {

// A law that counts its calls, shows a message at one of them, and may
// throw from a given call on.
struct TalkingLaw : EstensioneLeggi {
    int calls = 0;
    int talkAt = 0;
    int failFrom = 0;
    void Esegui(NomletCollection& n, SensiCollection&) override {
        ++calls;
        // Each call takes 1 energy from every creature, which gives the falling energy means the
        // run tests expect.
        for (const auto& c : n) c->setEnergia(static_cast<int16_t>(c->Energia() - 1));
        // The message goes through the global dialogs, so it reaches whatever ConsoleDialogs make
        // installed.
        if (calls == talkAt) zo::showMessage(QStringLiteral("ahi"), QStringLiteral("Legge"));
        if (failFrom > 0 && calls >= failFrom) throw std::runtime_error("rotta");
    }
};

// Files that hold one world made here: two creatures and a law.
struct MadeFiles : WorldFiles {
    zo::SimulationState& s;
    std::shared_ptr<TalkingLaw> law;
    int creatures = 2;
    Outcome outcome = Outcome::Loaded;
    QStringList saved;
    MadeFiles(zo::SimulationState& st, std::shared_ptr<TalkingLaw> l) : s(st), law(std::move(l)) {}
    // Ignores the path and kind; clears the state and builds creature i with energy 100·i, then
    // adds the shared law. The result is whatever outcome the test set.
    Outcome open(const QString&, Kind) override {
        s.clearsub();
        for (int i = 1; i <= creatures; ++i) {
            auto c = std::make_shared<NomClass>();
            c->setName(QString::number(i));
            c->setNcelle(3);
            c->CreaNuovo(s.SensiCollection);
            c->setEnergia(static_cast<int16_t>(100 * i));
            s.creatures.add(c);
        }
        s.LeggiCollection.Add(law);
        return outcome;
    }
    // Records the path and reports success, so tests can see whether and where a save happened.
    bool save(const QString& path) override {
        saved << path;
        return true;
    }
    QString examplePath(int) const override { return QString(); }
};

struct RunFixture : ::testing::Test {
    QTemporaryDir dir;
    std::shared_ptr<TalkingLaw> law = std::make_shared<TalkingLaw>();
    // Set by the factory when HeadlessRun calls it. Tests use it right after make, before execute,
    // so the factory has run by then.
    MadeFiles* files = nullptr;
    QString notes;

    // Both are global and would carry over into the next test.
    void TearDown() override {
        zo::setDialogs(nullptr);
        zo::Random::instance().clearSeed();
    }

    std::unique_ptr<HeadlessRun> make(const char* line, bool strict) {
        Parsed p = parseArguments(split(line));
        EXPECT_EQ(p.action, Parsed::Action::Run) << p.error.toStdString();
        // The line's own --strict is overridden, and quiet keeps progress output out of notes.
        p.options.strict = strict;
        p.options.quiet = true;
        // Relative stats names are put into the temporary folder, which statsLines reads.
        if (!p.options.stats.isEmpty()) p.options.stats = dir.filePath(p.options.stats);
        auto dialogs =
            std::make_shared<ConsoleDialogs>(strict, [&](const QString& s) { notes += s; });
        zo::setDialogs(dialogs);
        // The factory captures the fixture by reference, so it uses whatever law the fixture holds
        // at the time it is called.
        auto factory = [&](zo::SimulationState& s, zo::PluginCatalogue&, const QString&) {
            auto f = std::make_unique<MadeFiles>(s, law);
            files = f.get();
            return f;
        };
        return std::make_unique<HeadlessRun>(p.options, dir.filePath(QStringLiteral("none")),
                                             dialogs, factory,
                                             [&](const QString& s) { notes += s; });
    }
    QStringList statsLines() {
        QFile f(dir.filePath(QStringLiteral("s.csv")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

}  // namespace

// Seven cycles with rows every 3 give rows at cycles 0, 3, 6 and 7, plus the header, for 5 lines.
// Energies 100 and 200 lose 1 per cycle: a mean of 150 at cycle 0, 147 at 3, 144 at 6 and 143 at
// 7.
TEST_F(RunFixture, RunsExactlyTheCyclesAskedWithRowsAtZeroEveryKAndTheLast) {
    auto run = make("--headless --open w --cycles 7 --every 3 --stats s.csv --save out.zos", false);
    ASSERT_EQ(run->execute(), kSuccess) << notes.toStdString();
    EXPECT_EQ(run->cyclesDone(), 7);
    EXPECT_EQ(law->calls, 7);
    EXPECT_EQ(run->state.Cicli, 7);
    EXPECT_EQ(run->state.GraphicsOn, 0);
    EXPECT_TRUE(run->state.PauseTag.isEmpty());
    EXPECT_EQ(files->saved, QStringList{QStringLiteral("out.zos")});

    const QStringList lines = statsLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("cycle,creatures,energy_mean,energy_min,energy_max,"
                                       "cells_mean,sense_cells_mean,distinct_genomes,"
                                       "mean_distance,founder_lines,mrca_age"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0,2,150.000,100,200,4.000,")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("3,2,147.000,97,197,4.000,")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("6,2,144.000,94,194,4.000,")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("7,2,143.000,93,193,4.000,")));
}

// When the last cycle is a multiple of every, it gets only one row: the header plus rows 0, 3 and
// 6.
TEST_F(RunFixture, LastRowIsNotRepeatedOnAMultipleOfK) {
    auto run = make("--headless --open w --cycles 6 --every 3 --stats s.csv", false);
    ASSERT_EQ(run->execute(), kSuccess);
    const QStringList lines = statsLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("6,")));
}

// In the easy run the message is printed and the run goes on to all 6 cycles.
TEST_F(RunFixture, AMessageDuringTheRunGoesToTheConsoleAndUnderStrictEndsIt) {
    law->talkAt = 4;
    auto easy = make("--headless --open w --cycles 6 --stats s.csv --every 1", false);
    ASSERT_EQ(easy->execute(), kSuccess);
    EXPECT_TRUE(notes.contains(QStringLiteral("Legge: ahi\n")));
    EXPECT_EQ(law->calls, 6);

    // The same law object serves both runs, so its call count is reset.
    law->calls = 0;
    notes.clear();
    auto strict = make("--headless --open w --cycles 6 --stats s.csv --every 1 --save x", true);
    // Under strict the message ends the run with kInput after 4 cycles, and the requested save is
    // skipped.
    EXPECT_EQ(strict->execute(), kInput);
    EXPECT_EQ(strict->cyclesDone(), 4);
    EXPECT_TRUE(notes.contains(QStringLiteral("Legge: ahi\n")));
    EXPECT_TRUE(files->saved.isEmpty());
    // What was measured before the message stays.
    EXPECT_EQ(statsLines().size(), 1 + 4);
}

// A law that throws every cycle: the run goes on and says so at the end;
// under --strict the first failure ends it with status 3.
TEST_F(RunFixture, FailuresPassedOverAreToldAndStrictStopsAtTheFirst) {
    // Calls 2 to 5 throw, so the easy run passes over 4 failures and reports them at the end.
    law->setNome(QStringLiteral("Legge rotta"));
    law->failFrom = 2;
    auto run = make("--headless --open w --cycles 5", false);
    EXPECT_EQ(run->execute(), kSuccess) << notes.toStdString();
    EXPECT_EQ(run->cyclesDone(), 5);
    EXPECT_TRUE(
        notes.contains(QStringLiteral("ZO2: 4 failures passed over: cycle (Legge rotta) x4\n")))
        << notes.toStdString();

    notes.clear();
    // A fresh law restarts the count; make's factory picks it up because it reads the fixture's
    // law when called.
    law = std::make_shared<TalkingLaw>();
    law->setNome(QStringLiteral("Legge rotta"));
    law->failFrom = 2;
    run = make("--headless --open w --cycles 5", true);
    // Under strict the first throw, at cycle 2, ends the run with kInput.
    EXPECT_EQ(run->execute(), kInput);
    EXPECT_EQ(run->cyclesDone(), 2);
    EXPECT_EQ(notes, QStringLiteral("ZO2: stopped at cycle 2 (--strict): 1 failure passed over: "
                                    "cycle (Legge rotta) x1\n"));
}

TEST_F(RunFixture, AnInputNotReadWholeEndsTheRunBeforeAnyCycle) {
    // Every outcome other than Loaded must end the run with kInput before the law is called.
    for (auto outcome : {WorldFiles::Outcome::NotOpened, WorldFiles::Outcome::Stopped,
                         WorldFiles::Outcome::Cancelled}) {
        law->calls = 0;
        auto run = make("--headless --open w --cycles 6", false);
        files->outcome = outcome;
        EXPECT_EQ(run->execute(), kInput);
        EXPECT_EQ(law->calls, 0);
    }
}

TEST_F(RunFixture, AnEmptyWorldEndsAtCycleZero) {
    auto run = make("--headless --open w --cycles 6 --stats s.csv", false);
    // Zero creatures end the run at cycle 0, with one row of zeros; mrca_age is -1 there.
    files->creatures = 0;
    ASSERT_EQ(run->execute(), kSuccess);
    EXPECT_EQ(run->cyclesDone(), 0);
    EXPECT_EQ(statsLines(),
              (QStringList{QString::fromLatin1(StatsFile::header()).trimmed(),
                           QStringLiteral("0,0,0.000,0,0,0.000,0.000,0,0.000,0,-1")}));
    EXPECT_TRUE(notes.contains(QStringLiteral("no creatures")));
}

// A stats folder or save folder that does not exist gives kOutput, and neither run reaches a
// cycle.
TEST_F(RunFixture, UnwritableOutputsEndTheRunWithTheirOwnStatus) {
    auto stats = make("--headless --open w --cycles 2 --stats no/such/dir/s.csv", false);
    EXPECT_EQ(stats->execute(), kOutput);
    auto save = make("--headless --open w --cycles 2 --save /no/such/dir/o.zos", false);
    EXPECT_EQ(save->execute(), kOutput);
    EXPECT_EQ(law->calls, 0);
}
