#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The help button of the plug-ins' dialogs: the library's ".Txt" file beside
// it, opened in the text editor.
namespace zo::frame {

inline const QString kNoHelpText = QStringLiteral("Non è disponibile Help per questa macchina");
inline const QString kNoHelpTitle = QStringLiteral("Attenzione!");

// Starts a program with its arguments, without a shell and without waiting;
// false when it could not be started.
class ProcessStarter {
  public:
    virtual ~ProcessStarter();
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

// The starter in use; null restores the real one (QProcess).
void setProcessStarter(std::shared_ptr<ProcessStarter> starter);
ProcessStarter& processStarter();

// The text editor: a setting with a platform default.
QString defaultTextEditor();
QString textEditor();
void setTextEditor(const QString& program);  // empty restores the default

// The folder of the library (plug-in, shared library or program) that holds
// the given address; empty when it cannot be told.
QString libraryFolderOf(const void* addressInLibrary);
// "<folder of that library>/<libraryName>.Txt".
QString helpFileOf(const void* addressInLibrary, const QString& libraryName);

// Opens the help file in the text editor; tells the user when the editor
// cannot be started. A missing file is the editor's business.
void showHelp(const QString& helpFile);

}  // namespace zo::frame
