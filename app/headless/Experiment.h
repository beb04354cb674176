#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Options.h"

namespace zo::headless {

// An experiment file read and checked: one world, the runs' length and
// interval, the repetitions and the settings varied.
//
// Runs are numbered from 1, combination by combination, the repetitions of a
// combination one after another: run = (combination - 1) * repetitions +
// repetition. Combinations take the varied settings in the order of their
// names, the last name changing fastest, each through its values in the
// order given. Repetition r of every combination has the same seed, derived
// from the file's seed and r alone (see seedOf).
class Experiment {
  public:
    struct Varied {
        QString key;         // PLUGIN.SETTING, or "creatures" / "cells" of a universe
        QStringList values;  // as passed to --set and written to the tables
    };
    struct Run {
        int number = 0;
        int combination = 0;  // from 1
        int repetition = 0;   // from 1
        uint64_t seed = 0;
        QStringList values;  // one per varied setting
    };

    // Reads and checks the file; on failure 'error' is one line naming the field.
    static std::optional<Experiment> read(const QString& path, QString* error);
    static std::optional<Experiment> fromJson(const QByteArray& json, const QString& baseDir,
                                              QString* error);

    // The seed of repetition r (from 1) of an experiment seeded with 'seed'.
    static uint64_t seedOf(uint64_t seed, int repetition);

    int repetitions() const { return repetitions_; }
    int combinations() const;
    int runs() const { return combinations() * repetitions_; }
    const std::vector<Varied>& varied() const { return varied_; }
    Run run(int number) const;
    // The values of a combination (from 1), one per varied setting.
    QStringList combination(int number) const;

    // The options of one run, writing its statistics to 'stats'.
    Options optionsFor(const Run& run, const QString& stats) const;
    // The file as it is run: the world's path made absolute, the program's version added.
    QByteArray asRun() const;

  private:
    QJsonObject json_;
    Options base_;
    uint64_t seed_ = 1;
    int repetitions_ = 1;
    std::vector<Varied> varied_;
};

// The merged tables of an experiment, from the statistics of each run (the
// files --stats writes, by run number). Runs that are missing are left out.
struct Merged {
    QByteArray runs;     // runs.csv
    QByteArray summary;  // summary.csv
};
// Fails (empty 'error' otherwise) when a run's table does not have the columns of the first.
Merged mergeRuns(const Experiment& experiment, const std::map<int, QByteArray>& runTables,
                 QString* error);

// The statistics a summary table holds, in its order.
QStringList summaryStatistics(const QByteArray& summary);
// The summary plot of one statistic (energy_mean in summary.png) over the
// cycles, from the summary table: one line per combination with a band of
// one standard deviation, and a legend.
// The plot's own words; the file on disk keeps these, a window shows its own.
struct PlotTexts {
    QString cycle = QStringLiteral("cycle");
    // %1 the statistic, %2 the repetitions.
    QString title = QStringLiteral("%1 (mean \u00b1 1 sd over up to %2 repetitions)");
};
QImage summaryPlot(const QByteArray& summary, const QString& statistic,
                   const PlotTexts& texts = {});

// The steps of an experiment on disk.
namespace experiment {

QString runFile(const QString& dir, int run);
// Runs the whole task the options ask for; the exit status.
int execute(const ExperimentOptions& options, const QString& programDir);

}  // namespace experiment

}  // namespace zo::headless
