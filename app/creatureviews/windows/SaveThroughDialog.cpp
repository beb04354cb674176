/*
 * Asks for a save path through the dialog service and adds the suffix according to the Extension
 * rule. The file is written through QSaveFile, so the target is replaced only when open, the
 * caller's write and commit all succeed. If any of these steps fails, an error box titled as the
 * window is shown and false is returned.
 */
#include "SaveThroughDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>

#include "app/persistence/FileNames.h"
#include "zo/Dialogs.h"

namespace zo {

bool SaveThroughDialog::save(const QWidget& window,
                             const std::function<bool(QIODevice&)>& write) const {
    FileRequest request;
    request.save = true;
    request.title = title;
    request.filter = filter;
    request.fileName = fileName;
    const std::optional<QString> chosen = askFile(request);
    // A cancelled or empty choice returns false without any message.
    if (!chosen || chosen->isEmpty()) return false;
    QString path = *chosen;
    // Always passes the path to withExtension. WhenMissing appends ".suffix" only to a name with
    // no suffix at all, so "plot.jpg" stays as typed.
    if (extension == Extension::Always)
        path = withExtension(path, {suffix});
    else if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    // The old file is replaced only by a complete new one.
    QSaveFile file(path);
    // Evaluation stops at the first failure: write is not called if open fails, and commit is not
    // called if write returns false. An uncommitted QSaveFile leaves the old file as it was.
    if (file.open(QIODevice::WriteOnly) && write(file) && file.commit()) return true;
    showMessage(QCoreApplication::translate("Message", "Impossibile scrivere il file %1").arg(path),
                window.windowTitle());
    return false;
}

}  // namespace zo
