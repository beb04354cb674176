/*
 * Carries out one windowless run as a fixed chain of steps, each returning kSuccess or the exit
 * status that ends the chain. execute clears the count of passed-over failures, calls
 * executeSteps, and then reports those failures once. executeSteps calls prepare, startVideo,
 * runCycles, finishVideo, snapshot, tree and save, in that order. The run owns the
 * SimulationState, a manually driven SimulationLoop and the PluginCatalogue, while a WorldFiles
 * object from the factory reads and writes worlds. After each step that can show a message, the
 * shared ConsoleDialogs are asked whether --strict must stop the run.
 */
#include "HeadlessRun.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "Progress.h"
#include "Statistics.h"
#include "app/core/LineageTree.h"
#include "app/core/Population.h"
#include "app/core/RunControl.h"
#include "app/core/Twips.h"
#include "app/host/PluginSettings.h"
#include "zo/CarryOn.h"
#include "zo/Random.h"

namespace zo::headless {

WorldFiles::~WorldFiles() = default;

// loop is built from state, so state must stay declared before loop in the class, because members
// are initialised in declaration order.
HeadlessRun::HeadlessRun(Options options, const QString& programDir,
                         std::shared_ptr<ConsoleDialogs> dialogs, FilesFactory files, Writer note)
    : loop(state, SimulationLoop::Drive::Manual),
      catalogue(programDir),
      options_(std::move(options)),
      programDir_(programDir),
      dialogs_(std::move(dialogs)),
      note_(std::move(note)) {
    // With no writer given, notes go unbuffered to standard error.
    if (!note_)
        note_ = [](const QString& s) {
            std::fputs(s.toLocal8Bit().constData(), stderr);
            std::fflush(stderr);
        };
    // Built in the body, after catalogue and programDir_ exist, because the factory receives
    // references to them.
    files_ = files(state, catalogue, programDir_);
    // Nothing in a run waits on the event loop but deferred deletions and the
    // encoder's pipe, so a yield (every fifth cycle) hands it control only
    // when some time has passed since the last one.
    pumpClock_.start();
    // With loop as the connection's context, the connection ends when loop is destroyed. With
    // kPumpMs = 20, yields at cycles 5, 10 and 15 that fall within 20 ms of the last pump skip
    // processEvents, and only the first yield after 20 ms runs it.
    QObject::connect(&loop, &SimulationLoop::yielded, &loop, [this] {
        if (!QCoreApplication::instance() || pumpClock_.elapsed() < kPumpMs) return;
        pumpClock_.restart();
        QCoreApplication::processEvents();
    });
}

HeadlessRun::~HeadlessRun() = default;

// Returns the status unchanged, so a step can end with return fail(...).
int HeadlessRun::fail(int status, const QString& text) {
    note_(QStringLiteral("ZO2: ") + text + u'\n');
    return status;
}

int HeadlessRun::execute() {
    // What failed before this run (a run in the same process) is not its own.
    forgetPassedOver();
    // No summary is printed after kInput; a --strict stop on a failure has already printed
    // failuresText in its own message.
    const int status = executeSteps();
    // Failures passed over are said once, at the end, with where they came from.
    if (status != kInput && passedOverSinceForget() > 0)
        note_(QStringLiteral("ZO2: ") + failuresText() + u'\n');
    return status;
}

// One entry per place. A place "where" with plug-in "P" and count 2 gives "where (P) x2", and an
// entry with no plug-in drops the parentheses. The total, taken from the counter since the last
// forget, picks "failure" for 1 and "failures" otherwise.
QString HeadlessRun::failuresText() {
    QStringList places;
    for (const PassedOverCount& c : passedOverCounts())
        places << QStringLiteral("%1%2 x%3")
                      .arg(QString::fromStdString(c.where),
                           c.plugin.empty()
                               ? QString()
                               : QStringLiteral(" (%1)").arg(QString::fromStdString(c.plugin)))
                      .arg(c.count);
    const uint64_t n = passedOverSinceForget();
    return QStringLiteral("%1 %2 passed over: %3")
        .arg(static_cast<qulonglong>(n))
        .arg(n == 1 ? QStringLiteral("failure") : QStringLiteral("failures"))
        .arg(places.join(QStringLiteral(", ")));
}

// A video failure is returned only after snapshot, tree and save have all succeeded; a failure in
// any of them takes precedence.
int HeadlessRun::executeSteps() {
    if (const int s = prepare(); s != kSuccess) return s;
    if (const int s = startVideo(); s != kSuccess) return s;
    if (const int s = runCycles(); s != kSuccess) return s;
    // A lost video does not cost the world or the picture.
    const int video = finishVideo();
    if (const int s = snapshot(); s != kSuccess) return s;
    if (const int s = tree(); s != kSuccess) return s;
    if (const int s = save(); s != kSuccess) return s;
    return video;
}

int HeadlessRun::prepare() {
    // Before anything draws: the plug-ins' constructors may.
    if (options_.seed) Random::instance().setSeed(*options_.seed);

    // Only the folders are checked here, so a missing folder fails with kOutput before any plug-in
    // is loaded or any world is read. The stats file is opened in runCycles instead.
    for (const QString& out : {options_.save, options_.snapshot, options_.births, options_.tree}) {
        if (out.isEmpty()) continue;
        const QFileInfo dir(QFileInfo(out).absolutePath());
        if (!dir.isDir() || !dir.isWritable())
            return fail(
                kOutput,
                QStringLiteral("cannot write %1: no writable folder %2").arg(out, dir.filePath()));
    }

    // Each plug-in library that fails to load becomes a message through showMessage; under
    // --strict the stopForMessage check below then ends the run.
    catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili, state.OggettiDisponibili,
                       [](const PluginCatalogue::Failure& f) {
                           showMessage(PluginCatalogue::failureText(f.libraryName),
                                       PluginCatalogue::kFailureTitle);
                       });
    if (stopForMessage()) return fail(kInput, QStringLiteral("stopped by a message (--strict)"));

    // The arena size is the startup size converted from twips to pixels, minus the surface margin.
    state.resizeArena(Startup::kArenaWidth / kTwipsPerPixel - kSurfaceMargin,
                      Startup::kArenaHeight / kTwipsPerPixel - kSurfaceMargin);

    QString path = options_.path;
    WorldFiles::Kind kind = WorldFiles::Kind::Simulation;
    // An example replaces the given path with the program's example file; a universe keeps the
    // path but is read as a Universe.
    if (options_.source == Options::Source::Example) {
        path = files_->examplePath(options_.example);
        kind = WorldFiles::Kind::Example;
    } else if (options_.source == Options::Source::Universe) {
        kind = WorldFiles::Kind::Universe;
    }
    const WorldFiles::Outcome outcome = files_->open(path, kind);
    switch (outcome) {
        case WorldFiles::Outcome::Loaded:
            break;
        case WorldFiles::Outcome::NotOpened:
            return fail(kInput, QStringLiteral("cannot open ") + path);
        case WorldFiles::Outcome::Stopped:
            return fail(kInput, QStringLiteral("cannot read all of ") + path);
        case WorldFiles::Outcome::Cancelled:
            return fail(kInput, QStringLiteral("reading %1 was cancelled").arg(path));
    }
    if (stopForMessage()) return fail(kInput, QStringLiteral("stopped by a message (--strict)"));

    // The universe is populated only after its file has been read, with the counts checked by the
    // parser.
    if (options_.source == Options::Source::Universe)
        population::seedPopulation(state, {options_.creatures, options_.cells});
    // A world that came without a record starts one with its creatures.
    if (state.lineage.isEmpty()) state.lineage.restart(state.creatures.collection());

    // Settings are applied in order after the world is loaded and before the loop is entered. The
    // first one rejected ends the run with kUsage, and any later ones are never applied.
    for (const QString& text : options_.sets) {
        const auto assignment = parseAssignment(text);
        const QString wrong = assignment ? applySetting(state, catalogue, *assignment)
                                         : QStringLiteral("--set needs PLUGIN.SETTING=VALUE");
        if (!wrong.isEmpty()) return fail(kUsage, QStringLiteral("--set ") + wrong);
    }

    state.PauseTag.clear();
    loop.enter();
    // Fast mode from the first cycle on: nothing is drawn.
    state.setGraphics(false);
    return kSuccess;
}

// Each call starts counting at 0 and writes its own cycle-0 row.
int HeadlessRun::runCycles(int64_t count) {
    StatsFile stats;
    if (!options_.stats.isEmpty() && !stats.open(options_.stats))
        return fail(kOutput,
                    QStringLiteral("cannot write %1: %2").arg(options_.stats, stats.errorString()));
    // Each row measures the world as it stands after done_ cycles.
    auto row = [&] {
        if (stats.isOpen() && !stats.write(measure(state, done_)))
            return fail(kOutput, QStringLiteral("cannot write ") + options_.stats);
        return int{kSuccess};
    };

    BirthsFile births;
    if (!options_.births.isEmpty() && !births.open(options_.births))
        return fail(
            kOutput,
            QStringLiteral("cannot write %1: %2").arg(options_.births, births.errorString()));
    // The observer captures births by reference. Unobserve, declared after it, is destroyed first
    // on every return path, so the lineage never calls a closed-down BirthsFile.
    if (births.isOpen())
        state.lineage.setObserver([&births](const LineageNode& n) { births.write(n); });
    struct Unobserve {
        Lineage& l;
        ~Unobserve() { l.setObserver({}); }
    } unobserve{state.lineage};

    // Progress is off with --quiet, a bar when standard error is a terminal, and plain lines
    // otherwise, as in a log file.
    const Progress::Mode mode = options_.quiet          ? Progress::Mode::Off
                                : isatty(STDERR_FILENO) ? Progress::Mode::Bar
                                                        : Progress::Mode::Lines;
    Progress progress(count, mode, note_);

    done_ = 0;
    if (const int s = row(); s != kSuccess) return s;
    progress.update(0);
    bool empty = false;
    while (done_ < count) {
        // Anything other than one completed cycle is taken as an empty world: the loop stops, the
        // final row is still written, and a note follows.
        if (loop.runCycles(1) != 1) {
            empty = true;
            break;
        }
        ++done_;
        if (stopForMessage())
            return fail(kInput, QStringLiteral("stopped by a message at cycle %1 (--strict)")
                                    .arg(static_cast<qlonglong>(done_)));
        if (options_.strict && passedOverSinceForget() > 0)
            return fail(kInput, QStringLiteral("stopped at cycle %1 (--strict): %2")
                                    .arg(static_cast<qlonglong>(done_))
                                    .arg(failuresText()));
        // With count 250 and every 100, rows are written at 0, 100, 200 and then 250 after the
        // loop. With count 200 the last row is the one at 200, and no duplicate follows.
        if (done_ % options_.every == 0)
            if (const int s = row(); s != kSuccess) return s;
        progress.update(done_);
    }
    if (done_ % options_.every != 0)
        if (const int s = row(); s != kSuccess) return s;
    // Closing is checked too, since buffered writes can fail only when flushed.
    if (stats.isOpen() && !stats.close())
        return fail(kOutput, QStringLiteral("cannot write ") + options_.stats);
    if (births.isOpen() && !births.close())
        return fail(kOutput, QStringLiteral("cannot write ") + options_.births);
    progress.finish(done_, Progress::peakMemoryKilobytes());
    if (empty)
        note_(QStringLiteral("ZO2: the world has no creatures; the run ended at cycle %1\n")
                  .arg(static_cast<qlonglong>(done_)));
    return kSuccess;
}

int HeadlessRun::startVideo() {
    if (options_.video.isEmpty()) return kSuccess;
    // The recorder is built only after prepare has entered the loop.
    recorder_ = std::make_unique<ArenaRecorder>(state, loop);
    recorder_->start(options_.video, options_.videoEvery);
    if (stopForMessage()) return fail(kInput, QStringLiteral("stopped by a message (--strict)"));
    return kSuccess;
}

int HeadlessRun::finishVideo() {
    if (!recorder_) return kSuccess;
    const bool written = recorder_->stop();
    // The frame count is read before reset destroys the recorder.
    const int frames = recorder_->frames();
    recorder_.reset();
    if (!written) return fail(kOutput, QStringLiteral("cannot write ") + options_.video);
    if (!options_.quiet)
        note_(QStringLiteral("ZO2: %1: %2 frames\n").arg(options_.video).arg(frames));
    return kSuccess;
}

int HeadlessRun::snapshot() {
    if (options_.snapshot.isEmpty()) return kSuccess;
    if (!saveArenaPicture(state, loop, options_.snapshot))
        return fail(kOutput, QStringLiteral("cannot write ") + options_.snapshot);
    return kSuccess;
}

int HeadlessRun::tree() {
    if (options_.tree.isEmpty()) return kSuccess;
    // Creatures that came or went since the last cycle are in it too.
    state.lineage.sync(state.creatures.collection(), Origin::Inserted);
    QFile out(options_.tree);
    // The whole text is built first; a short write or a failed flush counts as a failure just as a
    // failed open does.
    const QByteArray text = newick(buildTree(state.lineage)).toUtf8() + '\n';
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() ||
        !out.flush())
        return fail(kOutput, QStringLiteral("cannot write ") + options_.tree);
    return kSuccess;
}

int HeadlessRun::save() {
    if (options_.save.isEmpty()) return kSuccess;
    // A save may show messages, so --strict can still end the run with kInput after the world has
    // been written.
    if (!files_->save(options_.save))
        return fail(kOutput, QStringLiteral("cannot write ") + options_.save);
    if (stopForMessage()) return fail(kInput, QStringLiteral("stopped by a message (--strict)"));
    return kSuccess;
}

}  // namespace zo::headless
