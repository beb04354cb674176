#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

namespace zo::headless {

// Progress of a run on the console: on a terminal, one bar redrawn in place
// with the cycles per second and the time left; otherwise one line each time
// another tenth of the run is done. A summary line ends it.
class Progress {
  public:
    enum class Mode { Off, Bar, Lines };
    using Clock = std::function<double()>;  // seconds, any origin
    using Writer = std::function<void(const QString&)>;

    // The clock and writer default to a steady clock and standard error.
    Progress(int64_t total, Mode mode, Writer write = {}, Clock clock = {});

    // Cheap enough for every cycle: it writes only when something shows.
    void update(int64_t done);
    // The summary: cycles, seconds, cycles per second and peak memory (in
    // kilobytes, 0 when unknown).
    void finish(int64_t done, int64_t peakKilobytes);

    // "1:05", "12:00:09"
    static QString duration(double seconds);
    // The process's peak resident memory in kilobytes; 0 when unknown.
    static int64_t peakMemoryKilobytes();

  private:
    double rate(int64_t done, double now) const;
    QString figures(int64_t done, double now) const;

    int64_t total_;
    Mode mode_;
    Writer write_;
    Clock clock_;
    double start_;
    double lastDraw_ = -1;
    int tenthsShown_ = 0;
    bool barShown_ = false;
};

}  // namespace zo::headless
