#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "app/core/SimulationState.h"
#include "app/creatureviews/TracerModel.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace zo {

// The readable plot of a tracer, drawn from its series at the widget's
// size: each series a line of its own colour with its legend entry, a y axis
// that covers every point shown with its labels at the right, and cycles on
// the x axis at round-number ticks.
class TracerPlot : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kChooseTypeText =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Scegliere un tipo dal menu Tracer Type"));
    static inline const QString kWaitingText =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "In attesa del primo campione"));
    static inline const QString kAxisText = QStringLiteral(QT_TRANSLATE_NOOP("Message", "Cicli"));

    TracerPlot(const TracerModel& model, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {560, 300}; }
    QSize minimumSizeHint() const override { return {260, 150}; }

    // Where the series are drawn; the top label's value on its top line, the
    // bottom one's on its bottom line.
    QRect plotArea() const;
    // The y axis: bottom and top, round numbers around every sample.
    std::pair<double, double> yRange() const;
    // The first and the last cycle sampled by any series.
    std::pair<int32_t, int32_t> cycleRange() const;
    double xOfCycle(double cycle) const;
    // The cycles where the x axis has its ticks and numbers.
    std::vector<int64_t> xTicks() const;
    // Multiples of the least step of 1, 2 or 5 times a power of ten that
    // puts at most maxCount of them in [from, to].
    static std::vector<int64_t> roundTicks(int64_t from, int64_t to, int maxCount);
    // The colour of a type's series.
    static QColor colour(TracerModel::Type type);
    // Top, middle and bottom.
    QLabel* label(int row) const { return labels_[static_cast<size_t>(row)]; }
    // The text drawn in the middle of the plot instead of a trace, if any.
    QString notice() const;
    // The plot as it is on screen, labels included.
    QImage image();
    // The range labels follow the samples.
    void showRange();

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void placeLabels();
    bool hasSamples() const;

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

    SimulationState& s_;
    TracerModel model_;
    QTimer timer_;
    QMenuBar* menuBar_;
    QMenu* file_;
    QAction* exportHistory_;
    QAction* exportPlot_;
    QAction* cells_;
    QAction* senses_;
    // The lineage figures, in the order of their types.
    std::array<QAction*, 4> lineage_{};
    std::array<QAction*, 5> intervals_{};
    QMenu* popup_;
    TracerPlot* plot_;
};

}  // namespace zo
