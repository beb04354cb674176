/*
 * Remembers the folder of the last chosen file in the user's settings and offers it as the
 * dialog's start folder while it still exists.
 */
#include "FolderMemory.h"

#include <QFileInfo>
#include <QSettings>

namespace zo {

QString FolderMemory::startFolder(const FileRequest& r) {
    const QString last = QSettings().value(kKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    return r.directory;
}

void FolderMemory::remember(const QString& chosenPath) {
    if (chosenPath.isEmpty()) return;
    QSettings().setValue(kKey, QFileInfo(chosenPath).absolutePath());
}

}  // namespace zo
