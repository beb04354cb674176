// --set and experiments through the real program, as a user runs them.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "tests/support/CoreTestApp.h"

namespace {

// The program under test, at the path the build gives; every test below starts it as a separate
// process and checks only its exit status, its output and the files it writes.
const QString kProgram = QStringLiteral(ZO_PROGRAM_DIR "/ZO2");
const QString kData = QStringLiteral(ZO_HEADLESS_DATA);

// Outcome of one run of the program. The status stays at -1 when the run timed out or did not end
// normally, so an expectation of status 0, 2 or 5 fails instead of reading empty output as an
// answer.
struct Ran {
    int status = -1;
    QString out, err;
};

// Every child gets the system environment with XDG_CONFIG_HOME pointed at one empty temporary
// folder, made once and shared by all runs of this test binary, so settings in the user's config
// folder are not read from there. The display variables are removed so no run can reach a display.
QProcessEnvironment environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    static const QTemporaryDir noSettings;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), noSettings.path());
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

// Waits up to 280 seconds. On a timeout or an abnormal end the process is killed and reaped before
// returning, and the result keeps status -1 with empty output and error text.
Ran run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    Ran r;
    if (!p.waitForFinished(280000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitCode();
    // Both streams are read only after the process has ended, and they are decoded with the local
    // 8-bit encoding.
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

Ran zo2(const QStringList& args) {
    return run(kProgram, args);
}

// Returns an empty array when the file cannot be opened, so callers can count or compare without
// checking first that the file exists.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here returns only from this helper, not from the test that called it.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Element i of the saved state of the first record named 'record' in a simulation file.
QString savedElement(const QByteArray& file, const QString& record, int i) {
    const QList<QByteArray> lines = file.split('\n');
    // The bound k + i < size keeps lines[k + i] in range. When no record matches, the returned
    // "(no ...)" text never equals an expected number, so the expectation fails and names the
    // record.
    for (qsizetype k = 0; k + i < lines.size(); ++k)
        if (QString::fromLatin1(lines[k]).trimmed() == record)
            return QString::fromLatin1(lines[k + i]).trimmed();
    return QStringLiteral("(no %1)").arg(record);
}

// Lists every file under the folder, including subfolders, as paths relative to it. Sorting lets
// two folders be compared by list equality whatever order the iterator walked them in.
QStringList filesIn(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

// The universe file that most tests here open, or copy beside their experiment.
const QString kAll13 = kData + QStringLiteral("/all13.zou");

TEST(SetOption, ChangesEachPluginsSavedStateBeforeTheFirstCycle) {
    QTemporaryDir dir;
    const struct {
        const char* set;
        const char* record;  // as the file names it
        int element;
        const char* expected;
    } cases[] = {
        {"Talbrino_Cibo.Morsi=77", "Talbrino_Cibo", 4, "77"},
        {"Talbrino_Veleno.Morsi=9", "Talbrino_Veleno", 4, "9"},
        {"Talbrino_CiboMobile.Energia=123", "Talbrino_CiboMobile", 4, "123"},
        {"Talbrino_Cacciatore.Velocità=6", "Talbrino_Cacciatore", 3, "6"},
        {"Talbrino_Muro.#1=321", "Talbrino_Muro", 1, "321"},
        {"Talbrino_Moto.Massima=66", "Talbrino_Moto", 2, "66"},
        {"Talbrino_Raggio.Assorbita=222", "Talbrino_Raggio", 3, "222"},
        {"Talbrino_Vista.Campo X=17", "Talbrino_Vista", 2, "17"},
        {"Talbrino_Bussola2D.Oggetto=2", "Talbrino_Bussola2D", 1, "2"},
        {"Talbrino_Incrocio.CrossPnt=33", "Talbrino Cross-Over 1.0", 9, "33"},
        {"Talbrino DarwinBest 1.0.Tempo=4321", "Talbrino DarwinBest 1.0", 1, "4321"},
    };
    // With --cycles 0 the world is saved before any cycle runs, so each saved element holds
    // exactly the value that its --set gave.
    QStringList args = {"--headless", "--universe", kAll13,   "--creatures",
                        "3",          "--cells",    "30",     "--cycles",
                        "0",          "--quiet",    "--save", dir.filePath("out.zos")};
    // All eleven settings go into one run, each as its own --set pair.
    for (const auto& c : cases) args << "--set" << QString::fromUtf8(c.set);
    const Ran r = zo2(args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray saved = read(dir.filePath("out.zos"));
    // A record can be named differently from the plug-in given to --set, as the cross-over case
    // shows, so each case carries both names.
    for (const auto& c : cases)
        EXPECT_EQ(savedElement(saved, QString::fromUtf8(c.record), c.element),
                  QString::fromLatin1(c.expected))
            << c.set;

    // The timer and the detector show no settings: naming one is an error.
    for (const char* lib : {"Talbrino_Ritmo", "Talbrino_Radar"}) {
        // The setting name given here is beside the point: for these two plug-ins any setting must
        // be refused with status 2, and the message must show their list of settings as empty.
        const Ran e =
            zo2({"--headless", "--universe", kAll13, "--creatures", "3", "--cells", "30",
                 "--cycles", "0", "--set", QString::fromLatin1(lib) + QStringLiteral(".Ritmo=1")});
        // Status 2 is the status these tests expect for every refused option or experiment file.
        EXPECT_EQ(e.status, 2);
        EXPECT_TRUE(e.err.contains(QStringLiteral("(its settings: none)"))) << e.err.toStdString();
    }
}

TEST(SetOption, AWrongSettingEndsWithStatusTwoAndOneLine) {
    const struct {
        QStringList set;
        const char* says;
    } cases[] = {
        {{"--set", "Talbrino_Nulla.Energia=1"}, "ZO2: --set no plug-in 'Talbrino_Nulla'"},
        {{"--set", "Talbrino_Cibo.Sapore=1"}, "has no setting 'Sapore'"},
        {{"--set", "Talbrino_Cibo.Morsi=500"}, "Talbrino_Cibo.Morsi is from 0 to 200, not 500"},
        {{"--set", "Talbrino_Cibo.Morsi=tanti"}, "needs a number, not 'tanti'"},
        {{"--set", "Talbrino_Cibo.Morsi=1", "--set", "Talbrino_Cibo.Morsi=x"}, "not 'x'"},
    };
    // Each case writes its statistics into a fresh folder, so a missing s.csv shows that the run
    // stopped before its first cycle. In the last case the first --set is valid, and the second
    // one's error must still be the one line reported.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        QTemporaryDir dir;
        const Ran r =
            zo2(QStringList{"--headless", "--universe", kAll13, "--creatures", "3", "--cells", "30",
                            "--cycles", "5", "--stats", dir.filePath("s.csv")} +
                c.set);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.says)) ||
                    r.err.contains(QString::fromUtf8(c.says)))
            << r.err.toStdString();
        // Exactly one newline: the whole error is a single line.
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        // Nothing ran.
        EXPECT_FALSE(QFile::exists(dir.filePath("s.csv")));
    }
    // The form check must also apply when a saved simulation is opened with --open instead of a
    // universe.
    const Ran bad = zo2(
        {"--headless", "--open", kData + "/tiny.zos", "--cycles", "1", "--set", "Senza punto=1"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.startsWith("ZO2: --set needs PLUGIN.SETTING=VALUE"))
        << bad.err.toStdString();
}

// The experiment varies two settings over two values each, with two repetitions, which makes 8
// runs. Each run has 300 cycles sampled every 100, giving the rows for cycles 0, 100, 200 and 300.
class Experiments : public ::testing::Test {
  protected:
    void SetUp() override {
        // The experiment file names its universe by the bare name all13.zou, so a copy must sit
        // beside it in the same folder.
        ASSERT_TRUE(QFile::copy(kAll13, dir.filePath("all13.zou")));
        write(file, R"({
  "universe": "all13.zou", "creatures": 12, "cells": 30,
  "cycles": 300, "every": 100, "repetitions": 2, "seed": 5,
  "vary": {"Talbrino_Cibo.Energia": [20, 200], "Talbrino_Incrocio.Tempo": [100, 250]}
})");
    }
    QString out(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Joins the two tables with a "--" line between them, so two output folders compare equal only
    // when both tables match byte for byte.
    static QByteArray results(const QString& d) {
        return read(d + "/runs.csv") + "--\n" + read(d + "/summary.csv");
    }

    QTemporaryDir dir;
    // Declared after dir, so dir already exists when this path is built from it.
    const QString file = dir.filePath("exp.json");
};

// The guide's worked example ships beside its world and is a valid
// experiment: 3 x 3 combinations of 5 repetitions.
TEST_F(Experiments, TheGuidesExampleShipsBesideItsWorld) {
    const QString example = QStringLiteral(ZO_PROGRAM_DIR "/Example/cibo.json");
    ASSERT_TRUE(QFile::exists(example));
    const Ran listed = zo2({"--headless", "--experiment", example, "--out", out("cibo"), "--list"});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    // 3 x 3 combinations x 5 repetitions gives 45 commands, one per line of output.
    EXPECT_EQ(listed.out.split(u'\n', Qt::SkipEmptyParts).size(), 45);
}

TEST_F(Experiments, OneOrTwoJobsAndTheListedCommandsGiveTheSameFiles) {
    const Ran one = zo2({"--headless", "--experiment", file, "--out", out("one"), "--jobs", "1"});
    // Eight progress lines are expected, one for each of the 2 x 2 x 2 runs.
    ASSERT_EQ(one.status, 0) << one.err.toStdString();
    // A line per finished run, with the count and the time left.
    EXPECT_EQ(one.err.count(QStringLiteral(" done in ")), 8) << one.err.toStdString();
    EXPECT_TRUE(one.err.contains(QStringLiteral("8 of 8 finished, about 0:00 left")));

    const QByteArray runs = read(out("one") + "/runs.csv");
    const QList<QByteArray> rows = runs.split('\n');
    EXPECT_EQ(rows[0],
              "run,repetition,seed,Talbrino_Cibo.Energia,Talbrino_Incrocio.Tempo,cycle,creatures,"
              "energy_mean,energy_min,energy_max,cells_mean,sense_cells_mean,distinct_genomes,"
              "mean_distance,founder_lines,mrca_age");
    // One header, 8 runs x 4 sampled cycles, and the empty piece after the final newline: 34
    // pieces in all.
    EXPECT_EQ(rows.size(), 1 + 8 * 4 + 1);  // cycles 0, 100, 200, 300 of each run
    // Run 1 is repetition 1 and run 8 is repetition 2; its last row is rows[32].
    EXPECT_TRUE(rows[1].startsWith("1,1,"));
    EXPECT_TRUE(rows[32].startsWith("8,2,"));
    // One header plus 4 combinations x 4 sampled cycles gives 17 newlines.
    EXPECT_EQ(read(out("one") + "/summary.csv").count('\n'), 1 + 4 * 4);
    // Repetitions are compared on the same draws: run 1 and run 3 share a seed.
    EXPECT_EQ(rows[1].split(',')[2], rows[9].split(',')[2]);
    // rows[9] begins run 3 and rows[5] begins run 2. So runs alternate repetitions, each
    // repetition number shares one seed across combinations, and the two repetitions of a
    // combination differ.
    EXPECT_NE(rows[1].split(',')[2], rows[5].split(',')[2]);
    // Richer food leaves other figures than poor food.
    EXPECT_NE(rows[4].mid(rows[4].indexOf(",300,")), rows[20].mid(rows[20].indexOf(",300,")));
    const QImage plot(out("one") + "/summary.png");
    EXPECT_FALSE(plot.isNull());
    EXPECT_TRUE(read(out("one") + "/experiment.json").contains("\"version\""));

    const Ran two =
        zo2({"--headless", "--experiment", file, "--out", out("two"), "--jobs", "2", "--quiet"});
    ASSERT_EQ(two.status, 0) << two.err.toStdString();
    // Two jobs must give the same bytes as one, so the merged tables cannot depend on which run
    // finishes first.
    EXPECT_EQ(results(out("two")), results(out("one")));

    // One command per run, for a scheduler; then the merge.
    const Ran listed = zo2({"--headless", "--experiment", file, "--out", out("list"), "--list"});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    const QStringList commands = listed.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(commands.size(), 8);
    write(out("commands"), listed.out.toLocal8Bit());
    // Runs the listed commands two at a time with parallel when it is installed, otherwise one
    // after another as a shell script.
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    const Ran ran = parallel.isEmpty()
                        ? run(QStringLiteral("/bin/sh"), {out("commands")})
                        : run(parallel, {"--will-cite", "-j", "2", "-a", out("commands")});
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    // The listed commands write only per-run tables; runs.csv appears only after --merge.
    EXPECT_FALSE(QFile::exists(out("list") + "/runs.csv"));
    const Ran merged = zo2({"--headless", "--merge", out("list")});
    ASSERT_EQ(merged.status, 0) << merged.err.toStdString();
    EXPECT_EQ(results(out("list")), results(out("one")));

    // The cluster's job array: one task per run, then the merge.
    const Ran slurm = zo2({"--headless", "--experiment", file, "--out", out("list"), "--slurm"});
    ASSERT_EQ(slurm.status, 0) << slurm.err.toStdString();
    // --slurm writes its batch file into the same out folder, with one array task per run,
    // numbered 1 to 8.
    const QByteArray batch = read(out("list") + "/experiment.sbatch");
    EXPECT_TRUE(batch.contains("#SBATCH --array=1-8\n")) << batch.toStdString();
    EXPECT_TRUE(batch.contains("--run \"$SLURM_ARRAY_TASK_ID\"")) << batch.toStdString();
}

TEST_F(Experiments, AKilledExperimentResumesToTheSameFilesWithoutRepeatingRuns) {
    // An uninterrupted run of the same experiment, kept as the reference for the resumed one.
    const Ran whole = zo2({"--headless", "--experiment", file, "--out", out("whole"), "--quiet"});
    ASSERT_EQ(whole.status, 0) << whole.err.toStdString();

    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(kProgram, {"--headless", "--experiment", file, "--out", out("cut"), "--jobs", "1"});
    ASSERT_TRUE(p.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms, for up to 120 seconds, until run 2's table exists. SIGKILL then ends the
    // program at once, with no chance to finish or tidy up.
    while (!QFile::exists(out("cut") + "/runs/run-0002.csv") && waited.elapsed() < 120000)
        QThread::msleep(20);
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished();
    // Its run under way ends with it; whatever is left is whole.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(out("cut") + "/runs.csv"));
    const QStringList before = filesIn(out("cut") + "/runs");
    EXPECT_GE(before.size(), 2);
    // Each .csv left in runs/ must reach cycle 300, that is, be a whole table; other files are
    // skipped here.
    for (const QString& f : before) {
        if (!f.endsWith(QStringLiteral(".csv"))) continue;
        EXPECT_TRUE(read(out("cut") + "/runs/" + f).contains("\n300,")) << f.toStdString();
    }

    // Resuming with two jobs must end with the same tables as the uninterrupted run.
    const Ran resumed = zo2({"--headless", "--resume", out("cut"), "--jobs", "2"});
    ASSERT_EQ(resumed.status, 0) << resumed.err.toStdString();
    EXPECT_TRUE(resumed.err.contains(QStringLiteral("runs already done")))
        << resumed.err.toStdString();
    EXPECT_EQ(results(out("cut")), results(out("whole")));

    // A run's leftovers never count: a half-written table is run again.
    QFile::remove(out("cut") + "/runs/run-0005.csv");
    // Run 5's finished table is replaced by a .part file holding a cut-off table. Resume must run
    // 5 again, and the file list must then match the reference, so the .part file must be gone.
    write(out("cut") + "/runs/run-0005.csv.part-1", "cycle,creatures\n0,");
    const Ran again = zo2({"--headless", "--resume", out("cut"), "--quiet"});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(results(out("cut")), results(out("whole")));
    EXPECT_EQ(filesIn(out("cut") + "/runs"), filesIn(out("whole") + "/runs"));
}

TEST_F(Experiments, AFailedRunIsReportedTheOthersGoOnAndResumeFinishes) {
    // A folder where run 3's table belongs: that run cannot be written.
    ASSERT_TRUE(QDir().mkpath(out("failing") + "/runs/run-0003.csv"));
    const Ran r = zo2({"--headless", "--experiment", file, "--out", out("failing"), "--jobs", "2"});
    // The experiment ends with status 5 when any run failed; the failed run's own status, 4,
    // appears in its message.
    EXPECT_EQ(r.status, 5);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ZO2: run 3 failed (status 4): ZO2: cannot write")))
        << r.err.toStdString();
    EXPECT_EQ(r.err.count(QStringLiteral(" done in ")), 7);
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 of 8 runs failed"))) << r.err.toStdString();
    // The tables hold the runs that ended.
    EXPECT_EQ(read(out("failing") + "/runs.csv").count('\n'), 1 + 7 * 4);

    ASSERT_TRUE(QDir(out("failing") + "/runs/run-0003.csv").removeRecursively());
    // With the obstacle removed, resume runs only run 3. That gives one progress line, and
    // runs.csv then holds all 8 runs.
    const Ran again = zo2({"--headless", "--resume", out("failing")});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(QStringLiteral("7 of 8 runs already done")));
    EXPECT_EQ(again.err.count(QStringLiteral(" done in ")), 1);
    EXPECT_EQ(read(out("failing") + "/runs.csv").count('\n'), 1 + 8 * 4);
}

TEST_F(Experiments, AWrongFileEndsWithStatusTwoNamingTheFieldAndRunsNothing) {
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"universe": "all13.zou", "creatures": 5, "cells": 30, "cycles": 10,)",
         "not valid JSON"},
        {R"({"universe": "all13.zou", "creatures": 5, "cells": 30, "cycles": 10,
             "repetitions": 0})",
         "\"repetitions\""},
        {R"({"world": "missing.zos", "cycles": 10, "repetitions": 1})", "\"world\": no file"},
        {R"({"universe": "all13.zou", "creatures": 5, "cells": 30, "cycles": 10,
             "repetitions": 1, "vary": {"Talbrino_Cibo.Sapore": [1, 2]}})",
         "\"vary.Talbrino_Cibo.Sapore\": Talbrino_Cibo.Sapore: "},
        {R"({"universe": "all13.zou", "creatures": 5, "cells": 30, "cycles": 10,
             "repetitions": 1, "vary": {"Talbrino_Cibo.Morsi": [100, 1000]}})",
         "\"vary.Talbrino_Cibo.Morsi\": Talbrino_Cibo.Morsi is from 0 to 200, not 1000"},
    };
    // The first case is cut-off JSON; the others are valid JSON with one field wrong. Every case
    // must end with status 2 on one line, and each fresh out folder must stay empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        write(file, c.json);
        QTemporaryDir outDir;
        const Ran r = zo2({"--headless", "--experiment", file, "--out", outDir.path()});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_EQ(filesIn(outDir.path()), QStringList());
    }
}

}  // namespace
