#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "zo/NearGrid.h"

namespace zo::sense {

// The points of a grid as sets of bits, for rectangles that many calls of
// one cycle ask about: the points within a range of x are a run of the points
// ordered by x, and a run is the difference of two prefix sets; the same for
// y. A rectangle is then a few words and-ed together, and its points come out
// in ascending number, as the grid lists them, without a sort.
class RankSets {
  public:
    // Beyond these the sets cost more to build than the queries save.
    static constexpr int kMostPoints = 1024;
    static constexpr int kMostExtent = 4096;

    // The points of the grid; false (and no sets) when there are too many or
    // they lie too far apart.
    bool build(const NearGrid& g) {
        n_ = g.size();
        ok_ = n_ > 0 && n_ <= kMostPoints;
        if (!ok_) return false;
        words_ = (n_ + 63) / 64;
        xs_.resize(static_cast<size_t>(n_));
        ys_.resize(static_cast<size_t>(n_));
        for (int i = 0; i < n_; ++i)
            xs_[static_cast<size_t>(i)] = g.x(i), ys_[static_cast<size_t>(i)] = g.y(i);
        ok_ = axis(xs_.data(), x_) && axis(ys_.data(), y_);
        return ok_;
    }
    bool usable() const { return ok_; }

    // The points with x0 <= x <= x1 and y0 <= y <= y1 into out, in ascending
    // i; how many there are. out has room for every point; only while usable().
    int collect(int x0, int y0, int x1, int y1, uint32_t* out) const {
        const uint64_t *xa, *xb, *ya, *yb;
        if (!runs(x0, y0, x1, y1, xa, xb, ya, yb)) return 0;
        int k = 0;
        for (int w = 0; w < words_; ++w) {
            uint64_t m = (xb[w] & ~xa[w]) & (yb[w] & ~ya[w]);
            while (m) {
                out[k++] = static_cast<uint32_t>(w * 64 + std::countr_zero(m));
                m &= m - 1;
            }
        }
        return k;
    }

  private:
    struct Axis {
        int min = 0, max = -1;
        std::vector<int> below;        // per coordinate from min to max + 1: points less than it
        std::vector<uint64_t> prefix;  // per rank 0..n: the set of the points of lesser rank
        std::vector<int> order;        // point numbers by coordinate (ties by number)
    };

    bool axis(const int16_t* v, Axis& a) {
        const auto [lo, hi] = std::minmax_element(v, v + n_);
        a.min = *lo, a.max = *hi;
        if (a.max - a.min > kMostExtent) return false;
        const auto span = static_cast<size_t>(a.max - a.min + 2);
        // A counting sort: below[c] counts the points under coordinate min + c.
        a.below.assign(span, 0);
        int* below = a.below.data();
        for (int i = 0; i < n_; ++i) ++below[v[i] - a.min + 1];
        for (size_t c = 1; c < span; ++c) below[c] += below[c - 1];
        a.order.resize(static_cast<size_t>(n_));
        fill_.assign(a.below.begin(), a.below.end() - 1);
        int* fill = fill_.data();
        for (int i = 0; i < n_; ++i) a.order[static_cast<size_t>(fill[v[i] - a.min]++)] = i;
        const auto words = static_cast<size_t>(words_);
        a.prefix.resize(static_cast<size_t>(n_ + 1) * words);
        uint64_t* to = a.prefix.data();
        std::fill(to, to + words, uint64_t{0});
        to += words;
        // The growing set is kept aside and only written out: a row read
        // back just after one of its words was written waits for the write.
        if (words == 4) {
            // Up to 256 points, the common case, in registers.
            uint64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            for (int k = 0; k < n_; ++k, to += 4) {
                const int i = a.order[static_cast<size_t>(k)];
                const uint64_t bit = uint64_t{1} << (i % 64);
                const int w = i / 64;
                s0 |= w == 0 ? bit : 0;
                s1 |= w == 1 ? bit : 0;
                s2 |= w == 2 ? bit : 0;
                s3 |= w == 3 ? bit : 0;
                to[0] = s0, to[1] = s1, to[2] = s2, to[3] = s3;
            }
            return true;
        }
        uint64_t set[kMostPoints / 64] = {};
        for (int k = 0; k < n_; ++k, to += words) {
            const int i = a.order[static_cast<size_t>(k)];
            set[i / 64] |= uint64_t{1} << (i % 64);
            for (size_t w = 0; w < words; ++w) to[w] = set[w];
        }
        return true;
    }

    // The prefix sets whose difference is the points with lo <= coordinate <= hi.
    bool run(const Axis& a, int lo, int hi, const uint64_t*& from, const uint64_t*& to) const {
        lo = std::max(lo, a.min), hi = std::min(hi, a.max);
        if (lo > hi) return false;
        const int r0 = a.below[static_cast<size_t>(lo - a.min)];
        const int r1 = a.below[static_cast<size_t>(hi - a.min + 1)];
        if (r0 == r1) return false;
        from = &a.prefix[static_cast<size_t>(r0) * static_cast<size_t>(words_)];
        to = &a.prefix[static_cast<size_t>(r1) * static_cast<size_t>(words_)];
        return true;
    }
    bool runs(int x0, int y0, int x1, int y1, const uint64_t*& xa, const uint64_t*& xb,
              const uint64_t*& ya, const uint64_t*& yb) const {
        return run(x_, x0, x1, xa, xb) && run(y_, y0, y1, ya, yb);
    }

    int n_ = 0, words_ = 0;
    bool ok_ = false;
    Axis x_, y_;
    std::vector<int> fill_;
    std::vector<int16_t> xs_, ys_;
};

}  // namespace zo::sense
