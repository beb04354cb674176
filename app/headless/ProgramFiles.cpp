#include "HeadlessRun.h"
#include "app/core/RunControl.h"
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
        LoopHold hold;
        if (kind == Kind::Simulation) s_.CommentText = QStringLiteral(" ");
        s_.clearsub();
        const WorldFileKind fileKind = kind == Kind::Universe  ? WorldFileKind::Universe
                                       : kind == Kind::Example ? WorldFileKind::Example
                                                               : WorldFileKind::Simulation;
        const auto status = FileCommands::readFile(path, s_, catalogue_, frame_, fileKind);
        if (!status) return Outcome::NotOpened;
        switch (*status) {
            case ReadResult::Status::Complete:
                return Outcome::Loaded;
            case ReadResult::Status::Stopped:
                return Outcome::Stopped;
            case ReadResult::Status::Cancelled:
                break;
        }
        // As "Nuovo universo" leaves it.
        s_.clearsub();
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
