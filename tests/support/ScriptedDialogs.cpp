/*
 * Answers the program's dialog calls in tests from queues the test fills. Each call is recorded in
 * its list, then takes the oldest queued answer, or a fixed default once that queue is empty.
 */
#include "ScriptedDialogs.h"

#include <algorithm>

namespace zo {

namespace {
// Takes the oldest entry. Rotating moves it to the back, where it is moved out and popped. An
// empty queue is left untouched and gives the fallback.
template <typename T>
T takeFront(std::vector<T>& queue, const T& fallback) {
    if (queue.empty()) return fallback;
    std::rotate(queue.begin(), queue.begin() + 1, queue.end());
    T v = std::move(queue.back());
    queue.pop_back();
    return v;
}
}  // namespace

Answer ScriptedDialogs::message(const QString& text, const QString& title, Buttons buttons) {
    // Sticky: once any call has run while the loop is held, the flag stays true.
    wasLoopHeld = wasLoopHeld || isLoopHeld();
    messages.push_back({text, title, buttons});
    // Nothing queued: a yes/no question gets Yes, save/discard/cancel gets Cancel, and any other
    // set of buttons gets Ok.
    Answer fallback = buttons == Buttons::YesNo               ? Answer::Yes
                      : buttons == Buttons::SaveDiscardCancel ? Answer::Cancel
                                                              : Answer::Ok;
    return takeFront(answers, fallback);
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title,
                                              const QString& initial) {
    wasLoopHeld = wasLoopHeld || isLoopHeld();
    inputs.push_back({prompt, title, initial});
    return takeFront<std::optional<QString>>(typed, std::nullopt);
}

std::optional<QString> ScriptedDialogs::file(const FileRequest& request) {
    wasLoopHeld = wasLoopHeld || isLoopHeld();
    files.push_back(request);
    return takeFront<std::optional<QString>>(chosenFiles, std::nullopt);
}

// Unlike the other calls, this one does not check isLoopHeld().
bool ScriptedDialogs::document(const QString& path) {
    documents.push_back(path);
    return showsDocuments;
}

}  // namespace zo
