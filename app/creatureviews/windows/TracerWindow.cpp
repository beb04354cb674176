#include "TracerWindow.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QVBoxLayout>
#include <cmath>

#include "zo/Dialogs.h"

namespace zo {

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

TracerPlot::TracerPlot(const TracerModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("Picture1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    for (QLabel*& l : labels_) {
        l = new QLabel(QStringLiteral("0"), this);
        l->setFont(verdana);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, kText);
        l->setPalette(pal);
    }
}

QRect TracerPlot::plotArea() const {
    const int right =
        QFontMetrics(labels_[0]->font()).horizontalAdvance(QStringLiteral("-32768.5")) + 14;
    return QRect(kLeft, kTop, std::max(10, width() - kLeft - right),
                 std::max(10, height() - kTop - kBottom));
}

double TracerPlot::xOf(int position) const {
    // The samples taken so far fill the width, the newest at the right.
    const QRect area = plotArea();
    const int first = std::min(model_.firstSampled(), TracerModel::kPoints - 1);
    return area.left() +
           (position - first) * double(area.width() - 1) / (TracerModel::kPoints - first);
}

void TracerPlot::resizeEvent(QResizeEvent*) {
    placeLabels();
}

void TracerPlot::placeLabels() {
    const QRect area = plotArea();
    const int h = labels_[0]->sizeHint().height();
    const int x = area.right() + 8;
    const int ys[] = {area.top(), area.center().y(), area.bottom()};
    for (size_t row = 0; row < 3; ++row)
        labels_[row]->setGeometry(x, ys[row] - h / 2, width() - x, h);
}

QString TracerPlot::notice() const {
    if (model_.type() == TracerModel::Type::None) return shownText(kChooseTypeText);
    if (model_.samples() == 0) return shownText(kWaitingText);
    if (model_.traceMax() == model_.traceMin()) return shownText(kNoRangeText);
    return QString();
}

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
    for (int q : {1, 3}) {
        const int y = area.top() + q * area.height() / 4;
        p.drawLine(area.left(), y, area.right(), y);
    }
    p.setPen(kRule);
    for (int y : {area.top(), area.center().y(), area.bottom()})
        p.drawLine(area.left(), y, area.right(), y);

    const QString text = notice();
    if (model_.type() != TracerModel::Type::None) {
        // Legend: what is plotted.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kTrace, 2));
        const int ly = kTop / 2;
        p.drawLine(area.left(), ly, area.left() + 18, ly);
        p.setPen(kText);
        p.drawText(QRect(area.left() + 24, 0, area.width(), kTop), Qt::AlignVCenter | Qt::AlignLeft,
                   model_.legend());
    }

    // Time axis: the cycle count of the samples, newest at the right.
    const QFontMetrics fm(font());
    const int first = model_.firstSampled();
    if (model_.samples() > 0) {
        const int spacing = fm.horizontalAdvance(QStringLiteral("0000000000")) + 8;
        const double perPosition =
            (xOf(TracerModel::kPoints) - xOf(first)) / std::max(1, TracerModel::kPoints - first);
        const int step =
            perPosition > 0 ? std::max(1, static_cast<int>(std::ceil(spacing / perPosition))) : 1;
        for (int pos = TracerModel::kPoints; pos >= first; pos -= step) {
            const int x = static_cast<int>(std::lround(xOf(pos)));
            p.setPen(kFaint);
            p.drawLine(x, area.top(), x, area.bottom());
            p.setPen(kDim);
            p.drawLine(x, area.bottom(), x, area.bottom() + 4);
            const QString c = QString::number(model_.cycle(pos));
            const int w = fm.horizontalAdvance(c);
            const int left = std::clamp(x - w / 2, 0, std::max(0, width() - w));
            p.drawText(left, area.bottom() + 6 + fm.ascent(), c);
        }
    }
    p.setPen(kDim);
    p.drawText(QRect(0, height() - fm.height() - 2, width() - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, shownText(kAxisText));

    if (!text.isEmpty()) {
        p.setPen(model_.type() == TracerModel::Type::None ? kText : kDim);
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }

    // The samples, joined; values beyond the range run off the plot.
    const double top = model_.traceMax();
    const double range = model_.traceMax() - model_.traceMin();
    auto y = [&](int pos) {
        return area.top() + (top - model_.value(pos)) * (area.height() - 1) / range;
    };
    p.setClipRect(area.adjusted(0, -1, 1, 1));
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath trace;
    trace.moveTo(xOf(first), y(first));
    for (int pos = first + 1; pos <= TracerModel::kPoints; ++pos) trace.lineTo(xOf(pos), y(pos));
    p.setPen(QPen(kTrace, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trace);
    // Points as dots while they are few enough to tell apart.
    if ((area.width() / std::max(1, model_.samples())) >= 6) {
        p.setPen(Qt::NoPen);
        p.setBrush(kTrace);
        for (int pos = first; pos <= TracerModel::kPoints; ++pos)
            p.drawEllipse(QPointF(xOf(pos), y(pos)), 2.5, 2.5);
    }
}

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
    QAction* esci = type->addAction(tr("Esci"));
    QMenu* options = menuBar_->addMenu(tr("Opzioni"));
    QMenu* aggiorna = options->addMenu(tr("Aggiorna"));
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
    chooseInterval(model_.intervalSeconds());
    resize(sizeHint());
}

QAction* TracerWindow::typeItem(TracerModel::Type type) const {
    switch (type) {
        case TracerModel::Type::Cells:
            return cells_;
        case TracerModel::Type::SenseCells:
            return senses_;
        case TracerModel::Type::None:
            break;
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

void TracerWindow::chooseType(TracerModel::Type type) {
    model_.setType(type);
    cells_->setChecked(type == TracerModel::Type::Cells);
    senses_->setChecked(type == TracerModel::Type::SenseCells);
    setWindowTitle(model_.caption());
    plot_->update();
}

void TracerWindow::chooseInterval(int seconds) {
    model_.setIntervalSeconds(seconds);
    for (size_t k = 0; k < kIntervals.size(); ++k)
        intervals_[k]->setChecked(kIntervals[k] == seconds);
    timer_.start(seconds * 1000);
}

void TracerWindow::tick() {
    // Any marker but the empty one means paused.
    if (model_.tick(s_.creatures.collection(), s_.SensiCollection.Count(), s_.isPaused(), s_.Cicli))
        showModel();
}

void TracerWindow::showModel() {
    plot_->label(0)->setText(model_.topLabel());
    plot_->label(1)->setText(model_.middleLabel());
    plot_->label(2)->setText(model_.bottomLabel());
    plot_->update();
}

void TracerWindow::contextMenuEvent(QContextMenuEvent* event) {
    popup_->popup(event->globalPos());
}

bool TracerWindow::save(const QString& title, const QString& filter, const QString& suffix,
                        const std::function<bool(QIODevice&)>& write) {
    FileRequest request;
    request.save = true;
    request.title = title;
    request.filter = filter;
    request.fileName = QStringLiteral("tracer.") + suffix;
    std::optional<QString> path = askFile(request);
    if (!path || path->isEmpty()) return false;
    if (QFileInfo(*path).suffix().isEmpty()) *path += u'.' + suffix;
    // The old file is replaced only by a complete new one.
    QSaveFile file(*path);
    if (file.open(QIODevice::WriteOnly) && write(file) && file.commit()) return true;
    showMessage(
        QCoreApplication::translate("Message", "Impossibile scrivere il file %1").arg(*path),
        windowTitle());
    return false;
}

bool TracerWindow::exportHistory() {
    return save(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Esporta dati")),
                QStringLiteral(QT_TRANSLATE_NOOP("Message", "File CSV (*.csv)")),
                QStringLiteral("csv"), [this](QIODevice& out) {
                    const QByteArray bytes = model_.csv().toLatin1();
                    return out.write(bytes) == bytes.size();
                });
}

bool TracerWindow::exportPlot() {
    // The plot as the window shows it now, at its size.
    if (layout()) layout()->activate();
    const QImage image = plot_->image();
    return save(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Esporta grafico")),
                QStringLiteral(QT_TRANSLATE_NOOP("Message", "Immagini PNG (*.png)")),
                QStringLiteral("png"),
                [&image](QIODevice& out) { return image.save(&out, "PNG"); });
}

}  // namespace zo
