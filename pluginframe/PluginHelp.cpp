/*
 * Finds a library's help file from an address inside that library, and opens the file in the
 * interface's language when such a version sits beside it. helpFileOf builds the path on
 * libraryFolderOf, and showHelp passes it through localHelpFile before falling back to a warning
 * message.
 */
#include "PluginHelp.h"

#include <QDir>
#include <QFileInfo>

#include "zo/Dialogs.h"
#include "zo/InterfaceLanguage.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace zo::frame {

QString libraryFolderOf(const void* address) {
#ifdef _WIN32
    HMODULE module = nullptr;
    // FROM_ADDRESS looks up the module that contains the address, and UNCHANGED_REFCOUNT means the
    // returned handle needs no release.
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(address), &module))
        return QString();
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, so it fails just like 0.
    if (n == 0 || n == MAX_PATH) return QString();
    return QFileInfo(QString::fromWCharArray(path, static_cast<int>(n))).absolutePath();
#else
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
#endif
}

QString helpFileOf(const void* address, const QString& libraryName) {
    return QDir(libraryFolderOf(address)).filePath(libraryName + QStringLiteral(".Txt"));
}

QString localHelpFile(const QString& helpFile) {
    const QString code = zo::interfaceLanguage();
    // An empty path, or an Italian interface, gets the given file back unchanged.
    if (helpFile.isEmpty() || code == QStringLiteral("it")) return helpFile;
    const QFileInfo italian(helpFile);
    // For example, "/p/Lib.Txt" with code "en" gives "/p/Lib_en.Txt"; completeBaseName drops only
    // the last suffix.
    QString name = italian.completeBaseName() + u'_' + code;
    if (!italian.suffix().isEmpty()) name += u'.' + italian.suffix();
    const QString local = italian.dir().filePath(name);
    return QFileInfo(local).isFile() ? local : helpFile;
}

void showHelp(const QString& helpFile) {
    const QString shown = localHelpFile(helpFile);
    if (QFileInfo(shown).isFile() && zo::showDocument(shown)) return;
    zo::showMessage(kNoHelpText, kNoHelpTitle, zo::Buttons::Ok);
}

}  // namespace zo::frame
