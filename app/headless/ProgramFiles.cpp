#include "HeadlessRun.h"
#include "app/persistence/FileCommands.h"
#include "app/persistence/LineageFile.h"
#include "app/persistence/WorldFile.h"
#include "zo/Dialogs.h"

namespace zo::headless {

namespace {

// The workbench's reader and writer on an arena window without a border, so
// the surface is the window's outer size less 17 pixels each way and the
// result does not depend on a screen.
class ProgramFiles : public WorldFiles {
  public:
    ProgramFiles(SimulationState& state, PluginCatalogue& catalogue, QString programDir)
        : s_(state), catalogue_(catalogue), frame_(state), programDir_(std::move(programDir)) {
        // The arena window's start-up size, until a file brings its own.
        frame_.setOuterSize(Startup::kArenaWidth, Startup::kArenaHeight);
    }

    Outcome open(const QString& path, Kind kind) override {
        WorldLoader::Request request;
        request.kind = kind == Kind::Universe  ? WorldFileKind::Universe
                       : kind == Kind::Example ? WorldFileKind::Example
                                               : WorldFileKind::Simulation;
        // The console's message about a file of another kind does not name it.
        request.nameTheFile = false;
        switch (WorldLoader(s_, catalogue_, frame_).open(path, request)) {
            case WorldLoader::Outcome::Loaded:
                return Outcome::Loaded;
            case WorldLoader::Outcome::NotOpened:
                return Outcome::NotOpened;
            case WorldLoader::Outcome::NotAWorld:
            case WorldLoader::Outcome::Stopped:
                return Outcome::Stopped;
            case WorldLoader::Outcome::Cancelled:
                break;
        }
        return Outcome::Cancelled;
    }

    bool save(const QString& path) override {
        return saveWhole(path, writeWorld(s_, frame_, WorldFileKind::Simulation)) &&
               lineagefile::save(path, s_);
    }

    QString examplePath(int number) const override {
        return FileCommands::examplePath(programDir_, number);
    }

  private:
    SimulationState& s_;
    PluginCatalogue& catalogue_;
    HeadlessArenaFrame frame_;
    QString programDir_;
};

}  // namespace

std::unique_ptr<WorldFiles> programFiles(SimulationState& state, PluginCatalogue& catalogue,
                                         const QString& programDir) {
    return std::make_unique<ProgramFiles>(state, catalogue, programDir);
}

}  // namespace zo::headless
