/*
 * Frames an ArenaView at (8, 8) in a grey window and keeps the world's arena size matched to the
 * space inside. On each resize, that space, less the margin and divided by the zoom, becomes the
 * arena's size. setZoom resizes the enclosing frame instead, so the world keeps its size while the
 * view grows.
 */
#include "ArenaWindow.h"

#include <QCloseEvent>

#include "app/core/Twips.h"

namespace zo {

ArenaWindow::ArenaWindow(SimulationState& state, ArenaInteraction& mouse, QWidget* parent)
    : QWidget(parent), s_(state) {
    setObjectName(QStringLiteral("Arena"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    view_ = new ArenaView(state, mouse, this);
    view_->move(8, 8);
    setMinimumSize(kSurfaceMargin, kSurfaceMargin);
    setFocusProxy(view_);
}

void ArenaWindow::setZoom(int zoom) {
    const int w = s_.arena.width();
    const int h = s_.arena.height();
    view_->setZoom(zoom);
    const int z = view_->zoom();
    const QSize inner(w * z + kSurfaceMargin, h * z + kSurfaceMargin);
    QWidget* frame = parentWidget() ? parentWidget() : this;
    // The frame changes by the difference between the inner size wanted and the current one, so
    // its own borders are kept.
    frame->resize(frame->size() - size() + inner);
    // When the size already equals inner, no resize event follows, so the view is resized here.
    if (size() == inner) setSurfaceSize(w, h);
}

QSize ArenaWindow::unzoomedSize(const QSize& outer) const {
    const int z = view_->zoom();
    return outer - QSize(s_.arena.width() * (z - 1), s_.arena.height() * (z - 1));
}

void ArenaWindow::setSurfaceSize(int width, int height) {
    const int z = view_->zoom();
    view_->resize(width * z, height * z);
    s_.resizeArena(width, height);
}

void ArenaWindow::resizeEvent(QResizeEvent*) {
    const int z = view_->zoom();
    // Dividing by the zoom keeps world coordinates: at zoom 2, 200 free pixels give a surface 100
    // wide.
    setSurfaceSize(std::max(0, width() - kSurfaceMargin) / z,
                   std::max(0, height() - kSurfaceMargin) / z);
}

void ArenaWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
}

}  // namespace zo
