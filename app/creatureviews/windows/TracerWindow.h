#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "SimulationState.h"
#include "TracerModel.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace zo {

// The readable plot of a tracer, drawn from its history at the widget's
// size: the samples joined by lines, a legend, the range labels at the
// right and a time axis of cycle numbers.
class TracerPlot : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kChooseTypeText =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Scegliere un tipo dal menu Tracer Type"));
    static inline const QString kWaitingText =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "In attesa del primo campione"));
    static inline const QString kNoRangeText =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Intervallo nullo: nessun punto da tracciare"));
    static inline const QString kAxisText = QStringLiteral(QT_TRANSLATE_NOOP("Message", "Cicli"));

    TracerPlot(const TracerModel& model, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {560, 300}; }
    QSize minimumSizeHint() const override { return {260, 150}; }

    // Where the range is drawn: the top label's value on its top line, the
    // bottom one's on its bottom line.
    QRect plotArea() const;
    // The x of history position 1..357 in plotArea(): the positions sampled
    // so far span the width.
    double xOf(int position) const;
    // Top, middle and bottom.
    QLabel* label(int row) const { return labels_[static_cast<size_t>(row)]; }
    // The text drawn in the middle of the plot instead of a trace, if any.
    QString notice() const;
    // The plot as it is on screen, labels included.
    QImage image();

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void placeLabels();

    const TracerModel& model_;
    std::array<QLabel*, 3> labels_{};
};

// "Evolution Tracer 1.0": one tracer with its own history, range, type and
// interval, kept above the other windows. Its "File" menu and its pop-up
// menu export the history as CSV and the readable plot as PNG.
class TracerWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr std::array<int, 5> kIntervals{3, 10, 50, 120, 360};

    explicit TracerWindow(SimulationState& state, QWidget* parent = nullptr);

    // "Celle VMn medie", "Celle Sensitive medie".
    void chooseType(TracerModel::Type type);
    // One of the "Aggiorna" items, in seconds.
    void chooseInterval(int seconds);
    // What the timer does at every interval.
    void tick();

    // The export commands; false when cancelled or not written.
    bool exportHistory();
    bool exportPlot();

    const TracerModel& model() const { return model_; }
    const QTimer& timer() const { return timer_; }
    QMenuBar* menuBar() const { return menuBar_; }
    QAction* typeItem(TracerModel::Type type) const;
    QAction* intervalItem(int seconds) const;
    QAction* exportHistoryItem() const { return exportHistory_; }
    QAction* exportPlotItem() const { return exportPlot_; }
    QMenu* fileMenu() const { return file_; }
    QMenu* popup() const { return popup_; }
    // Top, middle and bottom.
    QString label(int row) const;
    TracerPlot* plotView() const { return plot_; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void showModel();
    bool save(const QString& title, const QString& filter, const QString& suffix,
              const std::function<bool(QIODevice&)>& write);

    SimulationState& s_;
    TracerModel model_;
    QTimer timer_;
    QMenuBar* menuBar_;
    QMenu* file_;
    QAction* exportHistory_;
    QAction* exportPlot_;
    QAction* cells_;
    QAction* senses_;
    std::array<QAction*, 5> intervals_{};
    QMenu* popup_;
    TracerPlot* plot_;
};

}  // namespace zo
