#pragma once

#include <QMdiArea>

namespace zo {

// The main window's client area: dark grey under a faint picture.
// Scroll bars appear when the children do not fit; a smaller main window
// brings its children back into view.
class Backdrop : public QMdiArea {
    Q_OBJECT
  public:
    explicit Backdrop(QWidget* parent = nullptr);

  signals:
    // The area changed size: children may have to come back into view.
    void resized();

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace zo
