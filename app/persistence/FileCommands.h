#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "WorldFile.h"
#include "app/core/RunControl.h"
#include "app/core/SimulationLoop.h"
#include "app/core/SimulationState.h"
#include "app/core/WorldEdits.h"
#include "app/host/PluginCatalogue.h"

namespace zo {

// The File menu's commands on simulations, universes, genomes and the
// example simulations. Window-free: dialogs go through the user-dialog
// service and the arena window through an ArenaFrame.
class FileCommands : public QObject {
    Q_OBJECT
  public:
    static inline const QString kSaveSimulationTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Salva simulazione."));
    static inline const QString kSaveSimulationFilter =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Simulazioni (*.zos)| *.zos"));
    static inline const QString kOpenSimulationTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Apri simulazione"));
    static inline const QString kOpenSimulationFilter =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Simulazioni (*.zos) |*.zos"));
    static inline const QString kSaveUniverseTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Salva universo."));
    static inline const QString kSaveUniverseFilter =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Universi (*.zou)| *.zou"));
    static inline const QString kOpenUniverseTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Apri universo"));
    static inline const QString kOpenUniverseFilter =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Universi (*.zou) |*.zou"));
    static inline const QString kExportDnaFilter =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "DNA file (*.dna)| *.dna"));
    static inline const QString kImportDnaFilter =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "DNA file (*.dna)|*.dna"));
    // Said in the status bar after an import: the file's name, the creature's.
    static inline const QString kDnaImportedText =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "DNA di %1 importato in %2"));
    static inline const QString kExampleFolder = QStringLiteral("Example");
    static inline const QString& kProblemTitle = WorldLoader::kProblemTitle;

    struct Example {
        QString file;
        QString caption;
    };
    // "1) Bussola" .. "4) Riconoscimento", in menu order.
    static const std::array<Example, 4>& examples();

    // The DNA dialogs' titles for that creature, in the interface's language.
    static QString exportDnaTitle(const QString& creatureName);
    static QString importDnaTitle(const QString& creatureName);
    static QString saveFailedText(const QString& path);
    static QString openFailedText(const QString& path);
    FileCommands(SimulationState& state, SimulationLoop& loop, RunControl& run,
                 PluginCatalogue& catalogue, ArenaFrame& frame, QString programDir,
                 QObject* parent = nullptr);

    // "Salva simulazione..." and "&Apri simulazione" (menu and toolbar).
    // Saving is true when the file was written.
    bool saveSimulation();
    void openSimulation();
    // "Nuovo universo", "Apri universo...", "Salva universo".
    void newUniverse();
    void openUniverse();
    bool saveUniverse();
    // The same commands on a file already chosen; openFile picks the
    // command by the file's extension (.zou a universe, else a simulation).
    void openSimulationFile(const QString& path);
    void openUniverseFile(const QString& path);
    void openFile(const QString& path);
    // The world on screen as a simulation file, without a question; the
    // world's own file name and changes are left as they were.
    bool saveCopy(const QString& path) const;
    // "Esporta DNA..." and "Importa DNA...": the selected creature.
    void exportDna();
    void importDna();
    // "Esempi": 1..4.
    void openExample(int number);
    // Where DNA imports are recorded as edits; none records nothing.
    void setEdits(WorldEdits* edits) { edits_ = edits; }

    // The example file of that number (1..4), under the program's folder;
    // empty for another number.
    QString examplePath(int number) const { return examplePath(programDir_, number); }
    static QString examplePath(const QString& programDir, int number);

  signals:
    // The world now is what the named file holds (a simulation, a universe
    // or an example), or was just written to it.
    void worldOpened(const QString& name);
    void worldSaved(const QString& name);
    // The world was emptied.
    void worldEmptied();
    // A short report for the status bar.
    void told(const QString& text);

  private:
    bool save(WorldFileKind kind, const QString& title, const QString& filter,
              const QString& extension);
    // Empties the world and reads the file into it; accepted runs once the
    // file is known to be a world of this kind. False when nothing was read
    // (the world is as it was) or after Cancel (the world is empty).
    bool load(const QString& path, WorldFileKind kind, const std::function<void()>& accepted);
    void enterPaused();
    _NomClass* selectedCreature() const;

    SimulationState& s_;
    SimulationLoop& loop_;
    RunControl& run_;
    PluginCatalogue& catalogue_;
    ArenaFrame& frame_;
    QString programDir_;
    WorldEdits* edits_ = nullptr;
};

}  // namespace zo
