/*
 * Turns the simulation state into one row of population figures and writes rows, or lineage nodes,
 * as comma-separated files. measure walks the creatures once for energy and cell sums and then
 * takes the lineage figures. StatsFile and BirthsFile each create or truncate their file and write
 * a header, then append lines. Each keeps an ok_ flag that stays false after any failure, so close
 * reports an earlier error. StatsFile flushes after every line, while BirthsFile flushes only in
 * close.
 */
#include "Statistics.h"

#include <algorithm>
#include <limits>

#include "app/core/LineageTree.h"
#include "app/core/Population.h"
#include "zo/Arrays.h"
#include "zo/CarryOn.h"

namespace zo::headless {

namespace {

QByteArray fixed3(double v) {
    return QByteArray::number(v, 'f', 3);
}

// A CSV field, quoted when it holds a comma, a quote or a line end.
QByteArray csvField(const QString& text) {
    QByteArray b = text.toUtf8();
    // A field with no special character passes unchanged; otherwise inner quotes double and the
    // whole is quoted, so a"b becomes "a""b".
    if (!b.contains(',') && !b.contains('"') && !b.contains('\n') && !b.contains('\r')) return b;
    b.replace("\"", "\"\"");
    return '"' + b + '"';
}

}  // namespace

StatsRow measure(const SimulationState& s, int64_t cycle) {
    StatsRow row;
    row.cycle = cycle;
    int64_t energy = 0, cells = 0, sense = 0;
    // Sentinels that the first creature overwrites; with no creatures the function returns before
    // copying them, so min and max stay 0.
    int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
    for (const auto& c : s.creatures) {
        if (!c) continue;
        ++row.creatures;
        const int e = c->Energia();
        energy += e;
        low = std::min(low, e);
        high = std::max(high, e);
        // Ncelle is the last cell index, so one more is the count; any value below 0 counts no
        // cells.
        cells += std::max(0, c->Ncelle() + 1);
        // A network the creature cannot copy out counts no sense cell.
        carryOn("statistics", [&] { sense += population::senseCells(*c); });
    }
    // The lineage figures are filled even when no creature lives, since they come before the early
    // return.
    const LineageFigures f = lineageFigures(s.lineage, s.creatures.collection());
    row.distinctGenomes = f.distinctGenomes;
    row.meanDistance = f.meanDistance;
    row.founderLines = f.founderLines;
    row.mrcaAge = f.mrcaAge;
    // With no creatures every mean stays 0 instead of dividing by zero.
    if (row.creatures == 0) return row;
    const double n = row.creatures;
    row.energyMean = static_cast<double>(energy) / n;
    row.energyMin = low;
    row.energyMax = high;
    row.cellsMean = static_cast<double>(cells) / n;
    row.senseCellsMean = static_cast<double>(sense) / n;
    return row;
}

QByteArray StatsFile::header() {
    return "cycle,creatures,energy_mean,energy_min,energy_max,cells_mean,sense_cells_mean,"
           "distinct_genomes,mean_distance,founder_lines,mrca_age\n";
}

QByteArray StatsFile::line(const StatsRow& r) {
    // The field order must match header() column for column.
    return QByteArray::number(static_cast<qlonglong>(r.cycle)) + ',' +
           QByteArray::number(r.creatures) + ',' + fixed3(r.energyMean) + ',' +
           QByteArray::number(r.energyMin) + ',' + QByteArray::number(r.energyMax) + ',' +
           fixed3(r.cellsMean) + ',' + fixed3(r.senseCellsMean) + ',' +
           QByteArray::number(r.distinctGenomes) + ',' + fixed3(r.meanDistance) + ',' +
           QByteArray::number(r.founderLines) + ',' +
           QByteArray::number(static_cast<qlonglong>(r.mrcaAge)) + '\n';
}

bool StatsFile::open(const QString& path) {
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray h = header();
    // The header reaches the file at once, so even a run that writes no row leaves a readable
    // file.
    ok_ = file_.write(h) == h.size() && file_.flush();
    return ok_;
}

bool StatsFile::write(const StatsRow& row) {
    const QByteArray l = line(row);
    // Once ok_ is false the short-circuit skips any further write, and the failure sticks.
    ok_ = ok_ && file_.write(l) == l.size() && file_.flush();
    return ok_;
}

bool StatsFile::close() {
    if (file_.isOpen()) file_.close();
    return ok_ && file_.error() == QFileDevice::NoError;
}

QByteArray BirthsFile::header() {
    return "cycle,child,parents,law,mutated,genome_hash\n";
}

QByteArray BirthsFile::line(const LineageNode& n) {
    QByteArray parents;
    // Zero entries are left out: parents {12, 0} give "12", parents {12, 40} give "12 40".
    for (const uint64_t p : n.parents)
        if (p != 0)
            parents +=
                (parents.isEmpty() ? "" : " ") + QByteArray::number(static_cast<qulonglong>(p));
    return QByteArray::number(static_cast<qlonglong>(n.cycle)) + ',' +
           QByteArray::number(static_cast<qulonglong>(n.id)) + ',' + parents + ',' +
           csvField(n.law) + ',' + (n.mutated ? '1' : '0') + ',' +
           QByteArray::number(static_cast<qulonglong>(n.genomeHash), 16).rightJustified(16, '0') +
           '\n';
}

bool BirthsFile::open(const QString& path) {
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray h = header();
    // Unlike StatsFile, nothing is flushed here; lines stay buffered until close.
    ok_ = file_.write(h) == h.size();
    return ok_;
}

bool BirthsFile::write(const LineageNode& node) {
    const QByteArray l = line(node);
    ok_ = ok_ && file_.write(l) == l.size();
    return ok_;
}

bool BirthsFile::close() {
    if (file_.isOpen()) {
        // Flushing before closing lets a failed buffered write still show in the result.
        ok_ = ok_ && file_.flush();
        file_.close();
    }
    return ok_ && file_.error() == QFileDevice::NoError;
}

}  // namespace zo::headless
