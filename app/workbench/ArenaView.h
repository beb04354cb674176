#pragma once

#include <QWidget>

#include "ArenaInteraction.h"

namespace zo {

// The arena's drawing surface on screen: shows the surface's picture and
// passes the mouse on. Repaints are coalesced by Qt, so a fast run is not
// held back by painting.
class ArenaView : public QWidget {
    Q_OBJECT
  public:
    ArenaView(SimulationState& state, ArenaInteraction& mouse, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    SimulationState& s_;
    ArenaInteraction& mouse_;
};

// The arena window: light grey, the surface 8 pixels in from the left and
// top, 17 pixels smaller than the inside. It refuses to close.
class ArenaWindow : public QWidget {
    Q_OBJECT
  public:
    ArenaWindow(SimulationState& state, ArenaInteraction& mouse, QWidget* parent = nullptr);
    ArenaView* view() const { return view_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    SimulationState& s_;
    ArenaView* view_;
};

}  // namespace zo
