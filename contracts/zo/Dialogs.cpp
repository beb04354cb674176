#include "zo/Dialogs.h"

#include <algorithm>

namespace zo {

UserDialogs::~UserDialogs() = default;

bool UserDialogs::document(const QString&) {
    return false;
}

namespace {
int holds = 0;

class Dismissed : public UserDialogs {
  public:
    Answer message(const QString&, const QString&, Buttons b) override {
        switch (b) {
            case Buttons::Ok:
                return Answer::Ok;
            case Buttons::YesNo:
                return Answer::No;
            case Buttons::OkCancel:
            case Buttons::SaveDiscardCancel:
                break;
        }
        return Answer::Cancel;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> file(const FileRequest&) override { return std::nullopt; }
};

std::shared_ptr<UserDialogs>& installed() {
    static std::shared_ptr<UserDialogs> service = std::make_shared<Dismissed>();
    return service;
}

template <typename T>
T takeFront(std::vector<T>& queue, const T& fallback) {
    if (queue.empty()) return fallback;
    std::rotate(queue.begin(), queue.begin() + 1, queue.end());
    T v = std::move(queue.back());
    queue.pop_back();
    return v;
}
}  // namespace

LoopHold::LoopHold() {
    ++holds;
}
LoopHold::~LoopHold() {
    --holds;
}
bool isLoopHeld() {
    return holds > 0;
}

UserDialogs& dialogs() {
    return *installed();
}
void setDialogs(std::shared_ptr<UserDialogs> service) {
    installed() = service ? std::move(service) : std::make_shared<Dismissed>();
}

Answer showMessage(const QString& text, const QString& title, Buttons buttons) {
    LoopHold hold;
    auto keep = installed();  // the service may be replaced while its box is open
    return keep->message(text, title, buttons);
}

std::optional<QString> askText(const QString& prompt, const QString& title,
                               const QString& initial) {
    LoopHold hold;
    auto keep = installed();
    return keep->input(prompt, title, initial);
}

std::optional<QString> askFile(const FileRequest& request) {
    LoopHold hold;
    auto keep = installed();
    return keep->file(request);
}

bool showDocument(const QString& path) {
    // The viewer does not wait for the user, so the world need not be held.
    auto keep = installed();
    return keep->document(path);
}

Answer ScriptedDialogs::message(const QString& text, const QString& title, Buttons buttons) {
    wasLoopHeld = wasLoopHeld || isLoopHeld();
    messages.push_back({text, title, buttons});
    Answer fallback = buttons == Buttons::YesNo               ? Answer::Yes
                      : buttons == Buttons::SaveDiscardCancel ? Answer::Cancel
                                                              : Answer::Ok;
    return takeFront(answers, fallback);
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title,
                                              const QString&) {
    wasLoopHeld = wasLoopHeld || isLoopHeld();
    inputs.push_back({prompt, title});
    return takeFront<std::optional<QString>>(typed, std::nullopt);
}

std::optional<QString> ScriptedDialogs::file(const FileRequest& request) {
    wasLoopHeld = wasLoopHeld || isLoopHeld();
    files.push_back(request);
    return takeFront<std::optional<QString>>(chosenFiles, std::nullopt);
}

bool ScriptedDialogs::document(const QString& path) {
    documents.push_back(path);
    return showsDocuments;
}

}  // namespace zo
