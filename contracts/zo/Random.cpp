/*
 * Keeps one process-wide xoshiro256** generator over four 64-bit state words, plus two clock
 * helpers. The constructor fills the state from a high-resolution clock reading expanded by
 * splitmix. draw hands out queued test values first and only then advances next. After setSeed,
 * every reseedFromClock rebuilds the state from the seed and a reseed counter; without a seed, a
 * reseed folds a clock reading into the current state through mix.
 */
#include "zo/Random.h"

#include <chrono>
#include <ctime>

namespace zo {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

Random& Random::instance() {
    static Random r;
    return r;
}

Random::Random() {
    uint64_t x =
        static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    for (auto& s : s_) s = splitmix(x);
}

uint64_t Random::next() {  // xoshiro256**
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

void Random::queueDraws(std::initializer_list<double> values) {
    queued_.insert(queued_.end(), values.begin(), values.end());
}

double Random::draw() {
    if (!queued_.empty()) {
        double v = queued_.front();
        queued_.pop_front();
        return v;
    }
    // The top 53 bits times 2^-53 give a multiple of 2^-53, so the largest draw is 1 - 2^-53 and 1
    // itself never comes.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

void Random::mix(uint64_t value) {
    uint64_t x = value ^ next();
    for (auto& s : s_) s ^= splitmix(x);
    // An all-zero state would make next return 0 forever, since every shift, xor and rotate of
    // zeros stays zero.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

void Random::reseedFromClock() {
    ++reseeds_;
    if (seed_) {
        // The counter makes each reseed after a seed differ, yet reseed number n after the same
        // seed always rebuilds the same state.
        uint64_t x = *seed_ ^ (reseeds_ * 0xD1B54A32D192ED03ull);
        for (auto& s : s_) s = splitmix(x);
        return;
    }
    mix(static_cast<uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
        (reseeds_ << 32));
}

void Random::setSeed(uint64_t seed) {
    seed_ = seed;
    reseeds_ = 0;
    uint64_t x = seed;
    for (auto& s : s_) s = splitmix(x);
}

void Random::clearSeed() {
    seed_.reset();
}

double secondsSinceMidnight() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto us = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    // A clock before the epoch gives a negative remainder; adding a second keeps the fraction
    // within 0..999999 microseconds.
    if (us < 0) us += 1000000;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + us / 1e6;
}

void waitForClockTick() {
    // The microsecond count alone decides whether the reading changed.
    using namespace std::chrono;
    auto start = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    while (duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() == start) {
    }
}

}  // namespace zo
