#pragma once

#include <QPluginLoader>
#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "ZoExtFactory.h"

namespace zo {

// Creates plug-in classes by class name from the libraries of a folder. A
// library, once loaded, stays loaded for the life of the runtime, so every
// instance it made stays valid.
class ComponentRuntime {
  public:
    struct Result {
        PluginInstance instance;
        PluginKind kind = PluginKind::Object;
        QString error;  // empty when an instance was created
        bool ok() const { return !instance.isNull(); }
    };

    // The platform's suffix of plug-in library files (".so", ".dll", ...).
    static QString librarySuffix();
    // "<libraryName>.ZoExt"
    static QString className(const QString& libraryName);
    // The library name of a plug-in file: its name without the suffix; empty
    // when the file does not carry the suffix.
    static QString libraryNameOf(const QString& fileName);

    // Loads folder/<libraryName><suffix> and asks its factory for className.
    // The library must implement this version of the contract and, when
    // 'expected' is given, be of that kind.
    Result create(const QString& folder, const QString& libraryName, const QString& className,
                  std::optional<PluginKind> expected = std::nullopt);

  private:
    struct Library {
        std::unique_ptr<QPluginLoader> loader;
        ZoExtFactory* factory = nullptr;
        PluginKind kind = PluginKind::Object;
        QString error;
    };
    Library& load(const QString& path);

    std::map<QString, Library> libraries_;
};

}  // namespace zo
