#pragma once

#include <QString>
#include <cstdint>
#include <tuple>
#include <vector>

#include "plugins/senses/common/BeamMemo.h"
#include "zo/NearGrid.h"
#include "zo/Types.h"

class _NomClass;

namespace talbrino_radar {

inline const QString kDllName = QStringLiteral("Talbrino_Radar");
inline const QString kName = QStringLiteral("Talbrino Creature Detect 1.0");

struct Position {
    int16_t x = 0;
    int16_t y = 0;
};

// The creatures' positions, shared by every detector of the library. It
// starts with 3000 entries at (0, 0) and grows to hold every creature.
class PositionTable {
  public:
    static constexpr int kEntries = 3000;

    PositionTable() : v_(kEntries) {}
    // Entry i from 1; an entry past the table is at (0, 0), as a fresh one.
    Position entry(int i) const {
        return i >= 1 && i <= size() ? v_[static_cast<size_t>(i - 1)] : Position{};
    }
    int size() const { return static_cast<int>(v_.size()); }
    void refresh(const NomletCollection& nomlet);
    // Whether refresh(nomlet) would change nothing: the entries were copied
    // from the loop's grid of this collection, and it still holds.
    bool current(const NomletCollection& nomlet) const;
    void reset() {
        v_.assign(kEntries, Position{});
        gridCount_ = -1;
        from_ = nullptr;
        fromNomlet_ = nullptr;
        seen_.forget();
    }
    // Entries 1..count on a grid (count at most size()): the loop's grid
    // when the table was last refreshed from it, else one of its own.
    const zo::NearGrid& grid(int count) const;
    // Whether the loop's grid the entries were copied from has a point in
    // the window of this beam (0..3) from (x, y); only while current().
    bool seenOnLoopGrid(int x, int y, int beam, int x0, int y0, int x1, int y1) {
        // One serial, one set of points: the same window from the same spot
        // finds the same answer.
        return seen_.get({fromSerial_, x, y}, beam,
                         [&](bool& seen) { seen = anyOnLoopGrid(x0, y0, x1, y1); });
    }

  private:
    bool anyOnLoopGrid(int x0, int y0, int x1, int y1) const;

    std::vector<Position> v_;
    mutable zo::NearGrid grid_;
    mutable int gridCount_ = -1;  // entries on the grid; -1 after a change
    // The loop's grid the entries were last copied from, and its serial
    // then, and the collection it was asked for; none after a refresh from
    // the creatures themselves.
    const zo::CreatureGrid* from_ = nullptr;
    uint64_t fromSerial_ = 0;
    const NomletCollection* fromNomlet_ = nullptr;
    // The answers of one grid (by serial) from one spot, by beam.
    zo::sense::BeamMemo<std::tuple<uint64_t, int, int>, bool> seen_;
};
PositionTable& libraryTable();

// The creature detector: is there a creature in a short window on the cell's
// side? The table is refreshed by the calls of the first creature only.
class Radar {
  public:
    static void Esegui(int16_t sw, const NomletCollection& nomlet, const _NomClass& creature,
                       uint8_t& risultato);
    // One creature's cells in cell order, as Esegui for each in turn; the
    // creature's name and position are the ones given.
    static void EseguiCelle(const int16_t* sw, uint8_t* risultato, int count,
                            const NomletCollection& nomlet, const _NomClass& creature,
                            const QString& name, int x, int y);

  private:
    // What a cell sees from (X, Y), the table refreshed as the call needs.
    static uint8_t look(int16_t sw, const NomletCollection& nomlet, bool current, int X, int Y);
};

}  // namespace talbrino_radar
