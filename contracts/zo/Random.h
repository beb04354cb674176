#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>

#include "zo/Export.h"

namespace zo {

// The one uniform generator shared by the program and every plug-in. It lives
// in a shared library, so there is exactly one instance in the process.
class ZO_SHARED_EXPORT Random {
  public:
    static Random& instance();

    // A uniform draw in [0, 1).
    double draw();

    // Reseed "from the time of day". A high-resolution clock reading is mixed
    // into the current state, so two reseeds within one clock tick still give
    // different sequences. Once a seed is set, reseeds derive from that seed
    // and a counter instead, so runs with the same seed repeat exactly.
    void reseedFromClock();

    // Enter the reproducible mode with this seed.
    void setSeed(uint64_t seed);
    // Leave the reproducible mode; the state is kept.
    void clearSeed();
    std::optional<uint64_t> seed() const { return seed_; }

    // For tests: the next draws return these values, in order, before the
    // generator resumes. Reseeds do not drop them.
    void queueDraws(std::initializer_list<double> values);
    void clearQueuedDraws() { queued_.clear(); }

  private:
    Random();
    uint64_t next();
    void mix(uint64_t value);

    uint64_t s_[4];
    std::optional<uint64_t> seed_;
    uint64_t reseeds_ = 0;
    std::deque<double> queued_;
};

inline double draw() {
    return Random::instance().draw();
}
inline void reseedFromClock() {
    Random::instance().reseedFromClock();
}

// Seconds since midnight of the local time of day, with microsecond resolution.
ZO_SHARED_EXPORT double secondsSinceMidnight();

// Busy-waits until secondsSinceMidnight() reads a value different from its
// reading on entry (at most about one microsecond).
ZO_SHARED_EXPORT void waitForClockTick();

}  // namespace zo
