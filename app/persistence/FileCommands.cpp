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

namespace {

// Tells the user what a file that is no world of this kind seems to be, from
// its first bytes only, before anything of the current world is touched.
bool isWorldFile(const QString& path, WorldFileKind kind) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;  // the read reports it
    const QString foreign = WorldReader::foreignText(file.read(WorldReader::kHeadBytes), kind,
                                                     QFileInfo(path).fileName());
    if (foreign.isEmpty()) return true;
    showMessage(foreign, FileCommands::kProblemTitle, Buttons::Ok);
    return false;
}

}  // namespace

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

QString FileCommands::examplePath(const QString& programDir, int number) {
    if (number < 1 || number > static_cast<int>(examples().size())) return QString();
    return QDir(programDir)
        .filePath(kExampleFolder + u'/' + examples()[static_cast<size_t>(number - 1)].file);
}

bool FileCommands::save(WorldFileKind kind, const QString& title, const QString& filter,
                        const QString& extension) {
    FileRequest request;
    request.save = true;
    request.title = title;
    request.filter = filter;
    const auto chosen = askFile(request);
    if (!chosen || chosen->isEmpty()) return false;
    const QString path = withExtension(*chosen, {extension}, Qt::CaseSensitive);
    // The file written, extension and all, as opening it names it.
    frame_.setCaption(QStringLiteral(" [") + path + QStringLiteral("] "));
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

bool FileCommands::readable(const QString& path) {
    // Looked at before opening: opening a pipe would wait for a writer.
    if (const QString why = FileReading::refusal(path); !why.isEmpty()) {
        showMessage(why, kProblemTitle, Buttons::Ok);
        return false;
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) return true;
    showMessage(openFailedText(path), kProblemTitle, Buttons::Ok);
    return false;
}

std::optional<ReadResult::Status> FileCommands::readFile(const QString& path,
                                                         SimulationState& state,
                                                         PluginCatalogue& catalogue,
                                                         ArenaFrame& frame, WorldFileKind kind) {
    QString problem;
    const std::optional<QByteArray> bytes = FileReading::readWhole(path, &problem);
    if (!bytes) {
        showMessage(problem, kProblemTitle, Buttons::Ok);
        return std::nullopt;
    }
    const ReadResult result = WorldReader(state, catalogue, frame, kind).read(*bytes);
    if (result.status == ReadResult::Status::Stopped)
        showMessage(WorldReader::stoppedText(result), WorldReader::kStoppedTitle, Buttons::Ok);
    // Only a simulation read whole can continue the record it was saved with.
    if (kind == WorldFileKind::Simulation && result.status == ReadResult::Status::Complete) {
        if (lineagefile::load(path, state) == lineagefile::Outcome::Damaged)
            showMessage(lineagefile::damagedText(path), lineagefile::kTitle, Buttons::Ok);
    } else {
        state.lineage.restart(state.creatures.collection());
    }
    return result.status;
}

bool FileCommands::load(const QString& path, WorldFileKind kind) {
    LoopHold hold;
    if (!readable(path)) return false;  // the world stays as it was
    if (!isWorldFile(path, kind)) return false;
    s_.clearsub();
    frame_.surfaceChanged();
    const auto status = readFile(path, s_, catalogue_, frame_, kind);
    if (!status) return false;
    frame_.surfaceChanged();
    if (*status == ReadResult::Status::Cancelled) {
        newUniverse();
        return false;
    }
    emit worldOpened(QFileInfo(path).fileName());
    return true;
}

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
    if (!readable(path)) return;
    if (!isWorldFile(path, WorldFileKind::Simulation)) return;
    s_.CommentText = QStringLiteral(" ");
    frame_.setCaption(u'[' + path + u']');
    if (load(path, WorldFileKind::Simulation)) enterPaused();
}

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

void FileCommands::openUniverseFile(const QString& path) {
    if (!readable(path)) return;
    if (!isWorldFile(path, WorldFileKind::Universe)) return;
    frame_.setCaption(u'[' + path + u']');
    load(path, WorldFileKind::Universe);
}

void FileCommands::openFile(const QString& path) {
    // By the name, as a file manager chooses: anything else is tried as a
    // simulation, whose reader names what the file really is.
    if (QFileInfo(path).suffix().compare(QStringLiteral("zou"), Qt::CaseInsensitive) == 0)
        openUniverseFile(path);
    else
        openSimulationFile(path);
}

void FileCommands::openExample(int number) {
    if (number < 1 || number > static_cast<int>(examples().size())) return;
    // An installed, read-only program folder: the user's own copy.
    const QString path = ProgramFolder(programDir_).exampleToOpen(examplePath(number));
    if (!readable(path)) return;
    frame_.setCaption(examples()[static_cast<size_t>(number - 1)].caption);
    if (load(path, WorldFileKind::Example)) enterPaused();
}

_NomClass* FileCommands::selectedCreature() const {
    const int k = s_.SelectedCreature;
    if (k < 1 || k > s_.creatures.count()) return nullptr;
    return s_.creatures.item(k).get();
}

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
    QString problem;
    const auto import = [&] { return DnaFile::importFrom(*path, *c, &problem); };
    const bool imported =
        edits_ ? edits_->apply(WorldEdits::name(WorldEdits::Names::kImportDna, c->name()),
                               WorldParts{.creatures = {s_.creatures.item(s_.SelectedCreature)}},
                               import)
               : import();
    if (imported) {
        s_.lineage.sync(s_.creatures.collection(), Origin::Imported);
        s_.SelectedCreature = 0;
        emit told(shownText(kDnaImportedText).arg(QFileInfo(*path).fileName(), c->name()));
    } else
        showMessage(problem, kProblemTitle, Buttons::Ok);
}

bool FileCommands::saveCopy(const QString& path) const {
    return saveWhole(path, writeWorld(s_, frame_, WorldFileKind::Simulation));
}

}  // namespace zo
