/*
 * Loads plug-in libraries from a folder and creates component instances from them. create checks
 * the library name, finds the file even if its case differs, and asks load for it. load keeps one
 * Library per path, failed ones included with their error, so each path is examined only once. It
 * checks, in order, that the file exists, carries metadata, names the expected interface id,
 * declares a known kind and the class ZoExt, and yields a factory; the first failing step sets the
 * error. create then compares the kind with the expected one and keeps only the instance member of
 * the library's kind.
 */
#include "ComponentRuntime.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"

namespace zo {

QString ComponentRuntime::librarySuffix() {
#if defined(Q_OS_WIN)
    return QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral(".dylib");
#else
    return QStringLiteral(".so");
#endif
}

QString ComponentRuntime::className(const QString& libraryName) {
    // A library named foo gives foo.ZoExt.
    return libraryName + QStringLiteral(".ZoExt");
}

QString ComponentRuntime::libraryNameOf(const QString& fileName) {
    const QString suffix = librarySuffix();
    // The name must be longer than the suffix and end with it in any case, so "Foo.SO" gives "Foo"
    // on Linux and ".so" alone gives an empty name.
    if (fileName.size() <= suffix.size() || !fileName.endsWith(suffix, Qt::CaseInsensitive))
        return QString();
    return fileName.left(fileName.size() - suffix.size());
}

namespace {
// Any other text gives no kind, which load reports as a library that does not describe its class.
std::optional<PluginKind> kindFromText(const QString& text) {
    if (text == QLatin1String("object")) return PluginKind::Object;
    if (text == QLatin1String("sense")) return PluginKind::Sense;
    if (text == QLatin1String("law")) return PluginKind::Law;
    return std::nullopt;
}
}  // namespace

ComponentRuntime::Library& ComponentRuntime::load(const QString& path) {
    auto found = libraries_.find(path);
    // A cached entry is returned even when it failed, so a failed path is not retried.
    if (found != libraries_.end()) return found->second;
    // The entry is created before the checks so that failures are remembered along with their
    // error.
    Library& lib = libraries_[path];
    if (!QFileInfo(path).isFile()) {
        lib.error = QStringLiteral("no library file");
        return lib;
    }
    lib.loader = std::make_unique<QPluginLoader>(path);
    // Metadata is read before instance() below runs the library's code, so a library with the
    // wrong id or kind is refused before that.
    const QJsonObject meta = lib.loader->metaData();
    if (meta.isEmpty()) {
        lib.error = QStringLiteral("not a plug-in library: ") + lib.loader->errorString();
        return lib;
    }
    if (meta.value(QLatin1String("IID")).toString() != QLatin1String(ZoExtFactory_iid)) {
        lib.error = QStringLiteral("built for another contract version: ") +
                    meta.value(QLatin1String("IID")).toString();
        return lib;
    }
    const QJsonObject own = meta.value(QLatin1String("MetaData")).toObject();
    auto kind = kindFromText(own.value(QLatin1String(kMetaKind)).toString());
    if (!kind || own.value(QLatin1String(kMetaClass)).toString() != QLatin1String("ZoExt")) {
        lib.error = QStringLiteral("the library does not describe its class");
        return lib;
    }
    QObject* root = lib.loader->instance();
    if (!root) {
        lib.error = QStringLiteral("cannot load: ") + lib.loader->errorString();
        return lib;
    }
    // Null when the root object does not implement the factory interface.
    lib.factory = qobject_cast<ZoExtFactory*>(root);
    if (!lib.factory) {
        lib.error = QStringLiteral("the library implements another interface");
        return lib;
    }
    lib.kind = *kind;
    return lib;
}

ComponentRuntime::Result ComponentRuntime::create(const QString& folder, const QString& libraryName,
                                                  const QString& classNameText,
                                                  std::optional<PluginKind> expected) {
    Result result;
    // A library name is a plain file name found by listing a plug-in folder;
    // anything that could lead out of that folder is refused.
    if (libraryName.isEmpty() || libraryName.contains(u'/') || libraryName.contains(u'\\') ||
        libraryName == QLatin1String(".") || libraryName == QLatin1String("..")) {
        result.error = QStringLiteral("invalid library name");
        return result;
    }
    QDir dir(folder);
    QString path = dir.absoluteFilePath(libraryName + librarySuffix());
    // The folder is searched only when the exact name is missing; if nothing matches there either,
    // load reports that there is no library file.
    if (!QFileInfo::exists(path)) {
        // Listing finds "X.SO" as well as "x.so": open the file as it is named.
        for (const QString& file : dir.entryList(QDir::Files))
            if (file.compare(libraryName + librarySuffix(), Qt::CaseInsensitive) == 0) {
                path = dir.absoluteFilePath(file);
                break;
            }
    }
    Library& lib = load(path);
    if (!lib.factory) {
        result.error = lib.error;
        return result;
    }
    result.kind = lib.kind;
    // The actual kind is still returned with this error, so a caller can tell what the library
    // holds.
    if (expected && *expected != lib.kind) {
        result.error = QStringLiteral("a plug-in of another kind");
        return result;
    }
    // The factory may fill several members; the resets below keep only the one matching the
    // library's kind.
    result.instance = lib.factory->create(classNameText);
    // Only the member of the library's kind counts.
    if (lib.kind != PluginKind::Object) result.instance.object.reset();
    if (lib.kind != PluginKind::Sense) result.instance.sense.reset();
    if (lib.kind != PluginKind::Law) result.instance.law.reset();
    // Empty when the factory gave nothing of the library's kind for this class name.
    if (result.instance.isNull())
        result.error = QStringLiteral("the class was not created: ") + classNameText;
    return result;
}

}  // namespace zo
