#pragma once

#include <QString>
#include <functional>

#include "zo/Dialogs.h"

namespace zo::headless {

// The user-dialog service of a run without a window. Every message box goes
// to the console as its title and text; a question is answered OK (or Yes),
// and nothing can be typed or chosen. Under strict, every box counts as a
// reason to end the run: questions are answered Cancel (or No) so that what
// asked stops as soon as it can.
class ConsoleDialogs : public UserDialogs {
  public:
    using Writer = std::function<void(const QString&)>;
    // Writes to standard error unless told otherwise.
    explicit ConsoleDialogs(bool strict, Writer write = {});

    Answer message(const QString& text, const QString& title, Buttons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial) override;
    std::optional<QString> file(const FileRequest& request) override;

    bool strict() const { return strict_; }
    // Boxes shown so far.
    int shown() const { return shown_; }
    // Under strict, a box was shown: the run must end.
    bool mustStop() const { return strict_ && shown_ > 0; }

    // "title: text", one line per line of the text.
    static QString format(const QString& title, const QString& text);

  private:
    void show(const QString& title, const QString& text);

    bool strict_;
    Writer write_;
    int shown_ = 0;
};

}  // namespace zo::headless
