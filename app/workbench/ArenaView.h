#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "ArenaInteraction.h"

namespace zo {

// The arena's drawing surface on screen: shows the surface's picture and
// passes the mouse on. It repaints by itself whenever the surface's revision
// moves, at most once per screen frame however many cycles run meanwhile.
// A zoom enlarges the view only: the world keeps its size and coordinates.
class ArenaView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kFrameMs = 16;
    static constexpr int kMaxZoom = 4;
    // Shown over the picture while graphics are off, which the picture
    // alone cannot tell from a stalled world.
    static inline const QString kDrawingOffText = QString::fromUtf8(QT_TRANSLATE_NOOP(
        "Message", "Disegno disattivato: la simulazione continua senza immagini."));

    ArenaView(SimulationState& state, ArenaInteraction& mouse, QWidget* parent = nullptr);

    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    // The revision last put on the screen.
    uint64_t shownRevision() const { return shown_; }
    // The line over the picture; empty while graphics are on.
    QString notice() const;
    // Where a pop-up asked for by the keyboard opens (once), in screen pixels.
    std::optional<QPoint> takePopupPosition();
    // The pop-up at the selected creature, or the arena's centre without one.
    void popupByKeyboard();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void checkRevision();

    SimulationState& s_;
    ArenaInteraction& mouse_;
    QTimer frame_;
    uint64_t shown_ = ~uint64_t(0);
    int zoom_ = 1;
    // Follows the graphics switch; the unset state at start-up is not "off".
    bool drawingOff_ = false;
    std::optional<QPoint> popupAt_;
};

}  // namespace zo
