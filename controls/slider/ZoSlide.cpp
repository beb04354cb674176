#include "ZoSlide.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "zo/Numeric.h"

namespace {
constexpr int kCaptionWidth = 60;
constexpr int kCaptionHeight = 13;
constexpr int kValueX = 306;
constexpr int kValueWidth = 40;
constexpr int kWidth = 350;

int16_t clamp16(qlonglong v) {
    return static_cast<int16_t>(std::clamp<qlonglong>(v, -32768, 32767));
}

QFont labelFont() {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    return f;
}

// The groove under the knob: a sunken slot with a row of ticks, 239 x 14.
const QImage& grooveBitmap() {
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

// The picture box that holds the groove and takes the mouse.
class ZoSlide::Groove : public QWidget {
  public:
    explicit Groove(ZoSlide* owner) : QWidget(owner), owner_(owner) {
        setFixedSize(kGrooveWidth, kGrooveHeight);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = width(), h = height();
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, 0, w - 1, 0);
        p.drawLine(0, 0, 0, h - 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(w - 1, 1, w - 1, h - 1);
        p.drawLine(1, h - 1, w - 1, h - 1);
        p.drawImage(1, 1, grooveBitmap());

        const int x = owner_->knobX_;
        p.fillRect(QRect(QPoint(x - 5, 1), QPoint(x + 6, 12)), QColor(255, 255, 255));
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(x + 6, 1, x + 6, 12);
        p.drawLine(x - 5, 12, x + 6, 12);
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (!owner_->enabled_ || e->buttons() != Qt::LeftButton) return;
        owner_->dragTo(static_cast<int>(std::floor(e->position().x())), true);
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!owner_->enabled_ || e->button() != Qt::LeftButton) return;
        owner_->dragTo(static_cast<int>(std::floor(e->position().x())), false);
    }

  private:
    ZoSlide* owner_;
};

ZoSlide::ZoSlide(QWidget* parent) : QWidget(parent) {
    caption_ = new QLabel(this);
    caption_->setFont(labelFont());
    caption_->setGeometry(0, 0, kCaptionWidth, kCaptionHeight);

    groove_ = new Groove(this);
    groove_->move(kCaptionWidth, 0);

    valueLabel_ = new QLabel(QStringLiteral("0"), this);
    valueLabel_->setFont(labelFont());
    valueLabel_->setGeometry(kValueX, 0, kValueWidth, kGrooveHeight);

    setFixedSize(kWidth, kGrooveHeight);
    readProperties({});
}

ZoSlide::~ZoSlide() = default;

int ZoSlide::knobFromValue(int value, int min, int max, int w, bool forRepaint) {
    double x = 0;
    if (max != min && (!forRepaint || value != 0))
        x = std::floor(static_cast<double>(value) * (w - 16) / (max - min) + 6);
    return static_cast<int>(std::clamp(x, 6.0, static_cast<double>(w - 10)));
}

int16_t ZoSlide::valueFromKnob(int x, int min, int max, int w) {
    const double v = static_cast<double>(max - min) / (w - 16) * (x - 6);
    return clamp16(static_cast<qlonglong>(zo::roundHalfEven(v)));
}

void ZoSlide::placeKnob(int x) {
    knobX_ = x;
    groove_->update();
}

void ZoSlide::dragTo(int x, bool raiseChange) {
    x = std::clamp(x, 6, kGrooveWidth - 10);
    placeKnob(x);
    value_ = valueFromKnob(x, Min, Max, kGrooveWidth);
    valueLabel_->setText(QString::number(value_));
    if (raiseChange) emit Change();
}

void ZoSlide::setValue(int16_t v) {
    value_ = v;
    placeKnob(knobFromValue(v, Min, Max, kGrooveWidth, false));
    valueLabel_->setText(QString::number(v));
    changed_.insert(QStringLiteral("value"));
}

void ZoSlide::setEnabled(bool v) {
    enabled_ = v;
    caption_->setEnabled(v);
    valueLabel_->setEnabled(v);
    changed_.insert(QStringLiteral("enabled"));
}

void ZoSlide::setText(const QString& v) {
    text_ = v;
    caption_->setText(v);
    changed_.insert(QStringLiteral("text"));
}

QString ZoSlide::valueCaption() const {
    return valueLabel_->text();
}

void ZoSlide::readProperties(const QVariantMap& store) {
    Max = clamp16(store.value(QStringLiteral("max"), 32767).toLongLong());
    value_ = clamp16(store.value(QStringLiteral("value"), 32767).toLongLong());
    text_ = store.value(QStringLiteral("text"), QString()).toString();
    enabled_ = store.value(QStringLiteral("enabled"), true).toBool();
    caption_->setText(text_);
    caption_->setEnabled(enabled_);
    valueLabel_->setEnabled(enabled_);
    placeKnob(knobFromValue(value_, Min, Max, kGrooveWidth, true));
    changed_.clear();
}

QVariantMap ZoSlide::writeProperties() {
    changed_.clear();
    return {{QStringLiteral("max"), static_cast<int>(Max)},
            {QStringLiteral("value"), static_cast<int>(value_)},
            {QStringLiteral("text"), text_},
            {QStringLiteral("enabled"), enabled_}};
}

void ZoSlide::showEvent(QShowEvent* event) {
    placeKnob(knobFromValue(value_, Min, Max, kGrooveWidth, true));
    QWidget::showEvent(event);
}

QWidget* ZoSlide::groove() const {
    return groove_;
}
