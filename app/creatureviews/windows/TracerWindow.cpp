/*
 * Draws the tracer window. TracerPlot paints the series held by a TracerModel against a cycle
 * axis, and TracerWindow owns that model, the menus that choose its type and refresh interval, and
 * a timer. Each timeout hands the model the population, the sense count, the pause state, the
 * cycle count and the lineage. When tick reports a change, showRange recomputes the vertical
 * range, sets its three labels and repaints. The plot derives its geometry from plotArea and
 * cycleRange on every call, so resizes and new samples need no cached layout. Exports go through
 * SaveThroughDialog, as CSV text or as a PNG of the plot.
 */
#include "TracerWindow.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "SaveThroughDialog.h"
#include "zo/Dialogs.h"
#include "zo/Numeric.h"

namespace zo {

namespace {
// A name without any extension gets this one; any other is left as typed.
SaveThroughDialog saving(const QString& title, const QString& filter, const QString& suffix) {
    // The name offered in the dialog is "tracer.csv" or "tracer.png".
    return {title, filter, QStringLiteral("tracer.") + suffix, suffix,
            SaveThroughDialog::Extension::WhenMissing};
}
}  // namespace

namespace {
const QColor kGround(14, 18, 26);
const QColor kRule(52, 66, 86);
const QColor kFaint(28, 36, 48);
const QColor kText(200, 208, 220);
const QColor kDim(130, 140, 156);
const QColor kTrace(255, 60, 60);

// Room around the plot area for the legend, the labels and the time axis.
constexpr int kTop = 24;
constexpr int kBottom = 34;
constexpr int kLeft = 10;
}  // namespace

// paintEvent fills the whole rectangle itself, so Qt need not erase the widget first.
TracerPlot::TracerPlot(const TracerModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("Picture1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    // These are the three range labels, for top, middle and bottom; placeLabels positions them and
    // showRange fills them.
    for (QLabel*& l : labels_) {
        l = new QLabel(QStringLiteral("0"), this);
        l->setFont(verdana);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, kText);
        l->setPalette(pal);
    }
}

QRect TracerPlot::plotArea() const {
    // The right margin is the width of "-32768.5" plus 14 pixels. Both sides of the area are kept
    // to at least 10 pixels, so a tiny widget still has somewhere to draw.
    const int right =
        QFontMetrics(labels_[0]->font()).horizontalAdvance(QStringLiteral("-32768.5")) + 14;
    return QRect(kLeft, kTop, std::max(10, width() - kLeft - right),
                 std::max(10, height() - kTop - kBottom));
}

QColor TracerPlot::colour(TracerModel::Type type) {
    return type == TracerModel::Type::SenseCells ? QColor(70, 170, 255) : kTrace;
}

bool TracerPlot::hasSamples() const {
    for (const auto& series : model_.series())
        if (!series.samples.empty()) return true;
    return false;
}

std::pair<int32_t, int32_t> TracerPlot::cycleRange() const {
    // The extremes are taken over every sample of every series. With no samples, first stays above
    // last and (0, 0) is returned.
    int32_t first = std::numeric_limits<int32_t>::max();
    int32_t last = std::numeric_limits<int32_t>::min();
    for (const auto& series : model_.series())
        for (const auto& sample : series.samples) {
            first = std::min(first, sample.cycle);
            last = std::max(last, sample.cycle);
        }
    return first > last ? std::pair<int32_t, int32_t>{0, 0} : std::pair{first, last};
}

std::pair<double, double> TracerPlot::yRange() const {
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (const auto& series : model_.series())
        for (const auto& sample : series.samples) {
            low = std::min(low, sample.value);
            high = std::max(high, sample.value);
        }
    // With no samples at all, the range is 0 to 1.
    if (low > high) return {0.0, 1.0};
    // A flat trace still gets a range, a tenth of its value each way.
    if (high - low < 1e-9) {
        // A flat trace at 50 gets a pad of max(1, 5) = 5, giving 45 to 55. A flat trace at 0 gets
        // a pad of 1, and its low end is held at 0.
        const double pad = std::max(1.0, std::abs(high) / 10.0);
        low = low >= 0 ? std::max(0.0, low - pad) : low - pad;
        high += pad;
    }
    // A little room, so no point lies on the frame.
    const double room = (high - low) / 20.0;
    // Averages of counts are never negative, so neither is the axis.
    low = low >= 0 ? std::max(0.0, low - room) : low - room;
    // The range is widened by a twentieth of its span each way, and the low end never crosses zero
    // when the data are non-negative.
    high += room;
    // Two equal round steps from bottom to top.
    const double raw = (high - low) / 2.0;
    // Searches steps of 1, 2, 2.5 and 5 times powers of ten, starting near half the span, for the
    // first step whose two steps from floor(low/step)·step reach high. Example: 44.5 to 55.5 fails
    // every step at power 1, then step 10 gives 40 + 20 = 60 ≥ 55.5, so the range is 40 to 60 with
    // labels 60, 50 and 40.
    double step = 0.0;
    for (double power = std::pow(10.0, std::floor(std::log10(raw))); step == 0.0; power *= 10)
        for (double m : {1.0, 2.0, 2.5, 5.0})
            if (std::floor(low / (m * power)) * m * power + 2 * m * power >= high) {
                step = m * power;
                break;
            }
    const double bottom = std::floor(low / step) * step;
    return {bottom, bottom + 2 * step};
}

// Maps cycles linearly onto the area, from the first cycle at the left edge to the last at
// area.right().
double TracerPlot::xOfCycle(double cycle) const {
    const QRect area = plotArea();
    const auto [first, last] = cycleRange();
    // A single cycle stands at the right, where new samples come in.
    if (last == first) return area.right();
    return area.left() + (cycle - first) * double(area.width() - 1) / double(last - first);
}

// Picks the smallest step among 1, 2 and 5 times a power of ten that gives at most maxCount
// multiples in [from, to]. Example: 0 to 950 with maxCount 5 rejects step 100 (10 ticks) and takes
// 200, giving 0, 200, 400, 600 and 800.
std::vector<int64_t> TracerPlot::roundTicks(int64_t from, int64_t to, int maxCount) {
    std::vector<int64_t> ticks;
    // An empty list is returned for a reversed range or a count below 1.
    if (to < from || maxCount < 1) return ticks;
    int64_t step = 1;
    for (int64_t power = 1;; power *= 10) {
        bool found = false;
        for (int64_t m : {1, 2, 5}) {
            step = m * power;
            // Multiples of step in [from, to].
            const auto firstTick = [&] {
                // Rounds up to the first multiple not below from. Division truncates toward zero,
                // so only a positive from that is not itself a multiple needs the +1.
                const int64_t q = from / step;
                return q * step < from ? (q + 1) * step : q * step;
            }();
            // A step that leaves no multiple in the range is also accepted, and it yields no
            // ticks.
            if (firstTick > to || (to - firstTick) / step + 1 <= maxCount) {
                found = true;
                break;
            }
        }
        if (found) break;
    }
    // The same round-up as firstTick, repeated with the chosen step.
    int64_t t = from / step * step;
    if (t < from) t += step;
    for (; t <= to; t += step) ticks.push_back(t);
    return ticks;
}

std::vector<int64_t> TracerPlot::xTicks() const {
    if (!hasSamples()) return {};
    const auto [first, last] = cycleRange();
    // Each label is given room for eight digits plus 12 pixels, and at least one tick is allowed.
    const int spacing = fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12;
    return roundTicks(first, last, std::max(1, plotArea().width() / spacing));
}

void TracerPlot::resizeEvent(QResizeEvent*) {
    placeLabels();
}

// Each label sits right of the area, centred on the top, middle or bottom rule, and reaches to the
// widget's right edge.
void TracerPlot::placeLabels() {
    const QRect area = plotArea();
    const int h = labels_[0]->sizeHint().height();
    const int x = area.right() + 8;
    const int ys[] = {area.top(), area.center().y(), area.bottom()};
    for (size_t row = 0; row < 3; ++row)
        labels_[row]->setGeometry(x, ys[row] - h / 2, width() - x, h);
}

void TracerPlot::showRange() {
    // With no samples, the labels keep their previous text.
    if (!hasSamples()) return;
    const auto [bottom, top] = yRange();
    labels_[0]->setText(numberText(top));
    labels_[1]->setText(numberText((top + bottom) / 2.0));
    labels_[2]->setText(numberText(bottom));
    update();
}

// Empty when there is something to plot, and paintEvent then draws the series.
QString TracerPlot::notice() const {
    if (model_.type() == TracerModel::Type::None) return shownText(kChooseTypeText);
    if (!hasSamples()) return shownText(kWaitingText);
    return QString();
}

// Paints through paintEvent into an image the size of the widget, which is what exportPlot saves.
QImage TracerPlot::image() {
    QImage out(size(), QImage::Format_RGB32);
    render(&out);
    return out;
}

void TracerPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kGround);
    const QRect area = plotArea();

    // Rules at the range's top, middle and bottom, where the labels stand.
    p.setPen(kFaint);
    // Faint lines at a quarter and three quarters of the height, between the labelled rules.
    for (int q : {1, 3}) {
        const int y = area.top() + q * area.height() / 4;
        p.drawLine(area.left(), y, area.right(), y);
    }
    p.setPen(kRule);
    for (int y : {area.top(), area.center().y(), area.bottom()})
        p.drawLine(area.left(), y, area.right(), y);

    // Legend: every series traced, in its colour; the one being traced now
    // in full brightness.
    const QFontMetrics fm(font());
    {
        int lx = area.left();
        const int ly = kTop / 2;
        // The legend starts at the area's left edge. Each entry is an 18-pixel line, a 6-pixel
        // gap, its name, and 18 pixels before the next entry.
        for (const auto& series : model_.series()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(colour(series.type), 2));
            p.drawLine(lx, ly, lx + 18, ly);
            p.setPen(series.type == model_.type() ? kText : kDim);
            const QString name = TracerModel::legend(series.type);
            p.drawText(QRect(lx + 24, 0, area.width(), kTop), Qt::AlignVCenter | Qt::AlignLeft,
                       name);
            lx += 24 + fm.horizontalAdvance(name) + 18;
        }
        // While the chosen type has no samples yet, an entry for it is added after the others, in
        // full brightness.
        if (model_.type() != TracerModel::Type::None && !hasSamples()) {
            p.setPen(QPen(colour(model_.type()), 2));
            p.drawLine(lx, ly, lx + 18, ly);
            p.setPen(kText);
            p.drawText(QRect(lx + 24, 0, area.width(), kTop), Qt::AlignVCenter | Qt::AlignLeft,
                       model_.legend());
        }
        p.setRenderHint(QPainter::Antialiasing, false);
    }

    // Time axis: cycles at round numbers.
    for (const int64_t tick : xTicks()) {
        // Each tick gets a faint grid line, a 4-pixel mark below the area and its number centred
        // on it. The number is clamped so it stays inside the widget.
        const int x = static_cast<int>(std::lround(xOfCycle(double(tick))));
        p.setPen(kFaint);
        p.drawLine(x, area.top(), x, area.bottom());
        p.setPen(kDim);
        p.drawLine(x, area.bottom(), x, area.bottom() + 4);
        const QString c = QString::number(tick);
        const int w = fm.horizontalAdvance(c);
        const int left = std::clamp(x - w / 2, 0, std::max(0, width() - w));
        p.drawText(left, area.bottom() + 6 + fm.ascent(), c);
    }
    p.setPen(kDim);
    p.drawText(QRect(0, height() - fm.height() - 2, width() - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, shownText(kAxisText));

    // With a notice, only the notice is drawn in the area, and no series.
    if (const QString text = notice(); !text.isEmpty()) {
        p.setPen(model_.type() == TracerModel::Type::None ? kText : kDim);
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }

    // The series, each joined along its runs of tracing.
    const auto [bottom, top] = yRange();
    auto y = [&](double value) {
        // The range top maps to area.top() and the range bottom to area.bottom().
        return area.top() + (top - value) * (area.height() - 1) / (top - bottom);
    };
    // The clip reaches 3 pixels past the area, so the 2-pixel pen and the 2.5-pixel dots at the
    // edges are not cut off.
    p.setClipRect(area.adjusted(-3, -3, 3, 3));
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& series : model_.series()) {
        QPainterPath trace;
        for (const auto& sample : series.samples) {
            const QPointF at(xOfCycle(sample.cycle), y(sample.value));
            // A run start, or a series' first point, begins a new subpath, so no line joins
            // separate runs of tracing.
            if (sample.startsRun || trace.elementCount() == 0)
                trace.moveTo(at);
            else
                trace.lineTo(at);
        }
        const QColor c = colour(series.type);
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trace);
        // Points as dots while they are few enough to tell apart.
        if (area.width() / std::max<size_t>(1, series.samples.size()) >= 6) {
            // Dots are drawn when there are at least 6 pixels per sample. For example, a 300-pixel
            // area draws dots for 50 samples but not for 51, since 300/51 gives 5.
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            for (const auto& sample : series.samples)
                p.drawEllipse(QPointF(xOfCycle(sample.cycle), y(sample.value)), 2.5, 2.5);
        }
    }
}

// A tool window that stays on top, with only a title and a close button.
TracerWindow::TracerWindow(SimulationState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      s_(state) {
    setObjectName(QStringLiteral("AnalizzaForm"));
    setWindowTitle(model_.caption());
    setAttribute(Qt::WA_DeleteOnClose);

    plot_ = new TracerPlot(model_, this);

    exportHistory_ = new QAction(tr("Esporta dati (CSV)..."), this);
    exportPlot_ = new QAction(tr("Esporta grafico (PNG)..."), this);
    connect(exportHistory_, &QAction::triggered, this, &TracerWindow::exportHistory);
    connect(exportPlot_, &QAction::triggered, this, &TracerWindow::exportPlot);

    menuBar_ = new QMenuBar(this);
    file_ = menuBar_->addMenu(tr("File"));
    file_->addAction(exportHistory_);
    file_->addAction(exportPlot_);
    QMenu* type = menuBar_->addMenu(tr("Tracer Type"));
    cells_ = type->addAction(tr("Celle VMn medie"));
    senses_ = type->addAction(tr("Celle Sensitive medie"));
    type->addSeparator();
    const QString lineageItems[] = {tr("Reti diverse"), tr("Distanza media tra le reti"),
                                    tr("Linee dei fondatori"), tr("Età dell'antenato comune")};
    // The four lineage items are tied to consecutive enum values starting at DistinctGenomes, so
    // the order of lineageItems must follow the enum order.
    for (size_t k = 0; k < lineage_.size(); ++k) {
        const auto t = static_cast<TracerModel::Type>(
            static_cast<int>(TracerModel::Type::DistinctGenomes) + static_cast<int>(k));
        lineage_[k] = type->addAction(lineageItems[k]);
        lineage_[k]->setCheckable(true);
        connect(lineage_[k], &QAction::triggered, this, [this, t] { chooseType(t); });
    }
    type->addSeparator();
    QAction* esci = type->addAction(tr("Esci"));
    QMenu* options = menuBar_->addMenu(tr("Opzioni"));
    QMenu* aggiorna = options->addMenu(tr("Aggiorna"));
    // One checkable item for each entry of kIntervals, each choosing its number of seconds.
    for (size_t k = 0; k < kIntervals.size(); ++k) {
        const int seconds = kIntervals[k];
        intervals_[k] = aggiorna->addAction(tr("%1 sec").arg(seconds));
        intervals_[k]->setCheckable(true);
        connect(intervals_[k], &QAction::triggered, this,
                [this, seconds] { chooseInterval(seconds); });
    }
    cells_->setCheckable(true);
    senses_->setCheckable(true);
    connect(cells_, &QAction::triggered, this, [this] { chooseType(TracerModel::Type::Cells); });
    connect(senses_, &QAction::triggered, this,
            [this] { chooseType(TracerModel::Type::SenseCells); });
    connect(esci, &QAction::triggered, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(plot_);

    popup_ = new QMenu(this);
    popup_->addAction(exportHistory_);
    popup_->addAction(exportPlot_);

    connect(&timer_, &QTimer::timeout, this, &TracerWindow::tick);
    // Runs after the timer is connected, so the timer starts with the model's interval and the
    // matching item checked.
    chooseInterval(model_.intervalSeconds());
    resize(sizeHint());
}

// Lineage types are found by their offset from DistinctGenomes. None, and any type without an
// item, gives null.
QAction* TracerWindow::typeItem(TracerModel::Type type) const {
    switch (type) {
        case TracerModel::Type::Cells:
            return cells_;
        case TracerModel::Type::SenseCells:
            return senses_;
        case TracerModel::Type::None:
            break;
        default:
            return lineage_[static_cast<size_t>(
                static_cast<int>(type) - static_cast<int>(TracerModel::Type::DistinctGenomes))];
    }
    return nullptr;
}

QAction* TracerWindow::intervalItem(int seconds) const {
    for (size_t k = 0; k < kIntervals.size(); ++k)
        if (kIntervals[k] == seconds) return intervals_[k];
    return nullptr;
}

QString TracerWindow::label(int row) const {
    return row >= 0 && row < 3 ? plot_->label(row)->text() : QString();
}

// Only the item for the chosen type stays checked, and the title follows the model's caption.
void TracerWindow::chooseType(TracerModel::Type type) {
    model_.setType(type);
    cells_->setChecked(type == TracerModel::Type::Cells);
    senses_->setChecked(type == TracerModel::Type::SenseCells);
    for (QAction* a : lineage_) a->setChecked(a == typeItem(type));
    setWindowTitle(model_.caption());
    plot_->update();
}

void TracerWindow::chooseInterval(int seconds) {
    model_.setIntervalSeconds(seconds);
    for (size_t k = 0; k < kIntervals.size(); ++k)
        intervals_[k]->setChecked(kIntervals[k] == seconds);
    // start() restarts the timer with the new period, converted from seconds to milliseconds.
    timer_.start(seconds * 1000);
}

// The plot is recomputed only when the model's tick returns true.
void TracerWindow::tick() {
    // Any marker but the empty one means paused.
    if (model_.tick(s_.creatures.collection(), s_.SensiCollection.Count(), s_.isPaused(), s_.Cicli,
                    &s_.lineage))
        showModel();
}

void TracerWindow::showModel() {
    plot_->showRange();
}

void TracerWindow::contextMenuEvent(QContextMenuEvent* event) {
    popup_->popup(event->globalPos());
}

bool TracerWindow::exportHistory() {
    return saving(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Esporta dati")),
                  QStringLiteral(QT_TRANSLATE_NOOP("Message", "File CSV (*.csv)")),
                  QStringLiteral("csv"))
        .save(*this, [this](QIODevice& out) {
            // The CSV is written as Latin-1 bytes, and the write counts as done only if every byte
            // went out.
            const QByteArray bytes = model_.csv().toLatin1();
            return out.write(bytes) == bytes.size();
        });
}

bool TracerWindow::exportPlot() {
    // The plot as the window shows it now, at its size.
    if (layout()) layout()->activate();
    // The layout is activated first, so the image has the plot's current size.
    const QImage image = plot_->image();
    return saving(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Esporta grafico")),
                  QStringLiteral(QT_TRANSLATE_NOOP("Message", "Immagini PNG (*.png)")),
                  QStringLiteral("png"))
        .save(*this, [&image](QIODevice& out) { return image.save(&out, "PNG"); });
}

}  // namespace zo
