#pragma once

#include <QSize>
#include <QWidget>

#include "ArenaView.h"

namespace zo {

// The arena window: light grey, the surface 8 pixels in from the left and
// top, 17 pixels smaller than the inside (at zoom 1). It refuses to close.
class ArenaWindow : public QWidget {
    Q_OBJECT
  public:
    ArenaWindow(SimulationState& state, ArenaInteraction& mouse, QWidget* parent = nullptr);
    ArenaView* view() const { return view_; }
    // Enlarges the view and its window so that the surface keeps its size.
    void setZoom(int zoom);
    // The window's outer size as it would be at zoom 1.
    QSize unzoomedSize(const QSize& outer) const;
    // Sets the surface to exactly this size.
    void setSurfaceSize(int width, int height);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    SimulationState& s_;
    ArenaView* view_;
};

}  // namespace zo
