#pragma once

#include <QString>

#include "zo/Dialogs.h"

namespace zo {

// The folder a file dialog starts in: the one the user last chose a file in
// (kept in the user's settings), else the folder the request names.
class FolderMemory {
  public:
    static inline const QString kKey = QStringLiteral("files/lastFolder");
    static QString startFolder(const FileRequest& request);
    static void remember(const QString& chosenPath);
};

}  // namespace zo
