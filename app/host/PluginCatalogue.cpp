/*
 * Finds the plug-in libraries in the senses, laws and objects folders under the program folder and
 * remembers, per kind, which library names loaded. discover creates one instance per listed
 * library through the ComponentRuntime and adds it to the matching available collection. It
 * appends the name to that kind's list in the same order it adds to the collection. Failures are
 * gathered, passed to the callback and kept for failures(). libraryOf and findLibrary read those
 * name lists, and create makes new instances only for names found there.
 */
#include "PluginCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"

namespace zo {

PluginCatalogue::PluginCatalogue(QString programDir) : programDir_(std::move(programDir)) {}

// Object, and any kind that is neither Sense nor Law, maps to the objects folder.
QString PluginCatalogue::folderName(PluginKind kind) {
    switch (kind) {
        case PluginKind::Sense:
            return kSensesFolder;
        case PluginKind::Law:
            return kLawsFolder;
        case PluginKind::Object:
            break;
    }
    return kObjectsFolder;
}

QString PluginCatalogue::folder(PluginKind kind) const {
    return QDir(programDir_).filePath(folderName(kind));
}

QString PluginCatalogue::failureText(const QString& libraryName) {
    return QCoreApplication::translate("Message", "Impossibile caricare la macchina:  %1")
        .arg(libraryName);
}

// Kinds other than Sense and Law share objects_, matching folderName.
std::vector<QString>& PluginCatalogue::libraries(PluginKind kind) {
    return kind == PluginKind::Sense ? senses_ : kind == PluginKind::Law ? laws_ : objects_;
}

const std::vector<QString>& PluginCatalogue::libraries(PluginKind kind) const {
    return kind == PluginKind::Sense ? senses_ : kind == PluginKind::Law ? laws_ : objects_;
}

// Keeps only readable files whose names carry the platform suffix, reduced to library names. For
// example, "b.so" and "A.so" give "A", "b". The stable sort keeps names that differ only in case
// in directory order.
QStringList PluginCatalogue::listLibraries(const QString& folder) {
    QDir dir(folder);
    QStringList names;
    if (!dir.exists()) return names;
    const QString suffix = ComponentRuntime::librarySuffix();
    for (const QString& file : dir.entryList(QDir::Files | QDir::Readable)) {
        const QString name = ComponentRuntime::libraryNameOf(file);
        if (!name.isEmpty()) names << name;
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

namespace {
// Adds one available instance; throws when its name cannot be read or is taken.
void addAvailable(const PluginInstance& made, SensiCollection& sensi, LeggiCollection& leggi,
                  OggettiCollection& oggetti) {
    if (made.sense) sensi.Add(made.sense, made.sense->Nome());
    if (made.law) leggi.Add(made.law, made.law->Nome());
    if (made.object) oggetti.Add(made.object, made.object->Name());
}
}  // namespace

std::vector<PluginCatalogue::Failure> PluginCatalogue::discover(
    SensiCollection& sensi, LeggiCollection& leggi, OggettiCollection& oggetti,
    const std::function<void(const Failure&)>& onFailure) {
    std::vector<Failure> failures;
    for (PluginKind kind : {PluginKind::Sense, PluginKind::Law, PluginKind::Object}) {
        for (const QString& lib : listLibraries(folder(kind))) {
            QString reason;
            try {
                // Passing the folder's kind makes a library of another kind fail here instead of
                // landing in the wrong collection.
                auto made =
                    runtime_.create(folder(kind), lib, ComponentRuntime::className(lib), kind);
                if (made.ok()) {
                    // If addAvailable throws, the name is not pushed and the library is recorded
                    // as a failure. This keeps the name list matched to the entries that were
                    // added.
                    addAvailable(made.instance, sensi, leggi, oggetti);
                    libraries(kind).push_back(lib);
                    continue;
                }
                reason = made.error;
            } catch (const std::exception& e) {
                reason = QString::fromStdString(e.what());
            } catch (...) {
                reason = QStringLiteral("unknown failure");
            }
            // Every failure path arrives here with a reason: the runtime's error, the exception
            // text, or a fixed text for non-standard exceptions.
            failures.push_back({kind, lib, reason});
            if (onFailure) onFailure(failures.back());
        }
    }
    // Replaced by this run's failures, so failures() describes the last discovery only.
    failures_ = failures;
    return failures;
}

QString PluginCatalogue::libraryOf(PluginKind kind, int index) const {
    const auto& libs = libraries(kind);
    // The index is 1-based: 1 reads libs[0]. Zero, a negative index or one past the end gives an
    // empty name.
    if (index < 1 || index > static_cast<int>(libs.size())) return QString();
    return libs[static_cast<size_t>(index - 1)];
}

QString PluginCatalogue::findLibrary(PluginKind kind, const QString& libraryName) const {
    for (const QString& lib : libraries(kind))
        if (lib.compare(libraryName, Qt::CaseInsensitive) == 0) return lib;
    return QString();
}

PluginInstance PluginCatalogue::create(PluginKind kind, const QString& libraryName) {
    const QString lib = findLibrary(kind, libraryName);
    // A name that is not catalogued stops here and never becomes a path.
    if (lib.isEmpty()) return {};
    return runtime_.create(folder(kind), lib, ComponentRuntime::className(lib), kind).instance;
}

}  // namespace zo
