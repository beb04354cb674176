#include "ArenaView.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zo {

namespace {
std::optional<ArenaInteraction::Button> buttonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return ArenaInteraction::Button::Left;
        case Qt::RightButton:
            return ArenaInteraction::Button::Right;
        case Qt::MiddleButton:
            return ArenaInteraction::Button::Middle;
        default:
            return std::nullopt;
    }
}
}  // namespace

ArenaView::ArenaView(SimulationState& state, ArenaInteraction& mouse, QWidget* parent)
    : QWidget(parent), s_(state), mouse_(mouse) {
    setObjectName(QStringLiteral("Picture1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ArenaView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, s_.arena.image());
}

void ArenaView::mousePressEvent(QMouseEvent* e) {
    if (auto b = buttonOf(e->button())) mouse_.press(*b, e->position().x(), e->position().y());
}

void ArenaView::mouseMoveEvent(QMouseEvent* e) {
    mouse_.move(e->buttons() == Qt::LeftButton, e->position().x(), e->position().y());
}

void ArenaView::mouseReleaseEvent(QMouseEvent* e) {
    if (auto b = buttonOf(e->button())) mouse_.release(*b, e->position().x(), e->position().y());
}

void ArenaView::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends the second press as a double click: treat it as the press it
    // also is, then as the double click on the last release point.
    mousePressEvent(e);
    if (e->button() == Qt::LeftButton) mouse_.doubleClick();
}

ArenaWindow::ArenaWindow(SimulationState& state, ArenaInteraction& mouse, QWidget* parent)
    : QWidget(parent), s_(state) {
    setObjectName(QStringLiteral("Arena"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    view_ = new ArenaView(state, mouse, this);
    view_->move(8, 8);
    setMinimumSize(17, 17);
}

void ArenaWindow::resizeEvent(QResizeEvent*) {
    const int w = std::max(0, width() - 17);
    const int h = std::max(0, height() - 17);
    view_->resize(w, h);
    s_.resizeArena(w, h);
    view_->update();
}

void ArenaWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
}

}  // namespace zo
