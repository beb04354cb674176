#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// Every message box, input box and file dialog of the program and of the
// plug-ins goes through this one service. The workbench installs the real Qt
// dialogs; tests install ScriptedDialogs, which records each call and answers
// as the test says.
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

class UserDialogs {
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
class LoopHold {
  public:
    LoopHold();
    ~LoopHold();
    LoopHold(const LoopHold&) = delete;
    LoopHold& operator=(const LoopHold&) = delete;
};
bool isLoopHeld();

// The installed service; without one, every box answers as if dismissed
// (OK, Cancel/No, nothing typed, no file).
UserDialogs& dialogs();
void setDialogs(std::shared_ptr<UserDialogs> service);

// The calls everyone uses: they hold the loop while the dialog is open.
Answer showMessage(const QString& text, const QString& title, Buttons buttons = Buttons::Ok);
std::optional<QString> askText(const QString& prompt, const QString& title,
                               const QString& initial = QString());
std::optional<QString> askFile(const FileRequest& request);
// Opens a document in the program's viewer; false when it cannot be shown.
bool showDocument(const QString& path);

// Records every call and answers from queues (default answers when empty).
class ScriptedDialogs : public UserDialogs {
  public:
    struct Message {
        QString text;
        QString title;
        Buttons buttons;
    };
    struct Input {
        QString prompt;
        QString title;
    };

    std::vector<Message> messages;
    std::vector<Input> inputs;
    std::vector<FileRequest> files;
    std::vector<QString> documents;  // the paths asked for by showDocument

    std::vector<Answer> answers;                      // for message(); default Ok / Yes / Cancel
    std::vector<std::optional<QString>> typed;        // for input(); default cancelled
    std::vector<std::optional<QString>> chosenFiles;  // for file(); default cancelled
    bool showsDocuments = true;                       // what document() answers
    bool wasLoopHeld = false;                         // isLoopHeld() seen inside a call

    Answer message(const QString& text, const QString& title, Buttons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial) override;
    std::optional<QString> file(const FileRequest& request) override;
    bool document(const QString& path) override;
};

}  // namespace zo
