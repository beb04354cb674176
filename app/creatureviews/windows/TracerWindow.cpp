#include "TracerWindow.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSaveFile>
#include <QVBoxLayout>

#include "zo/Dialogs.h"

namespace zo {

namespace {
class PlotView : public QWidget {
  public:
    PlotView(const TracerModel& model, QWidget* parent) : QWidget(parent), model_(model) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, model_.plot());
    }

  private:
    const TracerModel& model_;
};
}  // namespace

TracerWindow::TracerWindow(SimulationState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      s_(state) {
    setObjectName(QStringLiteral("AnalizzaForm"));
    setWindowTitle(model_.caption());
    setAttribute(Qt::WA_DeleteOnClose);

    menuBar_ = new QMenuBar(this);
    QMenu* type = menuBar_->addMenu(QStringLiteral("Tracer Type"));
    cells_ = type->addAction(QStringLiteral("Celle VMn medie"));
    senses_ = type->addAction(QStringLiteral("Celle Sensitive medie"));
    type->addSeparator();
    QAction* esci = type->addAction(QStringLiteral("Esci"));
    QMenu* options = menuBar_->addMenu(QStringLiteral("Opzioni"));
    QMenu* aggiorna = options->addMenu(QStringLiteral("Aggiorna"));
    for (size_t k = 0; k < kIntervals.size(); ++k) {
        const int seconds = kIntervals[k];
        intervals_[k] = aggiorna->addAction(QStringLiteral("%1 sec").arg(seconds));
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

    auto* content = new QWidget(this);
    content->setFixedSize(5850 / 15, 1650 / 15);
    plot_ = new PlotView(model_, content);
    plot_->setObjectName(QStringLiteral("Picture1"));
    plot_->setGeometry(60 / 15, 60 / 15, TracerModel::kPlotWidth, TracerModel::kPlotHeight);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(6.75);
    const int left = 60 / 15 + TracerModel::kPlotWidth + 2;
    for (int row = 0; row < 3; ++row) {
        labels_[static_cast<size_t>(row)] = new QLabel(QStringLiteral("0"), content);
        labels_[static_cast<size_t>(row)]->setFont(verdana);
        labels_[static_cast<size_t>(row)]->setGeometry(left, row * 720 / 15, 390 - left, 14);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(content);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    popup_ = new QMenu(this);
    connect(popup_->addAction(QStringLiteral("Esporta storia (CSV)...")), &QAction::triggered, this,
            &TracerWindow::exportHistory);
    connect(popup_->addAction(QStringLiteral("Salva grafico (PNG)...")), &QAction::triggered, this,
            &TracerWindow::exportPlot);

    connect(&timer_, &QTimer::timeout, this, &TracerWindow::tick);
    chooseInterval(model_.intervalSeconds());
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
    return row >= 0 && row < 3 ? labels_[static_cast<size_t>(row)]->text() : QString();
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
    if (model_.tick(s_.NomletCollection, s_.SensiCollection.Count(), !s_.PauseTag.isEmpty()))
        showModel();
}

void TracerWindow::showModel() {
    labels_[0]->setText(model_.topLabel());
    labels_[1]->setText(model_.middleLabel());
    labels_[2]->setText(model_.bottomLabel());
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
    showMessage(QStringLiteral("Impossibile scrivere il file ") + *path, windowTitle());
    return false;
}

bool TracerWindow::exportHistory() {
    return save(QStringLiteral("Esporta storia"), QStringLiteral("File CSV (*.csv)"),
                QStringLiteral("csv"), [this](QIODevice& out) {
                    const QByteArray bytes = model_.csv().toLatin1();
                    return out.write(bytes) == bytes.size();
                });
}

bool TracerWindow::exportPlot() {
    return save(QStringLiteral("Salva grafico"), QStringLiteral("Immagini PNG (*.png)"),
                QStringLiteral("png"),
                [this](QIODevice& out) { return model_.plot().save(&out, "PNG"); });
}

}  // namespace zo
