#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QPlainTextEdit;

namespace zo {

// "Editor testo.": every change goes straight back to the comment.
class CommentsWindow : public QWidget {
    Q_OBJECT
  public:
    CommentsWindow(std::function<QString()> read, std::function<void(const QString&)> write,
                   QWidget* parent = nullptr);
    // Takes the comment again (after a new or opened simulation).
    void reload();
    QPlainTextEdit* editor() const { return editor_; }

  private:
    std::function<QString()> read_;
    std::function<void(const QString&)> write_;
    QPlainTextEdit* editor_;
    bool loading_ = false;
};

}  // namespace zo
