#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "zo/Export.h"

// Every message box, input box and file dialog of the program and of the
// plug-ins goes through this one service. The workbench installs the real Qt
// dialogs; tests install a scripted service that records each call and
// answers as the test says.
namespace zo {

// SaveDiscardCancel: the question before a changed world is replaced.
enum class Buttons { Ok, OkCancel, YesNo, SaveDiscardCancel };
enum class Answer { Ok, Cancel, Yes, No, Save, Discard };

struct FileRequest {
    bool save = false;
    QString title;
    QString filter;    // e.g. "Simulazioni (*.zos)"
    QString fileName;  // initial file name
    QString directory;
};

class ZO_SHARED_EXPORT UserDialogs {
  public:
    virtual ~UserDialogs();
    virtual Answer message(const QString& text, const QString& title, Buttons buttons) = 0;
    // The text typed, or nothing when the box was cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& initial) = 0;
    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> file(const FileRequest& request) = 0;
    // Shows a document (an HTML page, or a plain ".Txt" text) inside the
    // program without waiting; false when it cannot be shown. Services
    // without a viewer keep this default.
    virtual bool document(const QString& path);
};

// While a dialog is open (or a command holds it) the world does not advance:
// the loop's driver checks isLoopHeld() before it runs a cycle.
class ZO_SHARED_EXPORT LoopHold {
  public:
    LoopHold();
    ~LoopHold();
    LoopHold(const LoopHold&) = delete;
    LoopHold& operator=(const LoopHold&) = delete;
};
ZO_SHARED_EXPORT bool isLoopHeld();

// Texts that callers and tests compare are kept in Italian, marked with
// QT_TRANSLATE_NOOP("Message", ...), and translated only when shown: the
// real dialogs do it for every text and title they are given.
inline QString shownText(const QString& italian) {
    if (italian.isEmpty()) return italian;
    return QCoreApplication::translate("Message", italian.toUtf8().constData());
}

// The installed service; without one, every box answers as if dismissed
// (OK, Cancel/No, nothing typed, no file).
ZO_SHARED_EXPORT UserDialogs& dialogs();
ZO_SHARED_EXPORT void setDialogs(std::shared_ptr<UserDialogs> service);

// The calls everyone uses: they hold the loop while the dialog is open.
ZO_SHARED_EXPORT Answer showMessage(const QString& text, const QString& title,
                                    Buttons buttons = Buttons::Ok);
ZO_SHARED_EXPORT std::optional<QString> askText(const QString& prompt, const QString& title,
                                                const QString& initial = QString());
ZO_SHARED_EXPORT std::optional<QString> askFile(const FileRequest& request);
// Opens a document in the program's viewer; false when it cannot be shown.
ZO_SHARED_EXPORT bool showDocument(const QString& path);

}  // namespace zo
