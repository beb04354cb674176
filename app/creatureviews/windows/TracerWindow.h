#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "SimulationState.h"
#include "TracerModel.h"

class QAction;
class QLabel;
class QMenuBar;

namespace zo {

// "Evolution Tracer 1.0": one tracer with its own history, range, type and
// interval, kept above the other windows. Its pop-up menu exports the
// history as CSV and the plot as PNG.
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

    // The pop-up's commands; false when cancelled or not written.
    bool exportHistory();
    bool exportPlot();

    const TracerModel& model() const { return model_; }
    const QTimer& timer() const { return timer_; }
    QMenuBar* menuBar() const { return menuBar_; }
    QAction* typeItem(TracerModel::Type type) const;
    QAction* intervalItem(int seconds) const;
    QMenu* popup() const { return popup_; }
    // Top, middle and bottom.
    QString label(int row) const;
    QWidget* plotView() const { return plot_; }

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
    QAction* cells_;
    QAction* senses_;
    std::array<QAction*, 5> intervals_{};
    QMenu* popup_;
    QWidget* plot_;
    std::array<QLabel*, 3> labels_{};
};

}  // namespace zo
