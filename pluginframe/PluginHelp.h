#pragma once

#include <QCoreApplication>
#include <QString>

#include "zo/Export.h"

// The help button of the plug-ins' dialogs: the library's ".Txt" file beside
// it, shown in the program's help viewer.
namespace zo::frame {

inline const QString kNoHelpText =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "Non è disponibile Help per questa macchina"));
inline const QString kNoHelpTitle = QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione!"));

// The folder of the library (plug-in, shared library or program) that holds
// the given address; empty when it cannot be told.
ZO_PLUGINFRAME_EXPORT QString libraryFolderOf(const void* addressInLibrary);
// "<folder of that library>/<libraryName>.Txt".
ZO_PLUGINFRAME_EXPORT QString helpFileOf(const void* addressInLibrary, const QString& libraryName);

namespace {
// An address inside whichever library includes this: each gets its own.
const char libraryAnchor = 0;
}  // namespace

// The help file "<libraryName>.Txt" beside the library this is compiled into.
[[maybe_unused]] static QString ownHelpFile(const QString& libraryName) {
    return helpFileOf(&libraryAnchor, libraryName);
}

// The help file in the interface's language: "<name>_<code>.Txt" beside the
// given Italian one when it exists, the Italian one otherwise.
ZO_PLUGINFRAME_EXPORT QString localHelpFile(const QString& helpFile);

// Shows the help file, in the interface's language, through the user-dialog service; tells the user
// when the file is missing or cannot be shown.
ZO_PLUGINFRAME_EXPORT void showHelp(const QString& helpFile);

}  // namespace zo::frame
