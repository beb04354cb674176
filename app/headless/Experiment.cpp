/*
 * Reads an experiment from JSON, checks every field, and turns it into base Options plus an
 * ordered list of varied settings; run n then belongs to combination (n−1)/repetitions+1 and
 * repetition (n−1)%repetitions+1, with a seed derived from the experiment seed and the repetition.
 * optionsFor turns a run into the Options it is started with. Once the runs have written their
 * statistics tables, mergeRuns joins them into one long table and a summary of mean, deviation,
 * minimum and maximum per combination and cycle, and summaryPlot draws one statistic of that
 * summary as an image. The helpers throw Invalid, and fromJson catches it and returns its text as
 * the error.
 */
#include "Experiment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <set>

#include "app/core/Population.h"
#include "app/core/RunControl.h"
#include "app/host/PluginSettings.h"

namespace zo::headless {

namespace {

// Thrown by the checking helpers and caught only in fromJson.
struct Invalid {
    QString text;
};

// The largest list of values one setting may take.
constexpr int kMaxValues = 10000;
// Bounds both the repetitions and the product of repetitions and every varied list.
constexpr int kMaxRuns = 1000000;

QString quoted(const QString& field) {
    return u'"' + field + u'"';
}

// A whole number in [low, high] from a JSON value.
int64_t whole(const QJsonValue& v, const QString& field, int64_t low, int64_t high) {
    // NaN is the fallback so a non-number fails; 2.5 fails the floor test, and 0 for "creatures"
    // fails the lower bound of 1.
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || d != std::floor(d) || d < double(low) || d > double(high))
        throw Invalid{QStringLiteral("%1 must be a whole number from %2 to %3")
                          .arg(quoted(field))
                          .arg(low)
                          .arg(high)};
    return static_cast<int64_t>(d);
}

// How a value is written to --set and to the tables: whole numbers without a point.
QString valueText(double v) {
    // Whole values below 1e15 print without a point, keeping the qint64 cast in range: 3.0 gives
    // "3", 0.25 gives "0.25".
    if (v == std::floor(v) && std::abs(v) < 1e15) return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

// A setting's values, either listed or as a range; every value comes out as text through
// valueText.
QStringList valuesOf(const QJsonValue& v, const QString& field) {
    QStringList out;
    if (v.isArray()) {
        for (const QJsonValue& item : v.toArray()) {
            if (!item.isDouble())
                throw Invalid{QStringLiteral("%1 lists numbers only").arg(quoted(field))};
            out << valueText(item.toDouble());
        }
    } else if (v.isObject()) {
        const QJsonObject range = v.toObject();
        // Unknown keys are refused first, then each of the three is required to be a number.
        for (const QString& k : range.keys())
            if (k != QStringLiteral("from") && k != QStringLiteral("to") &&
                k != QStringLiteral("step"))
                throw Invalid{
                    QStringLiteral("%1 has an unknown field %2").arg(quoted(field), quoted(k))};
        for (const char* k : {"from", "to", "step"})
            if (!range.value(QString::fromLatin1(k)).isDouble())
                throw Invalid{QStringLiteral("%1 needs a number \"%2\"").arg(quoted(field), k)};
        const double from = range.value(QStringLiteral("from")).toDouble();
        const double to = range.value(QStringLiteral("to")).toDouble();
        const double step = range.value(QStringLiteral("step")).toDouble();
        if (!(step > 0) || to < from)
            throw Invalid{QStringLiteral("%1 needs \"step\" above 0 and \"to\" not below \"from\"")
                              .arg(quoted(field))};
        // Counted, not summed, so no rounding creeps in.
        const double count = std::floor((to - from) / step * (1 + 1e-12)) + 1;
        // Checked before the loop, so a huge range is refused without being generated.
        if (count > kMaxValues)
            throw Invalid{
                QStringLiteral("%1 gives more than %2 values").arg(quoted(field)).arg(kMaxValues)};
        for (int i = 0; i < int(count); ++i) out << valueText(from + i * step);
    } else {
        throw Invalid{QStringLiteral("%1 is a list of numbers or {\"from\", \"to\", \"step\"}")
                          .arg(quoted(field))};
    }
    // Reached by an empty array; a range always gives at least one value.
    if (out.isEmpty()) throw Invalid{QStringLiteral("%1 has no values").arg(quoted(field))};
    if (out.size() > kMaxValues)
        throw Invalid{
            QStringLiteral("%1 has more than %2 values").arg(quoted(field)).arg(kMaxValues)};
    return out;
}

// The splitmix64 step: a fixed increment followed by shift-and-multiply mixing, so neighbouring
// inputs give unrelated outputs.
uint64_t splitmix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

// The seed depends only on the experiment seed and the repetition, so repetition r uses the same
// seed in every combination and combinations are compared over the same seeds.
uint64_t Experiment::seedOf(uint64_t seed, int repetition) {
    // Kept to 32 bits, so the seed survives a spreadsheet.
    return splitmix64(seed * 0x100000001B3ull + static_cast<uint64_t>(repetition)) >> 32;
}

// Relative file names inside the experiment are resolved against the folder of the experiment
// file, and any error is prefixed with its path.
std::optional<Experiment> Experiment::read(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the experiment %1: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    auto e = fromJson(f.readAll(), QFileInfo(path).absolutePath(), error);
    if (!e) *error = path + QStringLiteral(": ") + *error;
    return e;
}

std::optional<Experiment> Experiment::fromJson(const QByteArray& json, const QString& baseDir,
                                               QString* error) {
    Experiment x;
    try {
        QJsonParseError parse{};
        const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
        if (parse.error != QJsonParseError::NoError)
            throw Invalid{QStringLiteral("not valid JSON at character %1: %2")
                              .arg(parse.offset)
                              .arg(parse.errorString())};
        if (!doc.isObject()) throw Invalid{QStringLiteral("not a JSON object")};
        const QJsonObject o = doc.object();
        // The whole object is kept so that asRun can write it back.
        x.json_ = o;
        static const QStringList known = {
            QStringLiteral("world"),     QStringLiteral("example"),     QStringLiteral("universe"),
            QStringLiteral("creatures"), QStringLiteral("cells"),       QStringLiteral("cycles"),
            QStringLiteral("every"),     QStringLiteral("repetitions"), QStringLiteral("seed"),
            QStringLiteral("vary"),      QStringLiteral("version")};
        for (const QString& k : o.keys())
            if (!known.contains(k)) throw Invalid{QStringLiteral("unknown field ") + quoted(k)};

        Options& b = x.base_;
        // Each contains() is 0 or 1, so the sum counts how many sources are given.
        const int sources = o.contains(QStringLiteral("world")) +
                            o.contains(QStringLiteral("example")) +
                            o.contains(QStringLiteral("universe"));
        if (sources != 1)
            throw Invalid{
                QStringLiteral("exactly one of \"world\", \"example\", \"universe\" "
                               "is needed")};
        // The named file is taken relative to baseDir, must exist as a regular file, and is
        // returned with its path cleaned.
        auto file = [&](const QString& field) {
            const QString name = o.value(field).toString();
            if (name.isEmpty())
                throw Invalid{QStringLiteral("%1 must name a file").arg(quoted(field))};
            const QString path = QDir(baseDir).absoluteFilePath(name);
            if (!QFileInfo(path).isFile())
                throw Invalid{QStringLiteral("%1: no file %2").arg(quoted(field), path)};
            return QDir::cleanPath(path);
        };
        if (o.contains(QStringLiteral("world"))) {
            b.source = Options::Source::Open;
            b.path = file(QStringLiteral("world"));
        } else if (o.contains(QStringLiteral("example"))) {
            b.source = Options::Source::Example;
            const QString name = o.value(QStringLiteral("example")).toString();
            // Names are matched ignoring case, and the index is stored 1-based; the check below
            // treats 0 as no match.
            for (qsizetype k = 0; k < exampleNames().size(); ++k)
                if (exampleNames()[k].compare(name, Qt::CaseInsensitive) == 0)
                    b.example = static_cast<int>(k) + 1;
            if (b.example == 0)
                throw Invalid{QStringLiteral("\"example\" is one of ") +
                              exampleNames().join(QStringLiteral(", "))};
        } else {
            b.source = Options::Source::Universe;
            b.path = file(QStringLiteral("universe"));
        }
        const bool universe = b.source == Options::Source::Universe;
        // An absent "vary" reads as an empty object; the next check refuses one that is present
        // but not an object.
        const QJsonObject vary = o.value(QStringLiteral("vary")).toObject();
        if (o.contains(QStringLiteral("vary")) && !o.value(QStringLiteral("vary")).isObject())
            throw Invalid{QStringLiteral("\"vary\" is an object of settings and their values")};
        // creatures and cells are allowed only with "universe", and "universe" needs each of them,
        // either fixed or varied.
        for (const char* k : {"creatures", "cells"}) {
            const QString key = QString::fromLatin1(k);
            if (!universe && (o.contains(key) || vary.contains(key)))
                throw Invalid{quoted(key) + QStringLiteral(" goes with \"universe\"")};
            if (universe && !o.contains(key) && !vary.contains(key))
                throw Invalid{QStringLiteral("\"universe\" needs ") + quoted(key)};
        }
        if (universe) {
            if (o.contains(QStringLiteral("creatures")))
                b.creatures = int(whole(o.value(QStringLiteral("creatures")),
                                        QStringLiteral("creatures"), 1, population::kMaxCount));
            if (o.contains(QStringLiteral("cells")))
                b.cells = int(whole(o.value(QStringLiteral("cells")), QStringLiteral("cells"), 0,
                                    population::kMaxNcelle));
        }

        if (!o.contains(QStringLiteral("cycles")))
            throw Invalid{QStringLiteral("\"cycles\" is required")};
        b.cycles =
            whole(o.value(QStringLiteral("cycles")), QStringLiteral("cycles"), 1, int64_t{1} << 50);
        if (o.contains(QStringLiteral("every")))
            b.every = whole(o.value(QStringLiteral("every")), QStringLiteral("every"), 1,
                            int64_t{1} << 50);
        if (!o.contains(QStringLiteral("repetitions")))
            throw Invalid{QStringLiteral("\"repetitions\" is required")};
        x.repetitions_ = int(whole(o.value(QStringLiteral("repetitions")),
                                   QStringLiteral("repetitions"), 1, kMaxRuns));
        // Capped at 2^52 so that the seed is still exact as a JSON number.
        if (o.contains(QStringLiteral("seed")))
            x.seed_ = uint64_t(whole(o.value(QStringLiteral("seed")), QStringLiteral("seed"), 0,
                                     int64_t{1} << 52));
        b.quiet = true;

        // Running count of runs: repetitions times the size of each varied list.
        int64_t runs = x.repetitions_;
        for (const QString& key : vary.keys()) {  // Qt keeps them in the order of their names
            const QString field = QStringLiteral("vary.") + key;
            // A plug-in setting key is checked by parsing it as an assignment of 0, the same rule
            // used for a --set.
            if (key != QStringLiteral("creatures") && key != QStringLiteral("cells") &&
                !parseAssignment(key + QStringLiteral("=0")))
                throw Invalid{quoted(field) +
                              QStringLiteral(" is no PLUGIN.SETTING (nor creatures, cells)")};
            Varied v{key, valuesOf(vary.value(key), field)};
            if (key == QStringLiteral("creatures") || key == QStringLiteral("cells")) {
                const int high = key == QStringLiteral("creatures") ? population::kMaxCount
                                                                    : population::kMaxNcelle;
                const int low = key == QStringLiteral("creatures") ? 1 : 0;
                // Population values must parse as integers in range, so "2.5" is refused.
                for (const QString& value : v.values) {
                    bool ok = false;
                    const int n = value.toInt(&ok);
                    if (!ok || n < low || n > high)
                        throw Invalid{QStringLiteral("%1: %2 is not a whole number from %3 to %4")
                                          .arg(quoted(field), value)
                                          .arg(low)
                                          .arg(high)};
                }
            }
            // Checked after every key, so the product never exceeds kMaxRuns × kMaxValues before
            // it is refused.
            runs *= v.values.size();
            if (runs > kMaxRuns)
                throw Invalid{QStringLiteral("\"vary\" gives more than %1 runs").arg(kMaxRuns)};
            x.varied_.push_back(std::move(v));
        }
    } catch (const Invalid& e) {
        *error = e.text;
        return std::nullopt;
    }
    return x;
}

// 1 when nothing is varied: every run then belongs to combination 1.
int Experiment::combinations() const {
    int n = 1;
    for (const auto& v : varied_) n *= static_cast<int>(v.values.size());
    return n;
}

// Mixed-radix decoding with the last varied key changing fastest: with lists of 2 and 3 values,
// combination 5 gives rest 4, then 4 % 3 = 1 for the last key and 1 % 2 = 1 for the first, so the
// second value of each.
QStringList Experiment::combination(int number) const {
    QStringList values;
    int rest = number - 1;
    for (auto v = varied_.rbegin(); v != varied_.rend(); ++v) {
        const int n = static_cast<int>(v->values.size());
        values.prepend(v->values[rest % n]);
        rest /= n;
    }
    return values;
}

// With 3 repetitions, run 7 is combination 3, repetition 1.
Experiment::Run Experiment::run(int number) const {
    Run r;
    r.number = number;
    r.combination = (number - 1) / repetitions_ + 1;
    r.repetition = (number - 1) % repetitions_ + 1;
    r.seed = seedOf(seed_, r.repetition);
    r.values = combination(r.combination);
    return r;
}

// Population values are set directly; every other varied value becomes a KEY=value assignment, in
// the order of varied_.
Options Experiment::optionsFor(const Run& run, const QString& stats) const {
    Options o = base_;
    o.seed = run.seed;
    o.stats = stats;
    for (size_t i = 0; i < varied_.size(); ++i) {
        const QString& key = varied_[i].key;
        const QString& value = run.values[static_cast<qsizetype>(i)];
        if (key == QStringLiteral("creatures"))
            o.creatures = value.toInt();
        else if (key == QStringLiteral("cells"))
            o.cells = value.toInt();
        else
            o.sets << key + u'=' + value;
    }
    return o;
}

// The resolved absolute paths are written back, so the copy points at the same files from any
// folder, and the version is stamped in.
QByteArray Experiment::asRun() const {
    QJsonObject o = json_;
    if (base_.source == Options::Source::Open) o[QStringLiteral("world")] = base_.path;
    if (base_.source == Options::Source::Universe) o[QStringLiteral("universe")] = base_.path;
    o[QStringLiteral("version")] = Startup::kVersion;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// ---------------------------------------------------------------------------

namespace {

// Trailing empty lines are dropped, so a final newline gives no empty row.
QList<QByteArray> lines(const QByteArray& table) {
    QList<QByteArray> out = table.split('\n');
    while (!out.isEmpty() && out.back().isEmpty()) out.removeLast();
    return out;
}

// Only fields holding a comma, quote or newline are quoted, with inner quotes doubled: a"b becomes
// "a""b".
QByteArray csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) return text.toUtf8();
    QString q = text;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return '"' + q.toUtf8() + '"';
}

QByteArray fixed3(double v) {
    return QByteArray::number(v, 'f', 3);
}

QByteArray shortest(double v) {
    return QByteArray::number(v, 'g', 15);
}

}  // namespace

// Tables are visited in ascending run number; the first one fixes the header that every other must
// match exactly. On any error the partly filled result is returned with the error text set.
Merged mergeRuns(const Experiment& x, const std::map<int, QByteArray>& tables, QString* error) {
    Merged m;
    error->clear();
    QByteArray header;
    QList<QByteArray> columns;  // the statistics, after the cycle
    // combination -> cycle -> column -> values over the repetitions
    std::map<int, std::map<int64_t, std::vector<std::vector<double>>>> values;

    QByteArray prefix = "run,repetition,seed";
    for (const auto& v : x.varied()) prefix += ',' + csvField(v.key);
    for (const auto& [number, table] : tables) {
        const QList<QByteArray> rows = lines(table);
        if (rows.isEmpty()) {
            *error = QStringLiteral("run %1 has an empty table").arg(number);
            return m;
        }
        if (header.isEmpty()) {
            header = rows.front();
            columns = header.split(',');
            // The first column must be the cycle; it is dropped from columns so that only the
            // statistics remain.
            if (columns.isEmpty() || columns.front() != "cycle") {
                *error = QStringLiteral("run %1's table does not start with the cycle").arg(number);
                return m;
            }
            columns.removeFirst();
            m.runs = prefix + ',' + header + '\n';
        } else if (rows.front() != header) {
            *error = QStringLiteral("run %1's table has other columns than run %2's")
                         .arg(number)
                         .arg(tables.begin()->first);
            return m;
        }
        // Each row of the long table is prefixed with run, repetition, seed and the varied values.
        const Experiment::Run run = x.run(number);
        QByteArray lead = QByteArray::number(run.number) + ',' +
                          QByteArray::number(run.repetition) + ',' +
                          QByteArray::number(static_cast<qulonglong>(run.seed));
        for (const QString& v : run.values) lead += ',' + csvField(v);
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QList<QByteArray> cells = rows[i].split(',');
            // A row with a different number of cells than the header is refused.
            if (cells.size() != columns.size() + 1) {
                *error = QStringLiteral("run %1's table has a short row").arg(number);
                return m;
            }
            m.runs += lead + ',' + rows[i] + '\n';
            // Values are grouped by combination and cycle, one list per column, each repetition
            // appending its value; a cycle that some repetitions never reached just has fewer
            // values.
            auto& at = values[run.combination][cells[0].toLongLong()];
            at.resize(static_cast<size_t>(columns.size()));
            for (qsizetype c = 0; c < columns.size(); ++c)
                at[static_cast<size_t>(c)].push_back(cells[c + 1].toDouble());
        }
    }

    // Per combination and cycle: over the repetitions that reached it.
    m.summary = "combination";
    for (const auto& v : x.varied()) m.summary += ',' + csvField(v.key);
    m.summary += ",cycle,runs";
    for (const QByteArray& c : columns)
        m.summary += ',' + c + "_mean," + c + "_sd," + c + "_min," + c + "_max";
    m.summary += '\n';
    for (const auto& [combination, cycles] : values) {
        QByteArray lead = QByteArray::number(combination);
        for (const QString& v : x.combination(combination)) lead += ',' + csvField(v);
        for (const auto& [cycle, byColumn] : cycles) {
            QByteArray row =
                lead + ',' + QByteArray::number(static_cast<qlonglong>(cycle)) + ',' +
                QByteArray::number(byColumn.empty() ? 0 : qsizetype(byColumn[0].size()));
            for (size_t c = 0; c < byColumn.size(); ++c) {
                const std::vector<double>& v = byColumn[c];
                const double n = double(v.size());
                double sum = 0;
                for (double d : v) sum += d;
                // n is at least 1, because an entry only exists once a row has pushed into it.
                const double mean = sum / n;
                double squares = 0;
                for (double d : v) squares += (d - mean) * (d - mean);
                // The sample standard deviation; none from one repetition.
                const double sd = v.size() > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
                const auto [low, high] = std::minmax_element(v.begin(), v.end());
                row += ',' + fixed3(mean) + ',' + fixed3(sd) + ',' + shortest(*low) + ',' +
                       shortest(*high);
            }
            m.summary += row + '\n';
        }
    }
    return m;
}

// The statistics are the header names ending in _mean, with that suffix cut off: "energy_mean"
// gives "energy".
QStringList summaryStatistics(const QByteArray& summary) {
    QStringList out;
    for (const QByteArray& column : lines(summary).value(0).split(','))
        if (column.endsWith("_mean")) out << QString::fromUtf8(column.chopped(5));
    return out;
}

QImage summaryPlot(const QByteArray& summary, const QString& statistic, const PlotTexts& texts) {
    // The table's series: per combination, the mean and deviation by cycle.
    struct Series {
        QString label;
        std::map<int64_t, std::pair<double, double>> points;
    };
    std::map<int, Series> series;
    const QList<QByteArray> rows = lines(summary);
    const QList<QByteArray> header = rows.value(0).split(',');
    // Column 0 is the combination, so a position above 0 means the column was found; an unknown
    // statistic leaves no series and draws an empty frame.
    const qsizetype cycleAt = header.indexOf("cycle");
    const qsizetype meanAt = header.indexOf(statistic.toUtf8() + "_mean");
    const qsizetype sdAt = header.indexOf(statistic.toUtf8() + "_sd");
    int repetitions = 0;
    if (cycleAt > 0 && meanAt > 0 && sdAt > 0) {
        for (qsizetype i = 1; i < rows.size(); ++i) {
            // Values may be quoted only when they hold commas, which numbers never do.
            const QList<QByteArray> cells = rows[i].split(',');
            // Rows that do not split into as many cells as the header are skipped.
            if (cells.size() != header.size()) continue;
            Series& s = series[cells[0].toInt()];
            if (s.label.isEmpty()) {
                QStringList label;
                // The label is built from the varied columns between combination and cycle, for
                // example "2: x=3, y=0.5".
                for (qsizetype c = 1; c < cycleAt; ++c)
                    label << QString::fromUtf8(header[c] + '=' + cells[c]);
                s.label = cells[0] + QStringLiteral(": ") +
                          (label.isEmpty() ? QStringLiteral("all runs")
                                           : label.join(QStringLiteral(", ")));
            }
            s.points[cells[cycleAt].toLongLong()] = {cells[meanAt].toDouble(),
                                                     cells[sdAt].toDouble()};
            // The runs column comes right after the cycle; the highest count goes into the title.
            repetitions = std::max(repetitions, cells[cycleAt + 1].toInt());
        }
    }

    // The legend goes under the plot, a line per combination, as many as fit.
    constexpr int kLegendLines = 40;
    const int combinations = static_cast<int>(series.size());
    const int legendLines = std::min(combinations, kLegendLines);
    // The image grows 20 pixels for every legend line below the plot.
    const int width = 900, height = 520 + 20 * legendLines + 10;
    const QRect plot(80, 40, 790, 420);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The y range covers mean ± deviation over every point; the first point sets both ends, a flat
    // range is widened to 1, and 5% is added on each side: 10..30 becomes 9..31.
    double lowE = 0, highE = 1;
    // Starts at 1 so that the x scaling never divides by zero.
    int64_t lastCycle = 1;
    bool first = true;
    for (const auto& [c, s] : series)
        for (const auto& [cycle, ms] : s.points) {
            const double lo = ms.first - ms.second, hi = ms.first + ms.second;
            if (first) {
                lowE = lo;
                highE = hi;
                first = false;
            }
            lowE = std::min(lowE, lo);
            highE = std::max(highE, hi);
            lastCycle = std::max(lastCycle, cycle);
        }
    if (highE - lowE < 1e-9) highE = lowE + 1;
    const double pad = (highE - lowE) * 0.05;
    lowE -= pad;
    highE += pad;
    // x runs from cycle 0 at the left edge to lastCycle at the right edge.
    auto at = [&](int64_t cycle, double e) {
        return QPointF(plot.left() + plot.width() * double(cycle) / double(lastCycle),
                       plot.bottom() - plot.height() * (e - lowE) / (highE - lowE));
    };

    // Axes with a few labelled ticks.
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    // Two decimals only when the range is narrower than 10.
    const int decimals = highE - lowE < 10 ? 2 : 0;
    for (int i = 0; i <= 4; ++i) {
        const double e = lowE + (highE - lowE) * i / 4;
        const QPointF y = at(0, e);
        p.drawLine(QPointF(plot.left() - 4, y.y()), QPointF(plot.left(), y.y()));
        p.drawText(QRectF(0, y.y() - 8, plot.left() - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(e, 'f', decimals));
        // Ticks at quarters of the last cycle: with 1000 they are 0, 250, 500, 750 and 1000.
        const int64_t cycle = lastCycle * i / 4;
        const QPointF xAt = at(cycle, lowE);
        p.drawLine(QPointF(xAt.x(), plot.bottom()), QPointF(xAt.x(), plot.bottom() + 4));
        p.drawText(QRectF(xAt.x() - 40, plot.bottom() + 6, 80, 16), Qt::AlignCenter,
                   QString::number(cycle));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + 24, plot.width(), 18), Qt::AlignCenter,
               texts.cycle);
    p.drawText(QRectF(plot.left(), 8, plot.width(), 24), Qt::AlignCenter,
               QString(texts.title).arg(statistic).arg(repetitions));

    int index = 0;
    for (const auto& [c, s] : series) {
        const QColor colour =
            QColor::fromHsv(int(360.0 * index / std::max(1, combinations)) % 360, 200, 200);
        QPainterPath band, line;
        std::vector<QPointF> upper, lower;
        for (const auto& [cycle, ms] : s.points) {
            upper.push_back(at(cycle, ms.first + ms.second));
            lower.push_back(at(cycle, ms.first - ms.second));
            const QPointF mid = at(cycle, ms.first);
            if (line.elementCount() == 0)
                line.moveTo(mid);
            else
                line.lineTo(mid);
        }
        if (!upper.empty()) {
            // The band goes out along the upper edge and back along the lower one, closing one
            // filled shape around the mean line.
            band.moveTo(upper.front());
            for (const QPointF& q : upper) band.lineTo(q);
            for (auto q = lower.rbegin(); q != lower.rend(); ++q) band.lineTo(*q);
            band.closeSubpath();
            QColor fill = colour;
            fill.setAlpha(60);
            p.fillPath(band, fill);
            p.setPen(QPen(colour, 2));
            p.drawPath(line);
        }
        ++index;
        // Only the first 40 combinations get legend lines; the 40th line says how many are left
        // unlisted, so 50 combinations give "... 11 more".
        if (index > kLegendLines) continue;
        const int y = plot.bottom() + 52 + (index - 1) * 20;
        p.setPen(Qt::black);
        if (index == kLegendLines && combinations > kLegendLines) {
            p.drawText(QRect(plot.left() + 26, y - 4, plot.width() - 26, 18),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("... %1 more").arg(combinations - kLegendLines + 1));
            continue;
        }
        p.fillRect(QRect(plot.left(), y, 18, 10), colour);
        p.drawText(QRect(plot.left() + 26, y - 4, plot.width() - 26, 18),
                   Qt::AlignLeft | Qt::AlignVCenter, s.label);
    }
    p.end();
    return image;
}

}  // namespace zo::headless
