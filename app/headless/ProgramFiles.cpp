#include <QDir>
#include <QFile>

#include "FileCommands.h"
#include "HeadlessRun.h"
#include "RunControl.h"
#include "WorldFile.h"
#include "zo/Dialogs.h"

namespace zo::headless {

namespace {

// The workbench's reader and writer on an arena window without a border, so
// the surface is the window's outer size less 17 pixels each way and the
// result does not depend on a screen. The messages are the open command's.
class ProgramFiles : public WorldFiles {
  public:
    ProgramFiles(SimulationState& s, PluginCatalogue& c, const QString& programDir)
        : s_(s), catalogue_(c), frame_(s), programDir_(programDir) {
        // The arena window's start-up size.
        frame_.setOuterSize(Startup::kArenaWidth, Startup::kArenaHeight);
    }

    Outcome open(const QString& path, Kind kind) override {
        const WorldFileKind k = kind == Kind::Simulation ? WorldFileKind::Simulation
                                : kind == Kind::Example  ? WorldFileKind::Example
                                                         : WorldFileKind::Universe;
        if (kind == Kind::Simulation) s_.CommentText = QStringLiteral(" ");
        s_.clearsub();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            showMessage(FileCommands::openFailedText(path), FileCommands::kProblemTitle);
            return Outcome::NotOpened;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        WorldReader reader(s_, catalogue_, frame_, k);
        const ReadResult result = reader.read(bytes);
        switch (result.status) {
            case ReadResult::Status::Complete:
                return Outcome::Loaded;
            case ReadResult::Status::Stopped:
                showMessage(WorldReader::stoppedText(result), WorldReader::kStoppedTitle);
                return Outcome::Stopped;
            case ReadResult::Status::Cancelled:
                s_.clearsub();
                return Outcome::Cancelled;
        }
        return Outcome::Stopped;
    }

    bool save(const QString& path) override {
        return saveWhole(path, writeWorld(s_, frame_, WorldFileKind::Simulation));
    }

    QString examplePath(int number) const override {
        const auto& list = FileCommands::examples();
        if (number < 1 || number > static_cast<int>(list.size())) return QString();
        return QDir(programDir_)
            .filePath(FileCommands::kExampleFolder + u'/' +
                      list[static_cast<size_t>(number - 1)].file);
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
