#pragma once

#include <optional>
#include <vector>

#include "zo/Dialogs.h"

// The dialog service of tests and fuzz targets; never part of the program.
namespace zo {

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
        QString initial;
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
