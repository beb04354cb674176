/*
 * Carries out the File menu's commands. Each command asks for a path through askFile. Saving
 * writes the world with writeWorld and saveWhole; opening reads through WorldLoader. Results are
 * reported by signals, by the arena frame's caption and by message boxes. Simulations, universes
 * and examples all pass through the private save and load, but only a simulation save also writes
 * the lineage side file, and only simulations and examples are entered paused once read. DNA
 * export and import act on the creature numbered in SelectedCreature and clear that selection when
 * they succeed.
 */
#include "FileCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DnaFile.h"
#include "FileNames.h"
#include "FileReading.h"
#include "LineageFile.h"
#include "app/host/ProgramFolder.h"
#include "zo/Dialogs.h"

namespace zo {

// The list is built once, on the first call, and shared by every caller; its captions are marked
// for translation but kept here as their source text.
const std::array<FileCommands::Example, 4>& FileCommands::examples() {
    static const std::array<Example, 4> list = {{
        {QStringLiteral("Bussola.zos"),
         QStringLiteral(QT_TRANSLATE_NOOP("Message", "[Simulazione di Esempio : Bussola]"))},
        {QStringLiteral("Visiva.zos"),
         QStringLiteral(QT_TRANSLATE_NOOP("Message", "[Simulazione di Esempio : Visiva]"))},
        {QStringLiteral("Predatori.zos"),
         QStringLiteral(QT_TRANSLATE_NOOP("Message", "[Simulazione di Esempio : Predatori]"))},
        {QStringLiteral("Riconosci.zos"),
         QStringLiteral(QT_TRANSLATE_NOOP("Message", "[Simulazione di Esempio : Riconoscimento]"))},
    }};
    return list;
}

// Whole sentences with the name inside, so a translation may place it.
QString FileCommands::exportDnaTitle(const QString& creatureName) {
    return QCoreApplication::translate("Message", "Salva DNA dello Nomlet %1").arg(creatureName);
}

QString FileCommands::importDnaTitle(const QString& creatureName) {
    return QCoreApplication::translate("Message", "Apri DNA dello Nomlet %1").arg(creatureName);
}

// Shown in a message box for a world, lineage or genome file that could not be written.
QString FileCommands::saveFailedText(const QString& path) {
    return QCoreApplication::translate("Message",
                                       "Non è stato possibile salvare il file %1.\r\nUn file che "
                                       "esisteva con questo nome non è stato toccato.")
        .arg(path);
}

QString FileCommands::openFailedText(const QString& path) {
    return FileReading::openFailedText(path);
}

FileCommands::FileCommands(SimulationState& state, SimulationLoop& loop, RunControl& run,
                           PluginCatalogue& catalogue, ArenaFrame& frame, QString programDir,
                           QObject* parent)
    : QObject(parent),
      s_(state),
      loop_(loop),
      run_(run),
      catalogue_(catalogue),
      frame_(frame),
      programDir_(std::move(programDir)) {}

// Numbers 1..4 map to entries 0..3, so 3 gives <programDir>/Example/Predatori.zos; 0, 5 or a
// negative number gives an empty string.
QString FileCommands::examplePath(const QString& programDir, int number) {
    if (number < 1 || number > static_cast<int>(examples().size())) return QString();
    return QDir(programDir)
        .filePath(kExampleFolder + u'/' + examples()[static_cast<size_t>(number - 1)].file);
}

// Shared by both save commands: ask, fix the extension, write the world, then for a simulation its
// lineage; false only on a cancelled dialog or a failed world write.
bool FileCommands::save(WorldFileKind kind, const QString& title, const QString& filter,
                        const QString& extension) {
    FileRequest request;
    request.save = true;
    request.title = title;
    request.filter = filter;
    const auto chosen = askFile(request);
    // No answer or an empty one is a cancel: nothing is written and the caption stays.
    if (!chosen || chosen->isEmpty()) return false;
    // Only the kind's own extension in exactly that case is kept as typed; anything else gets it
    // appended.
    const QString path = withExtension(*chosen, {extension}, Qt::CaseSensitive);
    // The file written, extension and all, as opening it names it.
    frame_.setCaption(QStringLiteral(" [") + path + QStringLiteral("] "));
    // Held until the function returns, so it spans both the world write and the lineage write.
    LoopHold hold;
    if (!saveWhole(path, writeWorld(s_, frame_, kind))) {
        showMessage(saveFailedText(path), kProblemTitle, Buttons::Ok);
        return false;
    }
    // A universe holds no creatures: the world itself stays unsaved.
    if (kind == WorldFileKind::Simulation) {
        // The world is saved even when its lineage could not be.
        if (!lineagefile::save(path, s_))
            showMessage(saveFailedText(lineagefile::sidePath(path)), kProblemTitle, Buttons::Ok);
        emit worldSaved(QFileInfo(path).fileName());
    }
    return true;
}

bool FileCommands::saveSimulation() {
    return save(WorldFileKind::Simulation, kSaveSimulationTitle, kSaveSimulationFilter,
                QStringLiteral("zos"));
}

bool FileCommands::saveUniverse() {
    return save(WorldFileKind::Universe, kSaveUniverseTitle, kSaveUniverseFilter,
                QStringLiteral("zou"));
}

// Builds a one-shot WorldLoader on the same state, catalogue and frame; a Cancel inside it empties
// the world through newUniverse, which also emits worldEmptied.
bool FileCommands::load(const QString& path, WorldFileKind kind,
                        const std::function<void()>& accepted) {
    WorldLoader::Request request;
    request.kind = kind;
    request.accepted = accepted;
    request.cancelled = [this] { newUniverse(); };
    switch (WorldLoader(s_, catalogue_, frame_).open(path, request)) {
        case WorldLoader::Outcome::Loaded:
        case WorldLoader::Outcome::Stopped:
            // A stopped read keeps what it read, as a world of its own.
            emit worldOpened(QFileInfo(path).fileName());
            return true;
        // These return false with no signal, so callers do not enter the loop.
        case WorldLoader::Outcome::NotOpened:
        case WorldLoader::Outcome::NotAWorld:
        case WorldLoader::Outcome::Cancelled:
            break;
    }
    return false;
}

// Called only after a simulation or an example was read; an opened universe is not entered this
// way.
void FileCommands::enterPaused() {
    s_.PauseTag = QStringLiteral("1");
    run_.startBlinking();
    loop_.enter();
}

void FileCommands::openSimulation() {
    FileRequest request;
    request.title = kOpenSimulationTitle;
    request.filter = kOpenSimulationFilter;
    const auto path = askFile(request);
    if (path && !path->isEmpty()) openSimulationFile(*path);
}

void FileCommands::openSimulationFile(const QString& path) {
    // An unreadable choice leaves the world and its comment.
    const auto accepted = [&] {
        s_.CommentText = QStringLiteral(" ");
        frame_.setCaption(u'[' + path + u']');
    };
    // The paused loop starts only when load reports a full or a stopped read.
    if (load(path, WorldFileKind::Simulation, accepted)) enterPaused();
}

// Empties the simulation, restores the empty caption and tells the frame its surface changed
// before announcing it; also the loader's answer to Cancel.
void FileCommands::newUniverse() {
    run_.emptySimulation();
    frame_.setCaption(RunControl::kEmptyCaption);
    frame_.surfaceChanged();
    emit worldEmptied();
}

void FileCommands::openUniverse() {
    FileRequest request;
    request.title = kOpenUniverseTitle;
    request.filter = kOpenUniverseFilter;
    const auto path = askFile(request);
    if (path && !path->isEmpty()) openUniverseFile(*path);
}

// Unlike a simulation, a universe is neither given a cleared comment nor entered paused.
void FileCommands::openUniverseFile(const QString& path) {
    load(path, WorldFileKind::Universe, [&] { frame_.setCaption(u'[' + path + u']'); });
}

void FileCommands::openFile(const QString& path) {
    // By the name, as a file manager chooses: anything else is tried as a
    // simulation, whose reader names what the file really is.
    if (QFileInfo(path).suffix().compare(QStringLiteral("zou"), Qt::CaseInsensitive) == 0)
        openUniverseFile(path);
    else
        openSimulationFile(path);
}

// Out-of-range numbers return before any path is built or the world is touched.
void FileCommands::openExample(int number) {
    if (number < 1 || number > static_cast<int>(examples().size())) return;
    // An installed, read-only program folder: the user's own copy.
    const QString path = ProgramFolder(programDir_).exampleToOpen(examplePath(number));
    // A reference into the static example list, so it is still valid when the callback runs.
    const QString& caption = examples()[static_cast<size_t>(number - 1)].caption;
    if (load(path, WorldFileKind::Example, [&] { frame_.setCaption(caption); })) enterPaused();
}

// SelectedCreature counts from 1; 0 means none, and a number past the end is treated as none too.
_NomClass* FileCommands::selectedCreature() const {
    const int k = s_.SelectedCreature;
    if (k < 1 || k > s_.creatures.count()) return nullptr;
    return s_.creatures.item(k).get();
}

// The selection clears only after a successful write, so after a failure the creature is still
// selected.
void FileCommands::exportDna() {
    _NomClass* c = selectedCreature();
    if (!c) return;
    FileRequest request;
    request.save = true;
    request.title = exportDnaTitle(c->name());
    request.filter = kExportDnaFilter;
    const auto chosen = askFile(request);
    if (!chosen || chosen->isEmpty()) return;
    // A bare name gets the genome's extension, as every save does.
    const QString path = withExtension(*chosen, {QStringLiteral("dna")});
    if (!DnaFile::exportTo(path, *c)) {
        showMessage(saveFailedText(path), kProblemTitle, Buttons::Ok);
        return;
    }
    s_.SelectedCreature = 0;
}

// Unlike export, cancelling the dialog here also clears the selection.
void FileCommands::importDna() {
    _NomClass* c = selectedCreature();
    if (!c) return;
    FileRequest request;
    request.title = importDnaTitle(c->name());
    request.filter = kImportDnaFilter;
    const auto path = askFile(request);
    if (!path || path->isEmpty()) {
        s_.SelectedCreature = 0;
        return;
    }
    // Filled by DnaFile::importFrom when the import fails, and shown as it is.
    QString problem;
    const auto import = [&] { return DnaFile::importFrom(*path, *c, &problem); };
    // With a WorldEdits set, the import runs inside apply as an edit named for the creature and
    // covering only that creature; without one it runs directly.
    const bool imported =
        edits_ ? edits_->apply(WorldEdits::name(WorldEdits::Names::kImportDna, c->name()),
                               WorldParts{.creatures = {s_.creatures.item(s_.SelectedCreature)}},
                               import)
               : import();
    if (imported) {
        // The new genome enters the lineage as imported before the selection is cleared.
        s_.lineage.sync(s_.creatures.collection(), Origin::Imported);
        s_.SelectedCreature = 0;
        emit told(shownText(kDnaImportedText).arg(QFileInfo(*path).fileName(), c->name()));
    } else
        showMessage(problem, kProblemTitle, Buttons::Ok);
}

// Sets no caption, emits no worldSaved and writes no lineage side file.
bool FileCommands::saveCopy(const QString& path) const {
    return saveWhole(path, writeWorld(s_, frame_, WorldFileKind::Simulation));
}

}  // namespace zo
