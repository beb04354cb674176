#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "zo/Types.h"

namespace zo {
class Lineage;
}

namespace zo {

// One evolution tracer: samples a population average at every tick, smooths
// it, keeps 357 values and plots them as red points on a 359 x 103 picture.
class TracerModel {
  public:
    // The last four are figures of the lineage record.
    enum class Type {
        None,
        Cells,
        SenseCells,
        DistinctGenomes,
        MeanDistance,
        FounderLines,
        MrcaAge
    };
    static bool isLineage(Type t) { return t >= Type::DistinctGenomes; }
    static constexpr int kPoints = 357;
    static constexpr int kPlotWidth = 359;
    static constexpr int kPlotHeight = 103;

    // One smoothed sample of a series, at the cycle count it was taken.
    struct Sample {
        int32_t cycle;
        double value;
        bool startsRun;  // the first after a pause in this series' tracing
    };
    // Everything traced of one type, oldest first.
    struct Series {
        Type type;
        std::vector<Sample> samples;
    };

    TracerModel();

    Type type() const { return type_; }
    // Clears the plot. Another type starts afresh, so its values never mix
    // with the previous type's: history and range are emptied, and its
    // samples go to that type's own series.
    void setType(Type type);
    QString caption() const;

    int intervalSeconds() const { return interval_; }
    void setIntervalSeconds(int seconds) { interval_ = seconds; }

    // One tick; does nothing with fewer than two creatures or while paused.
    // The sample keeps the cycle count it was taken at. Returns whether the
    // tick sampled.
    // The lineage types read 'lineage'; without one they sample 0.
    bool tick(const NomletCollection& creatures, int senseCount, bool paused, int32_t cycle = 0,
              const Lineage* lineage = nullptr);

    double value(int position) const { return history_[static_cast<size_t>(position)]; }  // 1..357
    // The cycle count of the sample at this position, 0 where none was taken.
    int32_t cycle(int position) const { return cycles_[static_cast<size_t>(position)]; }
    // How many of the newest positions hold samples taken by ticks.
    int samples() const { return samples_; }
    int firstSampled() const { return kPoints - samples_ + 1; }
    // What is plotted, for a legend; empty until a type is chosen.
    QString legend() const;
    static QString legend(Type type);
    // One series per type traced, in the order they were first chosen; each
    // keeps its newest kPoints samples.
    const std::vector<Series>& series() const { return series_; }
    int16_t traceMax() const { return max_; }
    int16_t traceMin() const { return min_; }
    QString topLabel() const { return labels_[0]; }
    QString middleLabel() const { return labels_[1]; }
    QString bottomLabel() const { return labels_[2]; }
    // The points of the last tick: x and the unrounded y.
    const std::vector<std::pair<int, double>>& points() const { return points_; }
    const QImage& plot() const { return plot_; }
    // What a cleared plot shows.
    static const QImage& background();

    // The series as CSV: a "cycle" column and one column per series, a row
    // per cycle sampled, oldest first, empty where a series has no sample;
    // CR LF ends.
    QString csv() const;

  private:
    void clearPlot();
    void plotPoint(int x, double value);

    Type type_ = Type::None;
    std::vector<Series> series_;
    bool runStarts_ = true;
    int interval_ = 10;
    std::array<double, kPoints + 1> history_{};
    std::array<int32_t, kPoints + 1> cycles_{};
    int samples_ = 0;
    int16_t max_ = 0;
    int16_t min_ = 0;
    QString labels_[3] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    std::vector<std::pair<int, double>> points_;
    QImage plot_;
};

}  // namespace zo
