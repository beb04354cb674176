/*
 * Carries out an experiment on disk by choosing one of its tasks in execute. A start or resume
 * checks the world and every varied value once. It then runs each run that has no table yet as a
 * child process of this same program with --run K, a bounded number at a time, and merges the
 * per-run tables into runs.csv, summary.csv and summary.png. A child writes its table under a name
 * private to its process and renames it into runs/run-NNNN.csv only on success, so a run file that
 * exists is a finished run. Merge and resume read back the experiment.json stored in the
 * directory, while list and slurm write out the child commands for running elsewhere.
 */
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>

#include <csignal>
#endif

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <cstdio>
#include <deque>
#include <memory>

#include "ConsoleDialogs.h"
#include "Experiment.h"
#include "HeadlessRun.h"
#include "Progress.h"
#include "app/host/PluginSettings.h"

namespace zo::headless::experiment {

namespace {

const QString kExperimentFile = QStringLiteral("experiment.json");

// Flushed at once so each message appears when it is written, even when it sits between the
// outputs of several runs.
void note(const QString& s) {
    std::fputs(s.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// Returns the status it is given, so callers can end with return fail(...).
int fail(int status, const QString& text) {
    note(QStringLiteral("ZO2: ") + text + u'\n');
    return status;
}

// Whole or not at all: a reader never meets half a file.
bool writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // A short write counts as a failure, and the chain then stops before commit(), so QSaveFile
    // discards what it wrote and any older file stays as it was.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// A missing or unreadable file gives the same empty array as an empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A word made only of the listed characters is used as it is. Anything else, the empty string
// included, is put in single quotes, with each ' turned into '\'' (close, escaped quote, reopen),
// e.g. it's becomes 'it'\''s'.
QString shellQuoted(const QString& s) {
    static const QString plain =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./=:+,@%");
    bool safe = !s.isEmpty();
    for (QChar c : s) safe = safe && plain.contains(c);
    if (safe) return s;
    QString q = s;
    q.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    return u'\'' + q + u'\'';
}

// The experiment file and the output folder are made absolute, so the command works from any
// working directory. --lang is added only when a language was given.
QStringList runArguments(const QString& dir, int run, const QString& lang) {
    QStringList args = {QStringLiteral("--headless"),
                        QStringLiteral("--experiment"),
                        QDir(dir).absoluteFilePath(kExperimentFile),
                        QStringLiteral("--out"),
                        QDir(dir).absolutePath(),
                        QStringLiteral("--run"),
                        QString::number(run)};
    if (!lang.isEmpty()) args << QStringLiteral("--lang") << lang;
    return args;
}

// The world opened once and every varied value set in it, so that a wrong
// name or value stops the experiment before anything runs.
int check(const Experiment& x, const QString& file, const QString& programDir) {
    // Run 1 serves only to open the world. Clearing its sets opens it without run 1's values,
    // which the loop below then applies one by one.
    Options o = x.optionsFor(x.run(1), QString());
    o.sets.clear();
    auto dialogs = std::make_shared<ConsoleDialogs>(false);
    setDialogs(dialogs);
    int status = kSuccess;
    {
        HeadlessRun run(o, programDir, dialogs, programFiles, [](const QString& s) { note(s); });
        status = run.prepare();
        for (const auto& v : x.varied()) {
            if (status != kSuccess) break;
            // These two keys are not plugin settings, so applySetting is not tried on them.
            if (v.key == QStringLiteral("creatures") || v.key == QStringLiteral("cells")) continue;
            for (const QString& value : v.values) {
                // Each value is applied in turn to the same opened state. A non-empty result is
                // the reason it was refused, and the first refusal ends the check with kUsage
                // naming vary.KEY.
                const QString wrong =
                    applySetting(run.state, run.catalogue, *parseAssignment(v.key + u'=' + value));
                if (wrong.isEmpty()) continue;
                status =
                    fail(kUsage, QStringLiteral("%1: \"vary.%2\": %3").arg(file, v.key, wrong));
                break;
            }
        }
    }
    setDialogs(nullptr);
    return status;
}

// The experiment in DIR as it was started.
std::optional<Experiment> stored(const QString& dir, int* status) {
    QString error;
    // Reading the copy in the directory means merge and resume work on exactly what was started
    // there. On failure, status is set to kUsage.
    auto x = Experiment::read(QDir(dir).filePath(kExperimentFile), &error);
    if (!x) *status = fail(kUsage, error);
    return x;
}

// The start of an experiment in DIR: its file written there, unless DIR
// already holds this same experiment.
int prepareDir(const Experiment& x, const QString& dir) {
    const QString path = QDir(dir).filePath(kExperimentFile);
    // Making runs/ also makes DIR itself if it is missing.
    if (!QDir().mkpath(QDir(dir).filePath(QStringLiteral("runs"))))
        return fail(kOutput, QStringLiteral("cannot make the folder ") + dir);
    if (QFileInfo::exists(path)) {
        // Only identical bytes count as the same experiment. Then the directory is reused and its
        // finished runs are kept, since runAll skips them.
        if (readAll(path) != x.asRun())
            return fail(kUsage, QStringLiteral("%1 holds another experiment: --resume it or "
                                               "choose another --out")
                                    .arg(dir));
        return kSuccess;
    }
    if (!writeWhole(path, x.asRun())) return fail(kOutput, QStringLiteral("cannot write ") + path);
    return kSuccess;
}

std::map<int, QByteArray> finishedRuns(const Experiment& x, const QString& dir) {
    std::map<int, QByteArray> out;
    for (int k = 1; k <= x.runs(); ++k)
        if (QFileInfo(runFile(dir, k)).isFile()) out.emplace(k, readAll(runFile(dir, k)));
    return out;
}

int merge(const Experiment& x, const QString& dir, bool quiet) {
    const auto tables = finishedRuns(x, dir);
    QString error;
    const Merged m = mergeRuns(x, tables, &error);
    // mergeRuns sets an error when a run's table has columns other than the first's.
    if (!error.isEmpty()) return fail(kInput, error);
    const QDir d(dir);
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("runs.csv"), m.runs},
                                      std::pair{QStringLiteral("summary.csv"), m.summary}})
        if (!writeWhole(d.filePath(name), bytes))
            return fail(kOutput, QStringLiteral("cannot write ") + d.filePath(name));
    // Written through QSaveFile like the tables, so a failed save leaves no half image.
    QSaveFile png(d.filePath(QStringLiteral("summary.png")));
    if (!png.open(QIODevice::WriteOnly) ||
        !summaryPlot(m.summary, QStringLiteral("energy_mean")).save(&png, "PNG") || !png.commit())
        return fail(kOutput, QStringLiteral("cannot write ") + png.fileName());
    // The tables are still written with the runs present. A shortfall is then reported, e.g. 10
    // files of 12 runs gives "2 of 12 runs are missing" with kRunsFailed.
    const int missing = x.runs() - static_cast<int>(tables.size());
    if (missing > 0)
        return fail(kRunsFailed, QStringLiteral("%1 of %2 runs are missing from %3")
                                     .arg(missing)
                                     .arg(x.runs())
                                     .arg(dir));
    if (!quiet) note(QStringLiteral("ZO2: %1 runs merged in %2\n").arg(x.runs()).arg(dir));
    return kSuccess;
}

// Every run DIR lacks, 'jobs' at a time, each its own process.
int runAll(const Experiment& x, const QString& dir, const ExperimentOptions& o) {
    // What a stopped run left: its runs end with the experiment, so nobody writes these now.
    const QDir runs(QDir(dir).filePath(QStringLiteral("runs")));
    // Left-over tables are named run-K.csv.part-PID by runOne. With no run of this experiment
    // going, they can only be remains.
    for (const QString& part : runs.entryList({QStringLiteral("run-*.csv.part-*")}, QDir::Files))
        QFile::remove(runs.filePath(part));
    std::deque<int> pending;
    for (int k = 1; k <= x.runs(); ++k)
        if (!QFileInfo(runFile(dir, k)).isFile()) pending.push_back(k);
    const int total = static_cast<int>(pending.size());
    // A positive --jobs is used as given, otherwise the ideal thread count, and never fewer than
    // one.
    const int jobs = std::max(1, o.jobs > 0 ? o.jobs : QThread::idealThreadCount());
    if (!o.quiet && total < x.runs())
        note(QStringLiteral("ZO2: %1 of %2 runs already done\n")
                 .arg(x.runs() - total)
                 .arg(x.runs()));

    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    int running = 0, finished = 0, failed = 0;
    double busySeconds = 0;  // the runs' own times, summed
    // Fills the free slots from the queue. The handlers call it again when a run ends, so a new
    // run starts as each one ends.
    std::function<void()> startNext = [&] {
        while (running < jobs && !pending.empty()) {
            const int k = pending.front();
            pending.pop_front();
            // Parented to the loop so it is freed with it at the latest; the handlers free it
            // sooner with deleteLater.
            auto* p = new QProcess(&loop);
            // Standard output is discarded, while standard error is kept for the last line shown
            // when the run fails.
            p->setStandardOutputFile(QProcess::nullDevice());
            auto started = std::make_shared<QElapsedTimer>();
            started->start();
            QObject::connect(
                p, &QProcess::finished, &loop,
                [&, p, k, started](int code, QProcess::ExitStatus how) {
                    --running;
                    ++finished;
                    const double took = started->elapsed() / 1000.0;
                    busySeconds += took;
                    const QString err = QString::fromLocal8Bit(p->readAllStandardError()).trimmed();
                    p->deleteLater();
                    // A crash or kill, or any exit status other than kSuccess, counts as a
                    // failure.
                    if (how != QProcess::NormalExit || code != kSuccess) {
                        ++failed;
                        const QString last = err.section(u'\n', -1);
                        note(QStringLiteral("ZO2: run %1 failed (%2)%3\n")
                                 .arg(k)
                                 .arg(how != QProcess::NormalExit
                                          ? QStringLiteral("stopped")
                                          : QStringLiteral("status %1").arg(code))
                                 .arg(last.isEmpty() ? QString() : QStringLiteral(": ") + last));
                    } else if (!o.quiet) {
                        const int left = total - finished;
                        // Mean time per finished run × runs left ÷ the slots those runs can use.
                        // E.g. 40 s over 4 finished runs, 8 left and 4 jobs gives 10 × 8 ÷ 4 = 20
                        // s. With 2 left it divides by 2, not 4.
                        const double eta =
                            busySeconds / finished * left / std::min(jobs, std::max(1, left));
                        note(QStringLiteral("ZO2: run %1 done in %2, %3 of %4 finished, about %5 "
                                            "left\n")
                                 .arg(k)
                                 .arg(Progress::duration(took))
                                 .arg(finished)
                                 .arg(total)
                                 .arg(Progress::duration(left > 0 ? eta : 0)));
                    }
                    startNext();
                    // The loop ends only when nothing is running and the queue is empty.
                    if (running == 0 && pending.empty()) loop.quit();
                });
            QObject::connect(p, &QProcess::errorOccurred, &loop,
                             [&, p, k](QProcess::ProcessError e) {
                                 // A process that never started sends no finished signal, so this
                                 // is where its slot is freed and counted. Other errors are left
                                 // to the finished handler.
                                 if (e != QProcess::FailedToStart) return;
                                 --running;
                                 ++finished;
                                 ++failed;
                                 note(QStringLiteral("ZO2: run %1 could not start: %2\n")
                                          .arg(k)
                                          .arg(p->errorString()));
                                 p->deleteLater();
                                 startNext();
                                 if (running == 0 && pending.empty()) loop.quit();
                             });
            // Counted before start(), so a failure to start, which decrements it, cannot drive it
            // below the real number.
            ++running;
            p->start(QCoreApplication::applicationFilePath(), runArguments(dir, k, o.lang));
        }
    };
    if (total > 0) {
        startNext();
        // The check keeps exec from waiting when no process is still counted as running.
        if (running > 0) loop.exec();
    }
    // Merging runs even after failures, so the finished runs are always merged. A failure status
    // then takes precedence over the merge's own.
    const int merged = merge(x, dir, o.quiet);
    if (failed > 0)
        return fail(kRunsFailed, QStringLiteral("%1 of %2 runs failed; --resume %3 runs them again")
                                     .arg(failed)
                                     .arg(total)
                                     .arg(dir));
    return merged;
}

// Run K alone, in this process: its table appears whole or not at all.
int runOne(const Experiment& x, const QString& dir, int k) {
    // Only the upper bound is checked here.
    if (k > x.runs())
        return fail(kUsage, QStringLiteral("--run is 1 to %1, not %2").arg(x.runs()).arg(k));
    const QString target = runFile(dir, k);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return fail(kOutput, QStringLiteral("cannot make the folder of ") + target);
    // Its own partial name, so a second try of the same run never meets it.
    const QString part = target + QStringLiteral(".part-%1").arg(::getpid());
#ifdef __linux__
    // Stopping the experiment stops its runs; a run of a scheduler ends with it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    auto dialogs = std::make_shared<ConsoleDialogs>(false);
    setDialogs(dialogs);
    int status = kSuccess;
    {
        // The run's statistics go to the private partial name, not to the final table.
        HeadlessRun run(x.optionsFor(x.run(k), part), QCoreApplication::applicationDirPath(),
                        dialogs);
        status = run.execute();
    }
    setDialogs(nullptr);
    if (status != kSuccess) {
        // A failed run removes its partial file, so it leaves nothing behind.
        QFile::remove(part);
        return status;
    }
    // rename() replaces at once; a run done twice leaves the same bytes.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) !=
        0) {
        // The partial is removed when it cannot take the final name.
        QFile::remove(part);
        return fail(kOutput, QStringLiteral("cannot write ") + target);
    }
    return kSuccess;
}

// Prints one complete shell command per run on standard output, quoted so each line can be pasted
// into a shell or a job list.
int list(const Experiment& x, const QString& dir, const QString& lang) {
    const QString program = QCoreApplication::applicationFilePath();
    QByteArray out;
    for (int k = 1; k <= x.runs(); ++k) {
        QStringList words = {shellQuoted(program)};
        for (const QString& a : runArguments(dir, k, lang)) words << shellQuoted(a);
        out += words.join(u' ').toLocal8Bit() + '\n';
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    std::fflush(stdout);
    return kSuccess;
}

int slurm(const Experiment& x, const QString& dir, const QString& lang) {
    const QString program = QCoreApplication::applicationFilePath();
    QStringList run = {shellQuoted(program)};
    // Built with run 0, then the 0 after --run is replaced by "$SLURM_ARRAY_TASK_ID" in double
    // quotes so the shell expands it. The array 1-N matches run numbers, e.g. task 5 of 1-12 runs
    // --run 5.
    const QStringList args = runArguments(dir, 0, lang);
    for (qsizetype i = 0; i < args.size(); ++i)
        run << (args[i] == QStringLiteral("0") && i > 0 && args[i - 1] == QStringLiteral("--run")
                    ? QStringLiteral("\"$SLURM_ARRAY_TASK_ID\"")
                    : shellQuoted(args[i]));
    const QString logs = shellQuoted(QDir(dir).absoluteFilePath(QStringLiteral("runs")));
    // The three-string arg() fills %1 to %3, the number fills %4, and the last arg() fills %5 and
    // %6. In the log name, %A and %a are left for Slurm to fill with the job and task ids.
    const QString text =
        QStringLiteral(
            "#!/bin/bash\n"
            "# One task per run of the experiment; each writes its own runs/run-K.csv.\n"
            "# Submit with: sbatch %1\n"
            "# then, when every task has ended: %2 --headless --merge %3\n"
            "#SBATCH --job-name=zo2-experiment\n"
            "#SBATCH --array=1-%4\n"
            "#SBATCH --ntasks=1\n"
            "#SBATCH --cpus-per-task=1\n"
            "#SBATCH --output=%5/slurm-%A_%a.log\n"
            "export QT_QPA_PLATFORM=offscreen\n"
            "exec %6\n")
            .arg(shellQuoted(QDir(dir).absoluteFilePath(QStringLiteral("experiment.sbatch"))),
                 shellQuoted(program), shellQuoted(QDir(dir).absolutePath()))
            .arg(x.runs())
            .arg(logs, run.join(u' '));
    const QString path = QDir(dir).filePath(QStringLiteral("experiment.sbatch"));
    if (!writeWhole(path, text.toUtf8()))
        return fail(kOutput, QStringLiteral("cannot write ") + path);
    // The owner may then run the script directly as well as submit it.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    note(QStringLiteral("ZO2: %1 written: %2 tasks\n").arg(path).arg(x.runs()));
    return kSuccess;
}

}  // namespace

QString runFile(const QString& dir, int run) {
    // Zero-padded to at least four digits: run 7 gives runs/run-0007.csv, and run 12345 keeps all
    // five digits.
    return QDir(dir).filePath(QStringLiteral("runs/run-%1.csv").arg(run, 4, 10, QLatin1Char('0')));
}

// Task One reads the file it is given and runs at once, without check or prepareDir. The commands
// made by runAll, list and slurm point it at the directory's stored experiment.json.
int execute(const ExperimentOptions& o, const QString& programDir) {
    using Task = ExperimentOptions::Task;
    int status = kSuccess;
    if (o.task == Task::Merge) {
        const auto x = stored(o.dir, &status);
        return x ? merge(*x, o.dir, o.quiet) : status;
    }
    if (o.task == Task::Resume) {
        const auto x = stored(o.dir, &status);
        if (!x) return status;
        if (const int s = check(*x, QDir(o.dir).filePath(kExperimentFile), programDir);
            s != kSuccess)
            return s;
        return runAll(*x, o.dir, o);
    }

    QString error;
    const auto x = Experiment::read(o.file, &error);
    if (!x) return fail(kUsage, error);
    if (o.task == Task::One) return runOne(*x, o.dir, o.run);

    // Checking comes before prepareDir, so a wrong name or value writes nothing into the
    // directory.
    if (const int s = check(*x, o.file, programDir); s != kSuccess) return s;
    if (const int s = prepareDir(*x, o.dir); s != kSuccess) return s;
    switch (o.task) {
        case Task::List:
            return list(*x, o.dir, o.lang);
        case Task::Slurm:
            return slurm(*x, o.dir, o.lang);
        default:
            return runAll(*x, o.dir, o);
    }
}

}  // namespace zo::headless::experiment
