#include "FileWiring.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <optional>

#include "MainWindow.h"
#include "app/core/Twips.h"
#include "app/persistence/BackgroundSettings.h"
#include "app/persistence/FileCommands.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {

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
        // A zoomed view does not make the world larger.
        const QSize px = main_.arenaWindow()->unzoomedSize(main_.arenaSubWindow()->size());
        return QSize(px.width() * kTwipsPerPixel, px.height() * kTwipsPerPixel);
    }
    void setOuterSize(int widthTwips, int heightTwips) override {
        // The arena window resizes its surface by its own rule, at zoom 1.
        main_.arenaWindow()->view()->setZoom(1);
        main_.arenaSubWindow()->resize(widthTwips / kTwipsPerPixel, heightTwips / kTwipsPerPixel);
    }
    void setSurfaceSize(int width, int height) override {
        main_.arenaWindow()->setSurfaceSize(width, height);
    }
    void setCaption(const QString& caption) override {
        main_.arenaSubWindow()->setWindowTitle(shownText(caption));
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
    // The arena view follows the surface's revision by itself.
    void surfaceChanged() override {}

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
    auto on = [&main, commands](Command name, auto command) {
        QObject::connect(main.action(name), &QAction::triggered, commands,
                         [commands, command] { (commands->*command)(); });
    };
    // Commands that replace the world ask first when it has unsaved changes.
    auto replacing = [&main, commands](Command name, auto command) {
        QObject::connect(main.action(name), &QAction::triggered, commands,
                         [&main, commands, command] {
                             if (main.confirmDiscard()) command(*commands);
                         });
    };
    // The toolbar's "Apri simulazione" and "Salva simulazione" repeat the menu.
    replacing(Command::OpenSimulation, [](FileCommands& c) { c.openSimulation(); });
    on(Command::SaveSimulation, &FileCommands::saveSimulation);
    replacing(Command::NewUniverse, [](FileCommands& c) { c.newUniverse(); });
    replacing(Command::OpenUniverse, [](FileCommands& c) { c.openUniverse(); });
    on(Command::SaveUniverse, &FileCommands::saveUniverse);
    on(Command::ExportDna, &FileCommands::exportDna);
    on(Command::ImportDna, &FileCommands::importDna);
    const Command examples[] = {Command::Example1, Command::Example2, Command::Example3,
                                Command::Example4};
    for (int n = 1; n <= 4; ++n)
        replacing(examples[n - 1], [n](FileCommands& c) { c.openExample(n); });

    WorldDocument& document = main.document();
    commands->setEdits(&document.edits());
    QObject::connect(commands, &FileCommands::worldOpened, &document, &WorldDocument::setOpened);
    QObject::connect(commands, &FileCommands::worldSaved, &document, &WorldDocument::setSaved);
    QObject::connect(commands, &FileCommands::told, &main,
                     [&main](const QString& text) { main.showHint(text, 8000); });
    QObject::connect(commands, &FileCommands::worldEmptied, &document,
                     [&document] { document.setOpened(QString()); });
    return commands;
}

}  // namespace zo
