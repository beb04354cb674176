#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

#include "app/core/SimulationState.h"

namespace zo::headless {

// The population figures of one cycle. Cells count a creature's whole
// network (cells 0..Ncelle); sense cells are the cells of the sense kind
// among them. Means are over the creatures; every figure is 0 without any.
struct StatsRow {
    int64_t cycle = 0;
    int creatures = 0;
    double energyMean = 0;
    int energyMin = 0;
    int energyMax = 0;
    double cellsMean = 0;
    double senseCellsMean = 0;
    // Of the lineage record; they come after the figures above.
    int distinctGenomes = 0;
    double meanDistance = 0;
    int founderLines = 0;
    int64_t mrcaAge = -1;
};

StatsRow measure(const SimulationState& state, int64_t cycle);

// The statistics file: a header line, then one row per line, comma
// separated, means with three decimals.
class StatsFile {
  public:
    static QByteArray header();
    static QByteArray line(const StatsRow& row);

    // Creates (or replaces) the file and writes the header; false when it
    // cannot be written.
    bool open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    QString errorString() const { return file_.errorString(); }
    // Each row reaches the file at once, so a run that ends early keeps
    // what it measured.
    bool write(const StatsRow& row);
    bool close();

  private:
    QFile file_;
    bool ok_ = true;
};

// The births file: a header line, then one line per individual that joins
// the world (cycle, its number, its parents' numbers separated by a space,
// the law that made it, 1 when mutated, its genome's hash in hexadecimal).
class BirthsFile {
  public:
    static QByteArray header();
    static QByteArray line(const LineageNode& node);
    bool open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    QString errorString() const { return file_.errorString(); }
    bool write(const LineageNode& node);
    bool close();

  private:
    QFile file_;
    bool ok_ = true;
};

}  // namespace zo::headless
