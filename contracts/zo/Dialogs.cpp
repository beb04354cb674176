/*
 * Routes every message, input, file and document request through one replaceable service; without
 * an installed one, a service that answers as if dismissed stands in. The three waiting calls keep
 * a LoopHold alive while the service runs, so isLoopHeld reports true until the box closes.
 */
#include "zo/Dialogs.h"

#include <algorithm>

namespace zo {

UserDialogs::~UserDialogs() = default;

bool UserDialogs::document(const QString&) {
    return false;
}

namespace {
// Count of live LoopHold objects. Holds nest: with two dialogs open, the loop stays held until
// both have closed.
int holds = 0;

class Dismissed : public UserDialogs {
  public:
    // Ok when OK is the only button, No for a yes/no question, and Cancel otherwise, so a
    // SaveDiscardCancel question neither saves nor discards.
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
    // Built on first use, so the dismissing service answers even before setDialogs is ever called.
    static std::shared_ptr<UserDialogs> service = std::make_shared<Dismissed>();
    return service;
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
    // A null service puts the dismissing one back, so dialogs() never dereferences an empty
    // pointer.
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

}  // namespace zo
