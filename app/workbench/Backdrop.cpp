/*
 * An MDI area on a dark grey ground that repaints its background with a viewport-sized picture on
 * every resize.
 */
#include "Backdrop.h"

#include "Pictures.h"

namespace zo {

Backdrop::Backdrop(QWidget* parent) : QMdiArea(parent) {
    setBackground(QColor(66, 66, 66));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void Backdrop::resizeEvent(QResizeEvent* e) {
    QMdiArea::resizeEvent(e);
    const QSize size = viewport()->size();
    // An empty viewport gets no picture and emits no resized signal.
    if (size.isEmpty()) return;
    setBackground(QBrush(pictures::backdrop(size.width(), size.height(), 7)));
    emit resized();
}

}  // namespace zo
