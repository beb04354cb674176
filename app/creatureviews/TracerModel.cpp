/*
 * Traces one chosen population figure over time, as a rolling plot and as per-type series of
 * (cycle, value) samples exported as CSV. Each tick() averages the figure over the creatures,
 * smooths it with five stored values, widens the range when the result leaves it, shifts the
 * history one place left and redraws every point on a fresh copy of the background. setType()
 * restarts the history and range but keeps the series, so several figures can be exported
 * together; a cycle count below one already traced clears them, since a new world has started.
 */
#include "TracerModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "app/core/LineageTree.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace zo {

TracerModel::TracerModel() : plot_(kPlotWidth, kPlotHeight, QImage::Format_RGB32) {
    clearPlot();
}

const QImage& TracerModel::background() {
    // A dark ground with faint rules at the top, the middle and the bottom
    // of the range, and every fifty points.
    static const QImage image = [] {
        QImage img(kPlotWidth, kPlotHeight, QImage::Format_RGB32);
        img.fill(QColor(14, 18, 26));
        const QRgb rule = qRgb(34, 44, 58);
        const QRgb faint = qRgb(24, 30, 40);
        for (int x = 0; x < kPlotWidth; ++x) {
            for (int y : {25, 76}) img.setPixel(x, y, faint);
            for (int y : {0, 50, 101}) img.setPixel(x, y, rule);
        }
        // Vertical faint lines every fifty pixels from the right edge leftwards, leaving the
        // horizontal rules where they cross.
        for (int x = kPlotWidth - 2; x > 0; x -= 50)
            for (int y = 0; y < kPlotHeight; ++y)
                if (img.pixel(x, y) != rule) img.setPixel(x, y, faint);
        return img;
    }();
    return image;
}

void TracerModel::clearPlot() {
    plot_ = background().copy();
    points_.clear();
}

void TracerModel::setType(Type type) {
    // The plot is cleared even when the same type is chosen again; a new type restarts history,
    // range and labels, and flags its next sample as a run start.
    clearPlot();
    if (type == type_) return;
    type_ = type;
    history_.fill(0.0);
    cycles_.fill(0);
    samples_ = 0;
    max_ = 0;
    min_ = 0;
    labels_[0] = labels_[1] = labels_[2] = QStringLiteral("0");
    runStarts_ = true;
}

QString TracerModel::caption() const {
    const QString name = legend();
    return name.isEmpty() ? QStringLiteral("Evolution Tracer 1.0")
                          : QStringLiteral("Evolution Tracer 1.0   (%1)").arg(name);
}

QString TracerModel::legend() const {
    return legend(type_);
}

QString TracerModel::legend(Type type) {
    switch (type) {
        case Type::Cells:
            return QCoreApplication::translate("zo::TracerModel", "Celle Medie VMn");
        case Type::SenseCells:
            return QCoreApplication::translate("zo::TracerModel", "Celle Sensoriali Medie");
        case Type::DistinctGenomes:
            return QCoreApplication::translate("zo::TracerModel", "Reti Diverse");
        case Type::MeanDistance:
            return QCoreApplication::translate("zo::TracerModel", "Distanza Media tra le Reti");
        case Type::FounderLines:
            return QCoreApplication::translate("zo::TracerModel", "Linee dei Fondatori");
        case Type::MrcaAge:
            return QCoreApplication::translate("zo::TracerModel", "Età dell'Antenato Comune");
        case Type::None:
            break;
    }
    return QString();
}

void TracerModel::plotPoint(int x, double value) {
    // Without a range the point cannot be placed.
    if (max_ == min_) return;
    // Maps max_ to row 0 and min_ to row 101: with max_ 55, min_ 45 and a value of 50, y is 50.5,
    // which rounds half to even to 50.
    const double y = 101.0 * (max_ - value) / (max_ - min_);
    points_.push_back({x, y});
    const double py = roundHalfEven(y);
    // A point outside the plot's height is kept in points_ but not drawn.
    if (py >= 0 && py < kPlotHeight) plot_.setPixel(x, static_cast<int>(py), qRgb(255, 0, 0));
}

bool TracerModel::tick(const NomletCollection& creatures, int senseCount, bool paused,
                       int32_t cycle, const Lineage* lineage) {
    const int count = creatures.Count();
    // Fewer than two creatures, a pause or no chosen figure takes no sample and returns false.
    if (count < 2 || paused || type_ == Type::None) return false;

    double m = 0.0;
    try {
        double total = 0.0;
        if (isLineage(type_)) {
            // Without a lineage the lineage figures read 0.
            if (lineage) {
                const LineageFigures f = lineageFigures(*lineage, creatures);
                total = type_ == Type::DistinctGenomes ? f.distinctGenomes
                        : type_ == Type::MeanDistance  ? f.meanDistance
                        : type_ == Type::FounderLines  ? f.founderLines
                                                       : static_cast<double>(f.mrcaAge);
            }
            total *= count;  // a figure of the whole population, not a sum
        } else if (type_ == Type::Cells) {
            for (const auto& c : creatures) total += c->Ncelle();
        } else {
            clearPlot();
            for (const auto& c : creatures) {
                const int n = c->Ncelle();
                if (n < 1) continue;
                DnaArray dna(0, n);
                c->TakeDna(dna);
                // Counts cells 1 to n whose row 0 is at least 10 and row 1 at most the number of
                // senses.
                for (int cell = 1; cell <= n; ++cell)
                    if (dna(0, cell) >= 10 && dna(1, cell) <= senseCount) total += 1;
            }
        }
        m = total / count;
    } catch (const std::exception&) {
        m = 0.0;  // a creature that cannot be read leaves this sample at 0
    }

    // Stored values still 0 take this sample's value, so at the first tick of a type s equals m.
    for (int p = 352; p <= 356; ++p)
        if (history_[static_cast<size_t>(p)] == 0) history_[static_cast<size_t>(p)] = m;
    double s = m;
    for (int p = 352; p <= 356; ++p) s += history_[static_cast<size_t>(p)];
    s /= 6.0;

    if (s > max_ || s < min_) {
        try {
            // The range becomes s plus and minus a tenth, floored: s = 50 gives 55 and 45; s = 0
            // gives 0 and 0, a range plotPoint() cannot place.
            const int16_t top = toInt16(std::floor(s + s / 10.0));
            const int16_t bottom = toInt16(std::floor(s - s / 10.0));
            max_ = top;
            min_ = bottom;
        } catch (const std::exception&) {
            // a value beyond 16 bits keeps the old range
        }
    }
    labels_[0] = QString::number(max_);
    labels_[1] = numberText((max_ - min_) / 2.0 + min_);
    labels_[2] = QString::number(min_);

    clearPlot();
    // Each stored value moves one place left and is redrawn at its new x; the newest value goes
    // last at kPoints.
    for (int v = 1; v <= kPoints - 1; ++v) {
        history_[static_cast<size_t>(v)] = history_[static_cast<size_t>(v + 1)];
        cycles_[static_cast<size_t>(v)] = cycles_[static_cast<size_t>(v + 1)];
        plotPoint(v, history_[static_cast<size_t>(v)]);
    }
    history_[kPoints] = s;
    cycles_[kPoints] = cycle;
    samples_ = std::min(samples_ + 1, kPoints);
    plotPoint(kPoints, s);

    // A count below one already traced means a new world: its cycles start
    // again, so what was traced before cannot share its axis.
    for (const Series& old : series_)
        if (!old.samples.empty() && old.samples.back().cycle > cycle) {
            series_.clear();
            runStarts_ = true;
            break;
        }
    auto mine = std::find_if(series_.begin(), series_.end(),
                             [this](const Series& x) { return x.type == type_; });
    if (mine == series_.end()) mine = series_.insert(series_.end(), Series{type_, {}});
    // One value per cycle: a second tick at the same count replaces it.
    if (!mine->samples.empty() && mine->samples.back().cycle == cycle)
        mine->samples.back().value = s;
    else
        mine->samples.push_back({cycle, s, runStarts_});
    runStarts_ = false;
    // The sample that becomes first is flagged as a run start, since what led up to it was
    // dropped.
    if (mine->samples.size() > static_cast<size_t>(kPoints)) {
        mine->samples.erase(mine->samples.begin());
        mine->samples.front().startsRun = true;
    }
    return true;
}

QString TracerModel::csv() const {
    QString out = QStringLiteral("cycle");
    for (const Series& x : series_) out += u',' + legend(x.type);
    out += QStringLiteral("\r\n");
    // Every cycle some series was sampled at, each once, in order.
    std::vector<int32_t> cycles;
    for (const Series& x : series_)
        for (const Sample& sample : x.samples) cycles.push_back(sample.cycle);
    std::sort(cycles.begin(), cycles.end());
    cycles.erase(std::unique(cycles.begin(), cycles.end()), cycles.end());
    // next[k] walks each series once, in step with the sorted cycles; a series with no sample at a
    // cycle leaves an empty field, as in "120,3.5,".
    std::vector<size_t> next(series_.size(), 0);
    for (const int32_t c : cycles) {
        out += QString::number(c);
        for (size_t k = 0; k < series_.size(); ++k) {
            out += u',';
            const auto& samples = series_[k].samples;
            if (next[k] < samples.size() && samples[next[k]].cycle == c)
                out += QString::number(samples[next[k]++].value, 'g', 10);
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

}  // namespace zo
