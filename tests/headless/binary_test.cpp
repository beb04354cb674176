// The real program run without a window, as a user or a sweep runs it, with
// no display in its environment.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/CoreTestApp.h"

namespace {

// The built program is run as a child process in every test; kData is the folder that holds the
// hand-made inputs tiny.zos and small.zou.
const QString kProgram = QStringLiteral(ZO_PROGRAM_DIR "/ZO2");
const QString kData = QStringLiteral(ZO_HEADLESS_DATA);

// Outcome of one run. status stays -1 when the process ran past the time limit or did not exit
// normally, so any expected exit code then fails, while err still shows what it managed to write.
struct Ran {
    int status = -1;
    QString out, err;
};

// Starts the program with args in a copy of the system environment. Each extraEnv entry is split
// at its first '=', so a value that itself holds '=' stays whole.
Ran zo2(const QStringList& args, const QStringList& extraEnv = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The user's own settings (the language chosen) do not reach the runs.
    static const QTemporaryDir noSettings;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), noSettings.path());
    // Inserted after XDG_CONFIG_HOME, so an entry for the same name replaces the empty settings
    // folder, as the language test does.
    for (const QString& setting : extraEnv)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    // Whatever the environment says, a headless run touches no display.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Forcing xcb while no display variable is set leaves the run no display to reach through
    // another platform plug-in.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(kProgram, args);
    Ran r;
    // Waits up to 240 s. On a timeout or a crash the process is killed and reaped before
    // returning, and standard output is dropped.
    if (!p.waitForFinished(240000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }
    r.status = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Returns an empty array when the file cannot be opened, so a missing output shows up as empty in
// the checks that follow.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in this void helper ends only the helper, not the calling test.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets a fresh temporary folder; path() names a file inside it.
class Binary : public ::testing::Test {
  protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
    const QString tiny = kData + QStringLiteral("/tiny.zos");
    const QString small = kData + QStringLiteral("/small.zou");
};

}  // namespace

TEST_F(Binary, SameSeedGivesIdenticalFilesAndAnotherSeedOthers) {
    auto run = [&](const char* seed, const char* tag) {
        const QString t = QString::fromUtf8(tag);
        const Ran r =
            zo2({"--headless", "--universe", small, "--creatures", "30", "--cells", "40",
                 "--cycles", "400", "--every", "50", "--seed", seed, "--save",
                 dir.filePath(t + ".zos"), "--stats", dir.filePath(t + ".csv"), "--quiet"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        return std::pair(read(dir.filePath(t + ".zos")), read(dir.filePath(t + ".csv")));
    };
    // a and b share seed 7 and must match byte for byte, in the saved world and in the statistics;
    // c uses seed 8 and must differ in both.
    const auto a = run("7", "a"), b = run("7", "b"), c = run("8", "c");
    ASSERT_FALSE(a.first.isEmpty());
    ASSERT_FALSE(a.second.isEmpty());
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    EXPECT_NE(a.first, c.first);
    EXPECT_NE(a.second, c.second);
    // The saved world is a simulation of 30 creatures, and it opens again.
    EXPECT_TRUE(a.first.startsWith("TT/\r\n"));
    // With 400 cycles every 50 there is the header, cycle 0 and cycles 50, 100 … 400: 1 + 1 + 8
    // lines, each ended by '\n'.
    EXPECT_EQ(a.second.count('\n'), 1 + 9);  // header, cycle 0, 50..400
    // Reopens the saved world with --strict; the statistics row for cycle 0 must report 30
    // creatures.
    const Ran again = zo2({"--headless", "--open", path("a.zos"), "--cycles", "10", "--strict",
                           "--stats", path("again.csv"), "--quiet"});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(read(path("again.csv")).contains("\n0,30,"));
}

// Worked numbers: energies 5, 2, -4 give mean 1, min -4, max 5; cells 3, 5, 1 give mean 3; sense
// cells 1, 2, 0 give mean 1. After cycle 2 they are 4, 1, -5 (mean 0); after cycle 4 they are 3,
// 0, -6 (mean -1). Cycle 5 is not a multiple of 2, yet it still gets a final row, with the values
// unchanged.
TEST_F(Binary, StatisticsOfAWorldWorkedOutByHand) {
    // Three creatures of energies 5, 2 and -4 (small enough to come through
    // the reading unchanged), cells 0..2, 0..4 and 0..0 with one, two and no
    // sense cells, and a law that takes one energy from each every second
    // cycle and renews nobody within the run.
    const Ran r = zo2({"--headless", "--open", tiny, "--cycles", "5", "--every", "2", "--stats",
                       path("s.csv"), "--quiet"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The population's own figures, then the lineage's: three networks of
    // different sizes, three founders, no common ancestor.
    QList<QByteArray> lines = read(path("s.csv")).split('\n');
    // Takes the first seven fields of every line, the header included. split leaves an empty last
    // element after the final '\n', and that element adds the extra "\n" at the end of the
    // expected text.
    QByteArray population;
    for (QByteArray& l : lines) {
        QList<QByteArray> fields = l.split(',');
        population += fields.mid(0, 7).join(',') + '\n';
        // Skips the header and that empty tail; each data row must have 11 fields, and fields 7, 9
        // and 10 must read 3, 3 and -1. Field 8 is not checked.
        if (&l != &lines.front() && !l.isEmpty()) {
            ASSERT_EQ(fields.size(), 11) << l.toStdString();
            EXPECT_EQ(fields[7] + ',' + fields[9] + ',' + fields[10], "3,3,-1") << l.toStdString();
        }
    }
    EXPECT_EQ(population, QByteArray("cycle,creatures,energy_mean,energy_min,energy_max,cells_mean,"
                                     "sense_cells_mean\n"
                                     "0,3,1.000,-4,5,3.000,1.000\n"
                                     "2,3,0.000,-5,4,3.000,1.000\n"
                                     "4,3,-1.000,-6,3,3.000,1.000\n"
                                     "5,3,-1.000,-6,3,3.000,1.000\n"
                                     "\n"));
}

TEST_F(Binary, ExitStatuses) {
    QByteArray truncated = read(tiny);
    truncated.chop(60);  // inside the last creature's record
    write(path("truncated.zos"), truncated);
    // Nine identical lines: a file that the program takes for DNA when it is given as a universe.
    write(path("genome.dna"), QByteArray(" 1 \r\n").repeated(9));

    // The statuses used here: 0 for a run that succeeds, 2 for a command-line error, 3 for an
    // input that cannot be read, 4 for an output that cannot be written.
    const struct {
        QStringList args;
        int status;
        const char* expected;  // in standard error, or in standard output for status 0
    } cases[] = {
        {{"--help"}, 0, "--cycles N       run N cycles, then stop (required)"},
        {{"--version"}, 0, "ZO2 1.2"},
        {{"--headless", "--open", tiny, "--cycles", "3", "--quiet"}, 0, ""},
        {{"--headless", "--open", tiny}, 2, "ZO2: --cycles is required\nusage:"},
        {{"--headless", "--open", tiny, "--cycles", "3", "--colour", "red"},
         2,
         "ZO2: unknown option --colour\nusage:"},
        {{"--open", tiny, "--cycles", "3"}, 2, "ZO2: --cycles needs --headless\nusage:"},
        {{"--headless", "--open", path("none.zos"), "--cycles", "3"},
         3,
         "Attenzione: Non è stato possibile aprire il file"},
        {{"--headless", "--example", "Bussola", "--cycles", "3"}, 0, ""},
        {{"--headless", "--open", path("truncated.zos"), "--cycles", "3"},
         3,
         "ZO2: cannot read all of"},
        {{"--headless", "--open", small, "--cycles", "3"},
         3,
         "Attenzione: Il file non è una simulazione: sembra un universo.\nZO2: cannot read all of"},
        {{"--headless", "--universe", path("genome.dna"), "--creatures", "5", "--cells", "5",
          "--cycles", "3"},
         3,
         "Attenzione: Il file non è un universo: sembra un file DNA."},
        {{"--headless", "--lang", "en", "--open", small, "--cycles", "3"},
         3,
         "Warning: The file is not a simulation: it seems to be a universe."},
        {{"--headless", "--open", tiny, "--cycles", "3", "--lang", "fr"},
         2,
         "ZO2: --lang is it or en, not 'fr'\nusage:"},
        {{"--headless", "--open", tiny, "--cycles", "3", "--stats", path("no/dir/s.csv")},
         4,
         "ZO2: cannot write"},
        {{"--headless", "--open", tiny, "--cycles", "3", "--save", path("no/dir/o.zos")},
         4,
         "ZO2: cannot write"},
    };
    for (const auto& c : cases) {
        const Ran r = zo2(c.args);
        const std::string line = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.status, c.status) << line << "\n" << r.err.toStdString();
        // Only --help and --version, which are not headless, print on standard output. For the
        // headless cases of status 0 the expected text is empty, and contains("") always holds, so
        // there only the status is checked.
        const QString& where = c.status == 0 && !c.args.contains("--headless") ? r.out : r.err;
        EXPECT_TRUE(where.contains(QString::fromUtf8(c.expected))) << line << "\n"
                                                                   << where.toStdString();
        // A command-line error prints its reason and then the full usage, so more than three line
        // ends.
        if (c.status == 2) {
            EXPECT_GT(r.err.count(u'\n'), 3);  // the reason, then the usage
        }
    }
}

// The usage names the command as it was started: the link on the path of
// an installed program, or the program itself.
TEST_F(Binary, TheUsageNamesTheCommandAsStarted) {
    // A link named zo2 to the program: the usage must name the command by the name it was started
    // with, not by the program's own name ZO2.
    const QString link = path("zo2");
    ASSERT_TRUE(QFile::link(kProgram, link));
    QProcess p;
    p.start(link, {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString viaLink = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(viaLink.contains(QStringLiteral("\n  zo2 FILE.zos | FILE.zou ")))
        << viaLink.toStdString();
    EXPECT_TRUE(viaLink.contains(QStringLiteral("\n  zo2 --headless --open FILE.zos")));
    EXPECT_FALSE(viaLink.contains(QStringLiteral("ZO2 --headless")));

    // Started directly with --cycles but without --headless: status 2, and the usage names ZO2.
    const Ran direct = zo2({QStringLiteral("--cycles"), QStringLiteral("3")});
    EXPECT_EQ(direct.status, 2);
    EXPECT_TRUE(direct.err.contains(QStringLiteral("\n  ZO2 --headless --open FILE.zos")))
        << direct.err.toStdString();
}

// A run follows the language chosen in the workbench unless --lang says
// otherwise.
TEST_F(Binary, MessagesFollowTheStoredLanguageUnlessLangIsGiven) {
    // The file sits at ZO2/ZO2.conf under the folder that XDG_CONFIG_HOME points to; in the cases
    // with stored = true it sets the language to English.
    ASSERT_TRUE(QDir().mkpath(path("config/ZO2")));
    write(path("config/ZO2/ZO2.conf"), "[interface]\nlanguage=en\n");
    const QString english = "Warning: The file is not a simulation: it seems to be a universe.";
    const QString italian = "Attenzione: Il file non è una simulazione: sembra un universo.";
    const struct {
        QStringList lang;
        bool stored;
        QString expected;
    } cases[] = {
        {{}, true, english},
        {{"--lang", "it"}, true, italian},
        {{}, false, italian},
        {{"--lang", "en"}, false, english},
    };
    for (const auto& c : cases) {
        // Without a stored file the messages are Italian unless --lang en is given; --lang it
        // overrides a stored en.
        const QStringList env =
            c.stored ? QStringList{"XDG_CONFIG_HOME=" + path("config")} : QStringList{};
        const Ran r =
            zo2(QStringList{"--headless", "--open", small, "--cycles", "3"} + c.lang, env);
        EXPECT_EQ(r.status, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.expected))
            << c.lang.join(u' ').toStdString() << " " << c.stored << "\n"
            << r.err.toStdString();
    }
}

TEST_F(Binary, WhatIsNotAFileOrTooLargeIsRefusedWithoutBeingRead) {
    const QString fifo = path("tubo.zos");
    // A named pipe with mode 0600, read-write for the owner only. Like /dev/zero and the folder
    // below, it must be refused as not a regular file.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString folder = path("cartella.zos");
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString file;
        QStringList env;
        QString expected;
    } cases[] = {
        {"/dev/zero", {}, "/dev/zero non è un file ordinario: non è stato aperto."},
        {fifo, {}, fifo + " non è un file ordinario: non è stato aperto."},
        {folder, {}, folder + " non è un file ordinario: non è stato aperto."},
        {tiny,
         {"ZO_MAX_FILE_BYTES=100"},
         "Il file " + tiny +
             QStringLiteral(" è troppo grande (%1 byte, al massimo 100)")
                 .arg(QFileInfo(tiny).size())},
    };
    for (const auto& c : cases) {
        const Ran r = zo2({"--headless", "--open", c.file, "--cycles", "3"}, c.env);
        EXPECT_EQ(r.status, 3) << c.file.toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.expected)) << r.err.toStdString();
    }
    // A limit above the file's size lets it through.
    const Ran fits = zo2({"--headless", "--open", tiny, "--cycles", "3", "--quiet"},
                         {QStringLiteral("ZO_MAX_FILE_BYTES=%1").arg(QFileInfo(tiny).size())});
    EXPECT_EQ(fits.status, 0) << fits.err.toStdString();
}

TEST_F(Binary, StrictEndsARunOnAMissingLibraryThatOtherwiseGoesOn) {
    // The hand-made world with an object whose library is not installed.
    QByteArray bytes = read(tiny);
    // The extra record is the marker byte, the library name, then twelve " 0 " lines, each ended
    // by \r\n. QByteArray::replace puts it before every "GG\r\n" in the file.
    QByteArray record = "\xA3\r\nTalbrino_Assente\r\n";
    for (int i = 0; i < 12; ++i) record += " 0 \r\n";
    bytes.replace("GG\r\n", record + "GG\r\n");
    write(path("missing.zos"), bytes);
    const QString message = QStringLiteral("Plug IN: Non si dispone della DLL: Talbrino_Assente\n");

    // Without --strict the missing library is reported first on standard error, the run still ends
    // with status 0, and the saved world still holds the Carlo line.
    const Ran easy = zo2({"--headless", "--open", path("missing.zos"), "--cycles", "4", "--save",
                          path("easy.zos"), "--quiet"});
    EXPECT_EQ(easy.status, 0) << easy.err.toStdString();
    EXPECT_TRUE(easy.err.startsWith(message)) << easy.err.toStdString();
    EXPECT_TRUE(read(path("easy.zos")).contains("\r\nCarlo\r\n"));

    // With --strict the same message ends the run with status 3 before anything is saved.
    const Ran strict = zo2({"--headless", "--open", path("missing.zos"), "--cycles", "4", "--save",
                            path("strict.zos"), "--quiet", "--strict"});
    EXPECT_EQ(strict.status, 3);
    EXPECT_TRUE(strict.err.startsWith(message)) << strict.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("strict.zos")));
}

// Standard error is a pipe here, not a terminal. For 200 cycles that gives ten progress lines, at
// k·10 % and k·20 cycles (k = 3 gives "30% 60/200"), then one summary line: 11 in all.
TEST_F(Binary, ProgressIsALineEveryTenthWithoutATerminalAndNothingWhenQuiet) {
    const Ran r = zo2({"--headless", "--open", tiny, "--cycles", "200"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11) << r.err.toStdString();
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(lines[k - 1].startsWith(
            QStringLiteral("ZO2: %1% %2/200 cycles, ").arg(10 * k).arg(20 * k)))
            << lines[k - 1].toStdString();
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("ZO2: 200 cycles in ")));
    EXPECT_TRUE(lines[10].contains(QStringLiteral(" cycles/s, peak memory ")));

    const Ran quiet = zo2({"--headless", "--open", tiny, "--cycles", "200", "--quiet"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.err.isEmpty()) << quiet.err.toStdString();
}

// --strict turns a missing plug-in library in any example into status 3, and the fixed seed keeps
// each run repeatable.
TEST_F(Binary, EveryExampleRunsWithAllItsPlugins) {
    for (const char* name : {"Bussola", "Visiva", "Predatori", "Riconosci"}) {
        const Ran r = zo2({"--headless", "--example", name, "--cycles", "30", "--strict", "--quiet",
                           "--seed", "1"});
        EXPECT_EQ(r.status, 0) << name << "\n" << r.err.toStdString();
    }
}
