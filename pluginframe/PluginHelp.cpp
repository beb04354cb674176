#include "PluginHelp.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "zo/Dialogs.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace zo::frame {

ProcessStarter::~ProcessStarter() = default;

namespace {
class QtStarter : public ProcessStarter {
  public:
    bool startDetached(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
};

std::shared_ptr<ProcessStarter>& starter() {
    static std::shared_ptr<ProcessStarter> s = std::make_shared<QtStarter>();
    return s;
}

QString& editorSetting() {
    static QString editor;
    return editor;
}
}  // namespace

void setProcessStarter(std::shared_ptr<ProcessStarter> s) {
    starter() = s ? std::move(s) : std::make_shared<QtStarter>();
}

ProcessStarter& processStarter() {
    return *starter();
}

QString defaultTextEditor() {
#if defined(_WIN32)
    return QStringLiteral("notepad.exe");
#elif defined(__APPLE__)
    return QStringLiteral("open");
#else
    return QStringLiteral("xdg-open");
#endif
}

QString textEditor() {
    return editorSetting().isEmpty() ? defaultTextEditor() : editorSetting();
}

void setTextEditor(const QString& program) {
    editorSetting() = program;
}

QString libraryFolderOf(const void* address) {
#ifdef _WIN32
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(address), &module))
        return QString();
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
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

void showHelp(const QString& helpFile) {
    auto keep = starter();
    if (!keep->startDetached(textEditor(), {helpFile}))
        zo::showMessage(kNoHelpText, kNoHelpTitle, zo::Buttons::Ok);
}

}  // namespace zo::frame
