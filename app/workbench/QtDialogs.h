#pragma once

#include <QString>

#include "zo/Dialogs.h"

class QWidget;

namespace zo {

// The real dialogs: QMessageBox, QInputDialog and QFileDialog, each in front
// of the window the user is working in.
class QtDialogs : public UserDialogs {
  public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // The active window, else the main window.
    QWidget* dialogParent() const;

    Answer message(const QString& text, const QString& title, Buttons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial) override;
    std::optional<QString> file(const FileRequest& request) override;
    // In the program's help viewer, a window of the parent.
    bool document(const QString& path) override;

  private:
    QWidget* parent_;
};

}  // namespace zo
