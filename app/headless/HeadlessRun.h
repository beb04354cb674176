#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "ConsoleDialogs.h"
#include "Options.h"
#include "app/core/SimulationLoop.h"
#include "app/core/SimulationState.h"
#include "app/host/PluginCatalogue.h"
#include "app/media/ArenaRecorder.h"

namespace zo::headless {

// How a run reads and writes worlds: the program's own file reader and
// writer, behind a seam so the run can be tested on its own.
class WorldFiles {
  public:
    enum class Kind { Simulation, Example, Universe };
    enum class Outcome {
        Loaded,     // read to its end
        NotOpened,  // the file could not be opened
        Stopped,    // a failure stopped the read part-way
        Cancelled,  // a question about a failure was answered Cancel
    };
    virtual ~WorldFiles();
    // Empties the world and reads the file into it, as the workbench's
    // open commands do, with their messages.
    virtual Outcome open(const QString& path, Kind kind) = 0;
    // The world as a simulation file, replacing 'path' only when complete.
    virtual bool save(const QString& path) = 0;
    // The example file of that number (1..4) under the program's folder.
    virtual QString examplePath(int number) const = 0;
};

// The reader and writer the program is built with.
std::unique_ptr<WorldFiles> programFiles(SimulationState& state, PluginCatalogue& catalogue,
                                         const QString& programDir);

// One run without a window: plug-ins found beside the program, the world
// opened (or a universe opened and populated), the loop entered running in
// fast mode and driven cycle by cycle, statistics and progress along the
// way, the world saved at the end.
class HeadlessRun {
  public:
    using FilesFactory = std::function<std::unique_ptr<WorldFiles>(
        SimulationState&, PluginCatalogue&, const QString& programDir)>;
    using Writer = std::function<void(const QString&)>;

    // 'dialogs' must be the installed user-dialog service. Our own notes go
    // to 'note' (standard error by default).
    HeadlessRun(Options options, const QString& programDir, std::shared_ptr<ConsoleDialogs> dialogs,
                FilesFactory files = programFiles, Writer note = {});
    ~HeadlessRun();

    // Everything, in order; the exit status. Failures the world passed over
    // are counted and told at the end; under --strict the first ends the run.
    int execute();
    int executeSteps();
    // "N failures passed over: where (plug-in) xK, ..."
    static QString failuresText();

    // The steps of execute(), each returning kSuccess or the exit status.
    // Seeds the generator, finds the plug-ins, builds the world, enters
    // the loop.
    int prepare();
    // Runs the cycles asked for (or 'count' more), writing statistics and
    // progress; the cycles are counted from 0 at each call.
    int runCycles() { return runCycles(options_.cycles); }
    int runCycles(int64_t count);
    // Starts the video when asked to. A recording that cannot start is
    // reported and the run goes on; only --strict ends it.
    int startVideo();
    // Closes the video: kOutput when it was refused or broken off.
    int finishVideo();
    // Saves the arena's picture when asked to.
    int snapshot();
    // Writes the living's ancestry when asked to.
    int tree();
    // Saves the world when asked to.
    int save();

    int64_t cyclesDone() const { return done_; }
    const Options& options() const { return options_; }

    SimulationState state;
    SimulationLoop loop;
    PluginCatalogue catalogue;

  private:
    int fail(int status, const QString& text);
    bool stopForMessage() const { return dialogs_->mustStop(); }

    Options options_;
    QString programDir_;
    std::shared_ptr<ConsoleDialogs> dialogs_;
    std::unique_ptr<WorldFiles> files_;
    Writer note_;
    std::unique_ptr<ArenaRecorder> recorder_;
    int64_t done_ = 0;
    static constexpr int kPumpMs = 20;
    QElapsedTimer pumpClock_;
};

}  // namespace zo::headless
