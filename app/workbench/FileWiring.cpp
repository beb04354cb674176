#include "FileWiring.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <optional>

#include "BackgroundSettings.h"
#include "FileCommands.h"
#include "MainWindow.h"

namespace zo {

namespace {

constexpr int kTwipsPerPixel = 15;

// The arena window of the main window, as the file commands see it.
class WindowArenaFrame : public QObject, public ArenaFrame {
  public:
    WindowArenaFrame(MainWindow& main, SimulationState& state, RunControl& run)
        : QObject(&main), main_(main), s_(state) {
        // The dialog may not exist yet when a file fills its fields: they
        // are given to it when it opens (after the window made it).
        connect(&run, &RunControl::newSimulationDialogRequested, this, [this] { applyPrefill(); });
    }

    QSize outerSize() const override {
        const QSize px = main_.arenaSubWindow()->size();
        return QSize(px.width() * kTwipsPerPixel, px.height() * kTwipsPerPixel);
    }
    void setOuterSize(int widthTwips, int heightTwips) override {
        // The arena window resizes its surface by its own rule.
        main_.arenaSubWindow()->resize(widthTwips / kTwipsPerPixel, heightTwips / kTwipsPerPixel);
    }
    void setSurfaceSize(int width, int height) override {
        main_.arenaWindow()->view()->resize(width, height);
        s_.resizeArena(width, height);
    }
    void setCaption(const QString& caption) override {
        main_.arenaSubWindow()->setWindowTitle(caption);
    }
    void prefillCount(const QString& text) override {
        count_ = text;
        applyPrefill();
    }
    void prefillCells(const QString& text) override {
        cells_ = text;
        applyPrefill();
    }
    QImage texture(int number) const override { return BackgroundSettings::texture(number); }
    void surfaceChanged() override { main_.arenaWindow()->view()->update(); }

  private:
    void applyPrefill() {
        NewSimulationDialog* dialog = main_.newSimulationDialog();
        if (!dialog) return;
        if (count_) dialog->countBox()->setText(*count_);
        if (cells_) dialog->cellsBox()->setText(*cells_);
        count_.reset();
        cells_.reset();
    }

    MainWindow& main_;
    SimulationState& s_;
    std::optional<QString> count_, cells_;
};

}  // namespace

FileCommands* installFileCommands(MainWindow& main, SimulationState& state, SimulationLoop& loop,
                                  RunControl& run, PluginCatalogue& catalogue,
                                  const QString& programDir) {
    auto* frame = new WindowArenaFrame(main, state, run);
    auto* commands = new FileCommands(state, loop, run, catalogue, *frame, programDir, frame);
    auto on = [&main, commands](const char* name, void (FileCommands::*command)()) {
        QObject::connect(main.action(QString::fromLatin1(name)), &QAction::triggered, commands,
                         command);
    };
    // The toolbar's "Apri simulazione" and "Salva simulazione" repeat the menu.
    on("apri", &FileCommands::openSimulation);
    on("salva", &FileCommands::saveSimulation);
    on("nuovoUniverso", &FileCommands::newUniverse);
    on("apriUniverso", &FileCommands::openUniverse);
    on("salvaUniverso", &FileCommands::saveUniverse);
    on("esportaDna", &FileCommands::exportDna);
    on("importaDna", &FileCommands::importDna);
    for (int n = 1; n <= 4; ++n)
        QObject::connect(main.action(QStringLiteral("esempio%1").arg(n)), &QAction::triggered,
                         commands, [commands, n] { commands->openExample(n); });
    return commands;
}

}  // namespace zo
