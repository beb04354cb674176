/*
 * Reports a run's progress on the console in one of two styles chosen by the mode. Lines writes
 * one line each time another tenth of the total is reached, while Bar redraws a single line in
 * place, at most every 0.2 seconds except when the run is complete. Every rate is measured from
 * the clock reading taken at construction, so it is an average over the whole run. finish ends a
 * drawn bar with a line end before its summary; Off writes nothing.
 */
#include "Progress.h"

#include <sys/resource.h>

#include <cmath>
#include <cstdio>

namespace zo::headless {

namespace {
constexpr int kBarWidth = 30;
constexpr double kRedrawSeconds = 0.2;
}  // namespace

Progress::Progress(int64_t total, Mode mode, Writer write, Clock clock)
    : total_(total), mode_(mode), write_(std::move(write)), clock_(std::move(clock)) {
    if (!write_)
        write_ = [](const QString& s) {
            std::fputs(s.toLocal8Bit().constData(), stderr);
            std::fflush(stderr);
        };
    if (!clock_)
        clock_ = [] {
            using std::chrono::steady_clock;
            return std::chrono::duration<double>(steady_clock::now().time_since_epoch()).count();
        };
    // Read only after clock_ is filled in, so the origin always comes from the clock that later
    // readings use.
    start_ = clock_();
}

QString Progress::duration(double seconds) {
    // Negative times clamp to 0 and the rest rounds to whole seconds: 3909.4 gives h 1, m 5, r 9,
    // so "1:05:09"; 65 gives "1:05".
    const auto s = static_cast<qlonglong>(std::llround(std::max(0.0, seconds)));
    const qlonglong h = s / 3600, m = s / 60 % 60, r = s % 60;
    const QString secs = QStringLiteral("%1").arg(r, 2, 10, QChar(u'0'));
    if (h == 0) return QString::number(m) + u':' + secs;
    return QString::number(h) + u':' + QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')) + u':' +
           secs;
}

int64_t Progress::peakMemoryKilobytes() {
    rusage u{};
    // A failed call reads as unknown, which finish then leaves out of the summary.
    if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
    return u.ru_maxrss;  // kilobytes on Linux
}

double Progress::rate(int64_t done, double now) const {
    const double t = now - start_;
    // When no time has passed yet, the rate is 0 rather than a division by zero, and figures then
    // shows no time left.
    return t > 0 ? static_cast<double>(done) / t : 0.0;
}

QString Progress::figures(int64_t done, double now) const {
    const double r = rate(done, now);
    QString s = QStringLiteral("%1/%2 cycles, %3 cycles/s")
                    .arg(static_cast<qlonglong>(done))
                    .arg(static_cast<qlonglong>(total_))
                    .arg(static_cast<qlonglong>(std::llround(r)));
    // Time left is the remaining cycles over the rate: 400 of 1000 done at 200 cycles/s gives 600
    // / 200 = 3 s, shown as "0:03 left".
    if (r > 0 && done < total_)
        s += QStringLiteral(", %1 left").arg(duration(static_cast<double>(total_ - done) / r));
    return s;
}

void Progress::update(int64_t done) {
    if (mode_ == Mode::Off || total_ <= 0) return;
    if (mode_ == Mode::Lines) {
        // Capped at 10 so a done past the total still says 100%. With total 1000 and done 250 this
        // is 2; since tenthsShown_ starts at 0, a line appears only once a tenth grows, and 0% is
        // never written.
        const int tenths = static_cast<int>(std::min<int64_t>(10, done * 10 / total_));
        if (tenths <= tenthsShown_) return;
        tenthsShown_ = tenths;
        write_(QStringLiteral("ZO2: %1% %2\n").arg(tenths * 10).arg(figures(done, clock_())));
        return;
    }
    const double now = clock_();
    // The first draw (lastDraw_ still -1) and the final one (done reaches total) always go through
    // the throttle.
    if (done < total_ && lastDraw_ >= 0 && now - lastDraw_ < kRedrawSeconds) return;
    lastDraw_ = now;
    // With done 250 of 1000: 250 * 30 / 1000 = 7 filled marks and 25%. The leading return rewrites
    // the same line, and the trailing escape clears whatever a longer earlier draw left behind.
    const int filled = static_cast<int>(done * kBarWidth / total_);
    const int percent = static_cast<int>(done * 100 / total_);
    write_(QStringLiteral("\r[%1%2] %3% %4\x1b[K")
               .arg(QString(filled, u'#'), QString(kBarWidth - filled, u'.'))
               .arg(percent, 3)
               .arg(figures(done, now)));
    barShown_ = true;
}

void Progress::finish(int64_t done, int64_t peakKilobytes) {
    if (mode_ == Mode::Off) return;
    // Only a bar that was actually drawn needs its line ended before the summary.
    if (mode_ == Mode::Bar && barShown_) write_(QStringLiteral("\n"));
    const double now = clock_();
    QString s = QStringLiteral("ZO2: %1 cycles in %2 s, %3 cycles/s")
                    .arg(static_cast<qlonglong>(done))
                    .arg(now - start_, 0, 'f', 2)
                    .arg(static_cast<qlonglong>(std::llround(rate(done, now))));
    // Zero means unknown; otherwise kilobytes become megabytes, so 204800 shows as "200.0 MB".
    if (peakKilobytes > 0)
        s += QStringLiteral(", peak memory %1 MB").arg(peakKilobytes / 1024.0, 0, 'f', 1);
    write_(s + u'\n');
}

}  // namespace zo::headless
