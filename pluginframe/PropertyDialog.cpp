#include "PropertyDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "PluginHelp.h"
#include "zo/Dialogs.h"

namespace zo::frame {

namespace {
// The window the user works in, to hold a dialog that has no parent. A
// window that goes away when it is closed, or a menu (a dialog opened from a
// menu would hide and show again with it), would take the dialog along, so
// its own parent is taken instead.
QWidget* workingWindow(const QWidget* dialog) {
    QWidget* w = QApplication::activeWindow();
    while (w &&
           (w == dialog || w->testAttribute(Qt::WA_DeleteOnClose) || w->windowType() == Qt::Popup))
        w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (w) return w;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<QMainWindow*>(top)) return top;
    return nullptr;
}
}  // namespace

PropertyDialog::PropertyDialog(DialogLook look, QWidget* parent)
    : QDialog(parent), look_(std::move(look)) {
    Qt::WindowFlags flags = (look_.toolWindow ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (look_.topMost) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(look_.caption);

    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);

    auto* strip = new QHBoxLayout;
    strip->setSpacing(4);
    if (look_.withSliders) {
        // The preset box offers no presets: it only shows its name, in the
        // ordinary text colour rather than as a faint hint.
        preset_ = new QComboBox(this);
        preset_->setEditable(false);
        preset_->setPlaceholderText(tr("Predefinito"));
        QPalette pal = preset_->palette();
        pal.setColor(QPalette::PlaceholderText, pal.color(QPalette::ButtonText));
        preset_->setPalette(pal);
        preset_->setMinimumWidth(140);
        strip->addWidget(preset_);
        strip->addStretch();
        ok_ = new QPushButton(QStringLiteral("Ok"), this);
        help_ = new QPushButton(QStringLiteral("?"), this);
        help_->setFixedWidth(28);
    } else {
        strip->addStretch();
        ok_ = new QPushButton(QStringLiteral("OK"), this);
        help_ = new QPushButton(QStringLiteral("Help"), this);
    }
    ok_->setAutoDefault(false);
    help_->setAutoDefault(false);
    strip->addWidget(ok_);
    strip->addWidget(help_);
    outer->addLayout(strip);

    line_ = new QFrame(this);
    line_->setFrameShape(QFrame::HLine);
    line_->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line_);

    body_ = new QVBoxLayout;
    body_->setSpacing(4);
    outer->addLayout(body_);

    connect(ok_, &QPushButton::clicked, this, &PropertyDialog::okClicked);
    connect(help_, &QPushButton::clicked, this, [this] { showHelp(look_.helpFile); });
    fitCaption();
}

PropertyDialog::~PropertyDialog() = default;

ZoSlide* PropertyDialog::addSlider(const QString& caption, int16_t max, const QString& note) {
    auto* s = new ZoSlide(this);
    s->readProperties({{QStringLiteral("max"), static_cast<int>(max)},
                       {QStringLiteral("value"), 0},
                       {QStringLiteral("text"), shownText(caption)}});
    QLabel* label = nullptr;
    if (note.isEmpty()) {
        body_->addWidget(s);
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(s);
        label = new QLabel(shownText(note), this);
        QFont small = label->font();
        small.setItalic(true);
        if (small.pointSizeF() > 0) small.setPointSizeF(small.pointSizeF() * 0.9);
        label->setFont(small);
        if (note == kNotSavedNote)
            label->setToolTip(tr("Universi e simulazioni non salvano questo valore."));
        row->addWidget(label);
        row->addStretch();
        body_->addLayout(row);
    }
    sliders_.push_back(s);
    notes_.push_back(label);
    return s;
}

void PropertyDialog::present() {
    if (!parentWidget()) {
        if (QWidget* owner = workingWindow(this)) setParent(owner, windowFlags());
    }
    show();
    raise();
    activateWindow();
    // Opened from a menu, the menu's closing hands the keyboard back to the
    // window below: take it again once that is done.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) return;
        raise();
        activateWindow();
    });
}

int PropertyDialog::captionWidth() const {
    // Title bars usually draw the caption bold, beside an icon and the buttons.
    QFont f = QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(windowTitle()) + 120;
}

void PropertyDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) fitCaption();
}

void PropertyDialog::fitCaption() {
    // The separating line spans the dialog: widening it widens the fixed size.
    if (!line_) return;
    const QMargins m = layout()->contentsMargins();
    line_->setMinimumWidth(std::max(0, captionWidth() - m.left() - m.right()));
}

void PropertyDialog::okClicked() {
    if (look_.ok == OkAction::HideOnly)
        hide();
    else
        close();  // unloads it (deleted on close)
}

}  // namespace zo::frame
