#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <vector>

#include "ComponentRuntime.h"
#include "zo/Types.h"

namespace zo {

// The plug-in libraries found at start-up in the three folders beside the
// program, one available instance of each, and creation of new instances.
// Only libraries found here can ever be created: a name read from a file is
// looked up in this catalogue, never turned into a path.
class PluginCatalogue {
  public:
    static inline const QString kSensesFolder = QStringLiteral("Cognitive DLL");
    static inline const QString kLawsFolder = QStringLiteral("Rools DLL");
    static inline const QString kObjectsFolder = QStringLiteral("Object DLL");

    explicit PluginCatalogue(QString programDir);

    static QString folderName(PluginKind kind);
    QString folder(PluginKind kind) const;

    struct Failure {
        PluginKind kind;
        QString libraryName;
        QString reason;
    };
    // The text shown for a library that could not be loaded.
    static QString failureText(const QString& libraryName);
    static inline const QString kFailureTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione Plug-in!"));

    // Lists the senses, laws and objects folders (in that order), creates one
    // instance per library and adds it to the kind's available collection
    // keyed by its display name. A library that fails is left out and passed
    // to onFailure as it is met. A missing folder counts as an empty one.
    std::vector<Failure> discover(SensiCollection& sensi, LeggiCollection& leggi,
                                  OggettiCollection& oggetti,
                                  const std::function<void(const Failure&)>& onFailure = {});

    // The library the i-th (1-based) available entry of a kind was created from.
    QString libraryOf(PluginKind kind, int index) const;
    // The libraries the last discovery could not load, and why.
    const std::vector<Failure>& failures() const { return failures_; }
    // The catalogued library of that name (compared without regard to case);
    // empty when there is none.
    QString findLibrary(PluginKind kind, const QString& libraryName) const;

    // A new instance of a catalogued library; a null instance when the
    // library is not in the catalogue or its class is not created.
    PluginInstance create(PluginKind kind, const QString& libraryName);

    // Every library file of a folder, sorted by name without regard to case.
    static QStringList listLibraries(const QString& folder);

  private:
    std::vector<QString>& libraries(PluginKind kind);
    const std::vector<QString>& libraries(PluginKind kind) const;

    QString programDir_;
    ComponentRuntime runtime_;
    std::vector<QString> senses_, laws_, objects_;
    std::vector<Failure> failures_;
};

}  // namespace zo
