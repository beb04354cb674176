#pragma once

#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "zo/Export.h"
#include "zo/Types.h"

namespace zo {

// Points on a uniform grid, for steps that look for things near a point: a
// query visits only the cells its rectangle touches instead of every point.
// Points are numbered from 0 in the order they were given, and a query
// reports them in that order, so a scan that keeps the last match finds the
// same one as a plain scan over all of them.
class ZO_SHARED_EXPORT NearGrid {
  public:
    // The side of a grid cell in pixels at least, a power of two: below the
    // reach of the senses, so that a query looks at few points outside its
    // rectangle where creatures crowd. Points spread far apart get larger cells.
    static constexpr int kCell = 8;
    static_assert(std::has_single_bit(unsigned{kCell}));

    // leastCell: the least side of a cell, rounded up to a power of two.
    void build(const std::vector<int16_t>& xs, const std::vector<int16_t>& ys,
               int leastCell = kCell);
    int size() const { return static_cast<int>(xs_.size()); }
    int16_t x(int i) const { return xs_[static_cast<size_t>(i)]; }
    int16_t y(int i) const { return ys_[static_cast<size_t>(i)]; }

    // Calls f(i) for every point with x0 <= x <= x1 and y0 <= y <= y1, in
    // ascending i. f returns false to stop. Returns false when stopped. Not
    // re-entrant: f must not query the same grid.
    template <typename F>
    bool forEachIn(int x0, int y0, int x1, int y1, F&& f) const {
        const Span s = spanOf(x0, y0, x1, y1);
        // One cell lists its points in ascending order already.
        if (s.r0 == s.r1 && s.c0 == s.c1)
            return visit(s, [&](uint32_t i) { return f(static_cast<int>(i)); });
        found_.clear();
        visit(s, [&](uint32_t i) {
            found_.push_back(i);
            return true;
        });
        // Each cell lists its points in ascending order; several cells need a merge.
        if (found_.size() > 1) std::sort(found_.begin(), found_.end());
        for (uint32_t i : found_)
            if (!f(static_cast<int>(i))) return false;
        return true;
    }

    // The greatest number of a point in the rectangle; -1 when none lies there.
    int lastIn(int x0, int y0, int x1, int y1) const {
        int last = -1;
        visit(spanOf(x0, y0, x1, y1), [&](uint32_t i) {
            last = std::max(last, static_cast<int>(i));
            return true;
        });
        return last;
    }

    // Whether any point lies in the rectangle, whichever it is.
    bool anyIn(int x0, int y0, int x1, int y1) const {
        return !visit(spanOf(x0, y0, x1, y1), [](uint32_t) { return false; });
    }

  private:
    std::vector<int16_t> xs_, ys_;
    int minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;
    int cell_ = kCell, shift_ = std::countr_zero(unsigned{kCell}),
        cols_ = 0;                   // cell_ = 1 << shift_
    std::vector<uint32_t> start_;    // per cell, where its points begin in members_
    std::vector<uint32_t> members_;  // point numbers, cell by cell, ascending within a cell
    mutable std::vector<uint32_t> found_;

    size_t cellAt(int r, int c) const {
        return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
    }

    // A query's rectangle cut to the points' extent, and the cells it touches;
    // empty (no rows) when it misses them all.
    struct Span {
        int x0, y0, x1, y1;
        int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    };
    Span spanOf(int x0, int y0, int x1, int y1) const {
        Span s{std::max(x0, minX_), std::max(y0, minY_), std::min(x1, maxX_), std::min(y1, maxY_)};
        if (s.x0 > s.x1 || s.y0 > s.y1) return s;
        s.c0 = (s.x0 - minX_) >> shift_, s.c1 = (s.x1 - minX_) >> shift_;
        s.r0 = (s.y0 - minY_) >> shift_, s.r1 = (s.y1 - minY_) >> shift_;
        return s;
    }
    // Calls f(i) for every point in the span, cell by cell along each row
    // (ascending within a cell); f returns false to stop. Returns false when
    // stopped. The cells c0..c1 of a row lie side by side in members_.
    template <typename F>
    bool visit(const Span& s, F&& f) const {
        for (int r = s.r0; r <= s.r1; ++r) {
            const uint32_t end = start_[cellAt(r, s.c1) + 1];
            for (uint32_t k = start_[cellAt(r, s.c0)]; k < end; ++k) {
                const uint32_t i = members_[k];
                // One branch per point, not one per side: which points lie
                // inside follows no pattern.
                const int inside = int{xs_[i] >= s.x0} & int{xs_[i] <= s.x1} & int{ys_[i] >= s.y0} &
                                   int{ys_[i] <= s.y1};
                if (inside && !f(i)) return false;
            }
        }
        return true;
    }
};

// How often the creatures of one world changed their place or their name.
// The world hands it to every creature it takes in, and a creature counts
// each such change in it: a grid of that world still holds while the count
// stands.
class MoveCount {
  public:
    void moved() { ++n_; }
    uint64_t value() const { return n_; }

  private:
    uint64_t n_ = 0;
};

// The creatures' positions on a grid, for steps that look for creatures near
// a point instead of reading every creature's position; it answers in
// collection order (point i is creature i + 1).
//
// What a plug-in may rely on: during the creatures' network steps (senses)
// and during the objects' turn, publishedFor(nomlet) with the collection it
// was handed returns a grid of exactly those creatures at their present
// places, or nullptr; it is nullptr outside those phases, for any other
// collection, once the count changed, and once any creature of the world
// moved since the phase began. A plug-in must scan the collection when it
// gets nullptr, and must not keep the pointer past the call it got it in
// other than to compare it: the grid is the loop's own, rebuilt for every
// phase under a new serial.
class ZO_SHARED_EXPORT CreatureGrid {
  public:
    // For this collection; the positions are read when a sense first asks,
    // so steps that never look cost nothing.
    void build(const NomletCollection& nomlet);
    const NearGrid& grid() const { return grid_; }
    // Different for every build of every grid: the same serial, the same positions.
    uint64_t serial() const { return serial_; }
    // The name of point i's creature (creature i + 1), read with the first
    // name asked for in this build; empty for an empty entry. The reference
    // holds while the grid is the published one.
    const QString& name(int i) const {
        if (!namesRead_) readNames();
        return names_[static_cast<size_t>(i)];
    }

    // Where a creature keeps its name, so that nameAt can read it without a
    // copy; nullptr for a creature it does not know. The loop sets it for
    // the creatures it makes.
    using NameInPlace = const QString* (*)(const _NomClass&);
    void readNamesWith(NameInPlace where) { nameInPlace_ = where; }
    // As name(i), read where the creature keeps it when that is known: the
    // reference holds during the call the grid was found in.
    const QString& nameAt(int i) const {
        if (!refsRead_) readNameRefs();
        return *refs_[static_cast<size_t>(i)];
    }

    // The grid of the phase in progress, when it was built from this very
    // collection with its present count and nobody moved since; nullptr
    // otherwise (scan instead).
    static const CreatureGrid* publishedFor(const NomletCollection& nomlet);
    // The grid of the phase in progress, for whatever collection, while
    // nobody moved; nullptr when none.
    static const CreatureGrid* published();

    // One phase of the cycle: builds the grid for the collection and makes
    // it the one the lookups find, for as long as the scope lives and the
    // world's move count stands; the grid found before comes back when the
    // scope ends. Only the loop (and tests standing in for it) open one.
    class ZO_SHARED_EXPORT Scope {
      public:
        Scope(CreatureGrid& grid, const NomletCollection& nomlet, const MoveCount& moves);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        friend class CreatureGrid;
        // This scope's grid while it holds; nullptr after a move.
        CreatureGrid* holding() const { return moves_.value() == movesAtStart_ ? &grid_ : nullptr; }

        CreatureGrid& grid_;
        const MoveCount& moves_;
        uint64_t movesAtStart_;
        const Scope* outer_;
    };

  private:
    void readPositions();
    void readNames() const;

    NearGrid grid_;
    bool read_ = false;
    uint64_t serial_ = 0;
    const NomletCollection* of_ = nullptr;
    std::vector<int16_t> xs_, ys_;
    // After the members above, which plug-ins' inline code reads.
    mutable std::vector<QString> names_;
    mutable bool namesRead_ = false;
    // After the members above: a plug-in built before these knows nothing of them.
    void readNameRefs() const;
    NameInPlace nameInPlace_ = nullptr;
    mutable std::vector<const QString*> refs_;
    mutable std::vector<QString> copies_;  // the names of creatures kept nowhere known
    mutable bool refsRead_ = false;
};

}  // namespace zo
