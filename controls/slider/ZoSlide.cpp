/*
 * Builds the slider from three children: a caption label, a Groove that paints the bitmap and knob
 * and takes the mouse, keys and wheel, and a ValueField line edit. Each user action ends in
 * dragTo, stepBy, jumpTo or applyTyped, which place the knob and show the value. These then call
 * takeValue, which raises Change only when the value differs. The container's setters and
 * readProperties raise nothing. The setters record their key in changed_, which reading or writing
 * the store clears.
 */
#include "ZoSlide.h"

#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "zo/Numeric.h"

namespace {
// The caption takes x 0..59 and the groove x 60..300, since it is moved to 60 and is 241 wide; the
// value field sits at 306 and is 44 wide, which ends at kWidth, 350.
constexpr int kCaptionWidth = 60;
constexpr int kCaptionHeight = 13;
constexpr int kValueX = 306;
constexpr int kValueWidth = 44;
constexpr int kWidth = 350;

// Out-of-range stored numbers stick to the nearest end: 40000 becomes 32767 and -40000 becomes
// -32768.
int16_t clamp16(qlonglong v) {
    return zo::saturate16(v);
}

QFont labelFont() {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    return f;
}

// The groove under the knob: a sunken slot with a row of ticks, 239 x 14.
const QImage& grooveBitmap() {
    // This is drawn once on first use. Tick i sits at 5 + 227*i/10 in integer steps, so i = 0
    // gives 5, i = 5 gives 118 and i = 10 gives 232, the same ends as the slot lines.
    static const QImage bitmap = [] {
        QImage img(239, 14, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient shade(0, 0, 0, 14);
        shade.setColorAt(0, QColor(206, 206, 210));
        shade.setColorAt(1, QColor(236, 236, 240));
        p.fillRect(img.rect(), shade);
        p.setPen(QColor(112, 112, 120));
        p.drawLine(5, 5, 232, 5);
        p.setPen(QColor(64, 64, 72));
        p.drawLine(5, 6, 232, 6);
        p.setPen(Qt::white);
        p.drawLine(5, 7, 232, 7);
        p.setPen(QColor(150, 150, 160));
        for (int i = 0; i <= 10; ++i) {
            const int x = 5 + (227 * i) / 10;
            p.drawLine(x, 10, x, 12);
        }
        return img;
    }();
    return bitmap;
}
}  // namespace

// The picture box that holds the groove and takes the mouse, the keys and
// the wheel.
class ZoSlide::Groove : public QWidget {
  public:
    explicit Groove(ZoSlide* owner) : QWidget(owner), owner_(owner) {
        setFixedSize(kGrooveWidth, kGrooveHeight);
        // With a strong focus policy the groove receives keys after both Tab and a click.
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = width(), h = height();
        if (hasFocus()) {
            // The focus mark replaces the bevel, so the groove keeps its size.
            p.setPen(palette().color(QPalette::Highlight));
            p.drawRect(0, 0, w - 1, h - 1);
        } else {
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(0, 0, w - 1, 0);
            p.drawLine(0, 0, 0, h - 1);
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(w - 1, 1, w - 1, h - 1);
            p.drawLine(1, h - 1, w - 1, h - 1);
        }
        // The bitmap is two pixels smaller each way than the groove, 239 x 14 against 241 x 16,
        // leaving the one-pixel border drawn above.
        p.drawImage(1, 1, grooveBitmap());

        const int x = owner_->knobX_;
        p.fillRect(QRect(QPoint(x - 5, 1), QPoint(x + 6, 12)), QColor(255, 255, 255));
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(x + 6, 1, x + 6, 12);
        p.drawLine(x - 5, 12, x + 6, 12);
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        // The value moves only while the left button alone is held; a press by itself sets
        // nothing, so a plain click lands on release.
        if (!owner_->enabled_ || e->buttons() != Qt::LeftButton) return;
        owner_->dragTo(static_cast<int>(std::floor(e->position().x())));
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!owner_->enabled_ || e->button() != Qt::LeftButton) return;
        owner_->dragTo(static_cast<int>(std::floor(e->position().x())));
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (!owner_->enabled_) {
            e->ignore();
            return;
        }
        // A page is a tenth of the span, at least 1: a span of 32767 pages by 3276, a span of 5 by
        // 1.
        const int page = std::max(1, owner_->span() / 10);
        switch (e->key()) {
            case Qt::Key_Left:
            case Qt::Key_Down:
                owner_->stepBy(-1);
                break;
            case Qt::Key_Right:
            case Qt::Key_Up:
                owner_->stepBy(1);
                break;
            case Qt::Key_PageDown:
                owner_->stepBy(-page);
                break;
            case Qt::Key_PageUp:
                owner_->stepBy(page);
                break;
            case Qt::Key_Home:
                owner_->jumpTo(0);
                break;
            case Qt::Key_End:
                owner_->jumpTo(owner_->span());
                break;
            default:
                e->ignore();  // Tab, Escape and Return belong to the dialog
                return;
        }
        e->accept();
    }

    void wheelEvent(QWheelEvent* e) override {
        if (!owner_->enabled_) {
            e->ignore();
            return;
        }
        const QPoint d = e->angleDelta();
        // Touchpads send small deltas: a step every full notch.
        wheelRest_ += d.y() != 0 ? d.y() : d.x();
        // Division truncates toward zero and keeps the sign of the rest. Three touchpad deltas of
        // 50 make 150, giving one step with 30 kept; -150 gives -1 step with -30 kept.
        const int steps = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
        wheelRest_ -= steps * QWheelEvent::DefaultDeltasPerStep;
        if (steps != 0) owner_->stepBy(steps);
        e->accept();
    }

    void focusInEvent(QFocusEvent* e) override {
        // Repainting swaps the focus frame and the bevel.
        update();
        QWidget::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        update();
        QWidget::focusOutEvent(e);
    }

  private:
    ZoSlide* owner_;
    int wheelRest_ = 0;
};

// The value on the right, which the user may also type over.
class ZoSlide::ValueField : public QLineEdit {
  public:
    explicit ValueField(ZoSlide* owner) : QLineEdit(owner), owner_(owner) {
        setFrame(false);
        // The pattern allows only an optional minus and up to five digits, so the text always fits
        // toLongLong, though "" and "-" are accepted too.
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?[0-9]{0,5}")), this));
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Taken here, so that it does not press the dialog's buttons.
                owner_->applyTyped();
                e->accept();
                return;
            case Qt::Key_Escape:
                // Comparing with the last value shown tells whether the user typed anything.
                if (text() != owner_->shownValue_) {
                    owner_->restoreTyped();
                    e->accept();
                    return;
                }
                break;  // nothing typed: the dialog may close
            default:
                break;
        }
        QLineEdit::keyPressEvent(e);
    }

    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        // The field's own context menu takes the focus for a moment.
        if (e->reason() != Qt::PopupFocusReason) owner_->applyTyped();
    }

  private:
    ZoSlide* owner_;
};

// readProperties with an empty map applies the defaults, so a new slider holds value 32767 with
// its knob at the right end.
ZoSlide::ZoSlide(QWidget* parent) : QWidget(parent) {
    caption_ = new QLabel(this);
    caption_->setFont(labelFont());
    caption_->setGeometry(0, 0, kCaptionWidth, kCaptionHeight);

    groove_ = new Groove(this);
    groove_->move(kCaptionWidth, 0);
    // Focus given to the slider as a whole goes to the groove, which handles the keys.
    setFocusProxy(groove_);

    valueField_ = new ValueField(this);
    valueField_->setFont(labelFont());
    valueField_->setGeometry(kValueX, 0, kValueWidth, kGrooveHeight);
    shownValue_ = QStringLiteral("0");
    valueField_->setText(shownValue_);

    setFixedSize(kWidth, kGrooveHeight);
    readProperties({});
}

ZoSlide::~ZoSlide() = default;

// The value is scaled over w - 16 pixels starting at x 6. With w 241, min 0 and max 100, value 50
// gives floor(50 * 225 / 100 + 6) = 118. The result is clamped to 6..w - 10. An empty range, or a
// zero value on a repaint, leaves x at 0, which clamps to 6.
int ZoSlide::knobFromValue(int value, int min, int max, int w, bool forRepaint) {
    double x = 0;
    if (max != min && (!forRepaint || value != 0))
        x = std::floor(static_cast<double>(value) * (w - 16) / (max - min) + 6);
    return static_cast<int>(std::clamp(x, 6.0, static_cast<double>(w - 10)));
}

// Inverse of knobFromValue, rounded half to even and saturated. With max 100 and x 118, 100 / 225
// * 112 = 49.78, which reads as 50.
int16_t ZoSlide::valueFromKnob(int x, int min, int max, int w) {
    const double v = static_cast<double>(max - min) / (w - 16) * (x - 6);
    return clamp16(static_cast<qlonglong>(zo::roundHalfEven(v)));
}

int ZoSlide::span() const {
    // The difference is taken in int, so Min -10 with Max 32767 gives 32777, clamped to 32767; Min
    // above Max gives 0.
    return std::clamp(Max - Min, 0, 32767);
}

void ZoSlide::placeKnob(int x) {
    knobX_ = x;
    groove_->update();
}

void ZoSlide::showValue(int16_t v) {
    shownValue_ = QString::number(v);
    valueField_->setText(shownValue_);
}

void ZoSlide::takeValue(int16_t v) {
    const bool changed = v != value_;
    // The value is stored before Change is raised, so a handler reading Value() sees the new one.
    value_ = v;
    if (changed) emit Change();
}

void ZoSlide::dragTo(int x) {
    // A drag past either end keeps the knob at 6 or 231 for the default groove, the ends of the
    // value range.
    x = std::clamp(x, 6, kGrooveWidth - 10);
    placeKnob(x);
    const int16_t v = valueFromKnob(x, Min, Max, kGrooveWidth);
    showValue(v);
    takeValue(v);
}

void ZoSlide::jumpTo(int v) {
    // The knob is placed from the clamped value rather than from a position, so keys and typing
    // land on exact values.
    const auto clamped = static_cast<int16_t>(std::clamp(v, 0, span()));
    placeKnob(knobFromValue(clamped, Min, Max, kGrooveWidth, false));
    showValue(clamped);
    takeValue(clamped);
}

void ZoSlide::stepBy(int delta) {
    // The sum is taken in int, so 32767 + 1 does not wrap; jumpTo clamps it to the span.
    jumpTo(value_ + delta);
}

void ZoSlide::applyTyped() {
    bool ok = false;
    const qlonglong typed = valueField_->text().toLongLong(&ok);
    // Text that is empty or just "-" is not a number; the last value shown comes back instead.
    if (!ok) {
        restoreTyped();
        return;
    }
    jumpTo(static_cast<int>(std::clamp<qlonglong>(typed, 0, span())));
}

void ZoSlide::restoreTyped() {
    valueField_->setText(shownValue_);
}

// No clamp and no Change here; only the key is recorded for the container.
void ZoSlide::setValue(int16_t v) {
    value_ = v;
    placeKnob(knobFromValue(v, Min, Max, kGrooveWidth, false));
    showValue(v);
    changed_.insert(QStringLiteral("value"));
}

void ZoSlide::applyEnabled() {
    caption_->setEnabled(enabled_);
    valueField_->setEnabled(enabled_);
    // NoFocus lets Tab pass the groove while the control is disabled.
    groove_->setFocusPolicy(enabled_ ? Qt::StrongFocus : Qt::NoFocus);
}

void ZoSlide::setEnabled(bool v) {
    enabled_ = v;
    applyEnabled();
    changed_.insert(QStringLiteral("enabled"));
}

void ZoSlide::setText(const QString& v) {
    text_ = v;
    caption_->setText(v);
    groove_->setAccessibleName(v);
    valueField_->setAccessibleName(v);
    changed_.insert(QStringLiteral("text"));
}

QString ZoSlide::valueCaption() const {
    return valueField_->text();
}

// Min is not read and keeps its current value. A value the store does not hold defaults to 32767,
// like max. The setters are bypassed, so changed_ ends empty.
void ZoSlide::readProperties(const QVariantMap& store) {
    Max = clamp16(store.value(QStringLiteral("max"), 32767).toLongLong());
    value_ = clamp16(store.value(QStringLiteral("value"), 32767).toLongLong());
    text_ = store.value(QStringLiteral("text"), QString()).toString();
    enabled_ = store.value(QStringLiteral("enabled"), true).toBool();
    caption_->setText(text_);
    groove_->setAccessibleName(text_);
    valueField_->setAccessibleName(text_);
    applyEnabled();
    placeKnob(knobFromValue(value_, Min, Max, kGrooveWidth, true));
    changed_.clear();
}

QVariantMap ZoSlide::writeProperties() {
    // Every key is written each time, so the set of changes starts over.
    changed_.clear();
    return {{QStringLiteral("max"), static_cast<int>(Max)},
            {QStringLiteral("value"), static_cast<int>(value_)},
            {QStringLiteral("text"), text_},
            {QStringLiteral("enabled"), enabled_}};
}

void ZoSlide::showEvent(QShowEvent* event) {
    // Min and Max are plain fields changed without a call, so the knob is placed again from them
    // each time the control is shown.
    placeKnob(knobFromValue(value_, Min, Max, kGrooveWidth, true));
    QWidget::showEvent(event);
}

QWidget* ZoSlide::groove() const {
    return groove_;
}

QLineEdit* ZoSlide::valueField() const {
    return valueField_;
}
