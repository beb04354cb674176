/*
 * Shows the arena's picture on screen, enlarged by the zoom, and passes mouse and keyboard input
 * to ArenaInteraction in world coordinates. A timer polls the surface's revision each frame and
 * asks for a repaint only when it has moved. Every mouse position is divided by the zoom before it
 * is passed on. A pop-up asked for by the keyboard is played as a right release at the selected
 * creature, or at the arena's centre. While that release runs, popupAt_ holds the menu's screen
 * position for whoever opens the menu.
 */
#include "ArenaView.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/core/Twips.h"
#include "zo/CarryOn.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {
// Other buttons map to nothing, so their presses and releases are ignored.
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
    // Opaque painting is possible because paintEvent covers every pixel, with the picture or with
    // the window colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    frame_.setInterval(kFrameMs);
    connect(&frame_, &QTimer::timeout, this, &ArenaView::checkRevision);
    frame_.start();
    connect(&state, &SimulationState::graphicsChanged, this, [this](bool on) {
        // The flag follows only the signal; until the first signal the notice stays hidden.
        drawingOff_ = !on;
        update();
    });
}

QString ArenaView::notice() const {
    return drawingOff_ ? shownText(kDrawingOffText) : QString();
}

void ArenaView::checkRevision() {
    // shown_ starts at all ones, so the first check once visible always repaints; a hidden view
    // never does.
    if (isVisible() && s_.arena.revision() != shown_) update();
}

void ArenaView::setZoom(int zoom) {
    // The zoom is kept within 1 to kMaxZoom: 0 becomes 1, 7 becomes 4.
    zoom_ = std::clamp(zoom, 1, kMaxZoom);
    update();
}

void ArenaView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage& image = s_.arena.image();
    // The revision is recorded as the picture is taken, so later changes show on the next frame.
    shown_ = s_.arena.revision();
    if (zoom_ == 1) {
        p.drawImage(0, 0, image);
    } else {
        // Whole pixels, no smoothing: the creatures' pictures stay sharp.
        p.drawImage(QRect(0, 0, image.width() * zoom_, image.height() * zoom_), image);
    }
    // What lies beyond the surface (a window not yet matched to it).
    const QRect beyond(image.width() * zoom_, 0, width(), height());
    // The strip right of the picture reaches the widget's edge; the painter clips it.
    if (beyond.left() < width()) p.fillRect(beyond, palette().window());
    if (image.height() * zoom_ < height())
        p.fillRect(QRect(0, image.height() * zoom_, width(), height()), palette().window());

    if (const QString text = notice(); !text.isEmpty()) {
        const QFontMetrics metrics(font());
        // The band is no wider than the picture, nor than the widget.
        const QRect band(0, 0, std::min(width(), image.width() * zoom_), metrics.height() + 6);
        p.fillRect(band, QColor(0, 0, 0, 170));
        p.setPen(Qt::white);
        // The text is elided to fit inside the band's 4-pixel margins on each side.
        p.drawText(band.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(text, Qt::ElideRight, band.width() - 8));
    }
}

void ArenaView::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    if (auto b = buttonOf(e->button()))
        mouse_.press(*b, e->position().x() / zoom_, e->position().y() / zoom_);
}

void ArenaView::mouseMoveEvent(QMouseEvent* e) {
    // Passes whether the left button alone is held; left with right held gives false, so no drag
    // moves.
    mouse_.move(e->buttons() == Qt::LeftButton, e->position().x() / zoom_,
                e->position().y() / zoom_);
}

void ArenaView::mouseReleaseEvent(QMouseEvent* e) {
    if (auto b = buttonOf(e->button()))
        mouse_.release(*b, e->position().x() / zoom_, e->position().y() / zoom_);
}

void ArenaView::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends the second press as a double click: treat it as the press it
    // also is, then as the double click on the last release point.
    mousePressEvent(e);
    if (e->button() == Qt::LeftButton) mouse_.doubleClick();
}

std::optional<QPoint> ArenaView::takePopupPosition() {
    return std::exchange(popupAt_, std::nullopt);
}

void ArenaView::popupByKeyboard() {
    // The centre, in world coordinates, is used when no valid creature is selected.
    QPoint at(s_.arena.width() / 2, s_.arena.height() / 2);
    const int k = s_.SelectedCreature;
    if (k >= 1 && k <= s_.creatures.count()) {
        // A creature that fails to give its position leaves the pop-up at the centre.
        carryOn("pop-up position", [&] {
            const auto& c = s_.creatures.item(k);
            at = QPoint(c->Xpos(), c->Ypos());
        });
    }
    // The point is scaled by the zoom before mapping: a creature at (50, 30) at zoom 2 sits at
    // (100, 60) in the widget.
    popupAt_ = mapToGlobal(at * zoom_);
    // A right release at that point: the pop-up, then the selection.
    mouse_.release(ArenaInteraction::Button::Right, at.x(), at.y());
    // Cleared at once, so a later pop-up opened by the mouse finds no keyboard position.
    popupAt_.reset();
}

void ArenaView::keyPressEvent(QKeyEvent* e) {
    const bool menuKey = e->key() == Qt::Key_Menu;
    // Shift+F10 counts only with Shift alone held.
    const bool shiftF10 = e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        e->accept();
        popupByKeyboard();
        return;
    }
    QWidget::keyPressEvent(e);
}

void ArenaView::contextMenuEvent(QContextMenuEvent* e) {
    // The mouse's right button is handled on release; a keyboard request that
    // reaches here (another platform key) opens the same pop-up.
    if (e->reason() == QContextMenuEvent::Keyboard) popupByKeyboard();
    // Always accepted, so the request goes no further up to the parent.
    e->accept();
}

}  // namespace zo
