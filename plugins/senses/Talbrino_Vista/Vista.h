#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "plugins/senses/common/BeamMemo.h"
#include "zo/NearGrid.h"
#include "zo/Types.h"

class _NomClass;

namespace talbrino_vista {

inline const QString kDllName = QStringLiteral("Talbrino_Vista");
inline const QString kDefaultName = QStringLiteral("Talbrino Visiva-Input 1.0");
inline const QString kDialogCaption = QStringLiteral("Talbrino Percezzione Visiva 1.0");

// The fields of view of the library: every instance and the one dialog share them.
struct Settings {
    int16_t fovX = 30;  // largest horizontal distance at which an object is seen
    int16_t fovY = 30;  // largest vertical distance
};
Settings& librarySettings();

// Visual perception: a cell looks in one of four directions within the field
// of view and reports one bit of the kind code of the object it sees there.
class Vista {
  public:
    // Entries the object table starts with; it grows to hold every object.
    static constexpr int kTableEntries = 1000;
    // The least side of a cell of the objects' grid.
    static constexpr int kObjectCell = 32;

    struct Entry {
        int16_t x = 0;
        int16_t y = 0;
        int32_t kind = 0;
    };

    // Sets the library's fields of view to 30, for every instance.
    Vista();

    QString nome = kDefaultName;

    // Always sets risultato: the chosen bit of the last object in view in the
    // cell's direction, 0 when there is none. The object table is refreshed
    // only by the calls of one creature per round of calls.
    void Esegui(int16_t sw, const NomletCollection& nomlet, const OggettiCollection& oggetti,
                const _NomClass& creature, uint8_t& risultato);
    // One creature's cells in cell order, as Esegui for each in turn; its
    // name and position are the ones given.
    void EseguiCelle(const int16_t* sw, uint8_t* risultato, int count,
                     const NomletCollection& nomlet, const OggettiCollection& oggetti,
                     const _NomClass& creature, const QString& name, int x, int y);

    // 1 display name, 2 field of view X, 3 field of view Y (the library's).
    void Gsave(StateArray& out) const;
    void Gload(const StateArray& in);

    int16_t callCounter() const { return counter_; }
    const QString& rememberedName() const { return remembered_; }
    // Entry i from 1; an entry past the table is all 0, as a fresh one.
    Entry entry(int i) const;
    int tableSize() const { return static_cast<int>(table_.size()); }

    // What a call of this creature with this word sees now, by a plain scan
    // of the first n entries of the table; the call finds it through a grid.
    uint8_t scan(int16_t sw, int n, const _NomClass& creature) const;
    // The bit of the kind code a word reads: floor(floor(sw / 4) / 1024) + 8.
    static int bitOf(int16_t sw) { return (sw >> 12) + 8; }

  private:
    // Counts a call; true when the round ended and the name was remembered anew.
    bool countCall(const NomletCollection& nomlet);
    // The objects read again.
    void refresh(const OggettiCollection& oggetti);
    // Whether objects were added since the refresh (n now): those are not on
    // the grid, and the calls scan instead.
    bool offGrid(int n) const { return std::min(n, tableSize()) != grid_.size(); }
    // The entry that decides what a side shows from (X, Y) with the table on
    // the grid; -1 when it shows nothing.
    int lastOnSide(int side, int n, int X, int Y);
    // What a word reads of that entry.
    uint8_t answer(int last, int16_t sw) const {
        return last < 0 ? 0
                        : static_cast<uint8_t>(
                              (table_[static_cast<size_t>(last)].kind >> bitOf(sw)) & 1);
    }

    // The last object in the rectangle, -1 when none: side 0..3 of the field
    // of view from (x, y).
    int lastInView(int x, int y, int side, int x0, int y0, int x1, int y1);

    Settings& s_;
    int16_t counter_ = 0;
    QString remembered_;
    std::vector<Entry> table_;
    // The entries written by the last refresh, on a grid, and their places
    // kept from one refresh to the next.
    zo::NearGrid grid_;
    std::vector<int16_t> xs_, ys_;
    // What the grid answered from one spot with one field of view, by side.
    // A refresh forgets it.
    zo::sense::BeamMemo<std::tuple<int, int, int, int>, int> seen_;
    // With few objects, the last one on every side from one spot, found in
    // one pass over them when a creature first looks from there.
    static constexpr int kFewObjects = 64;
    struct Spot {
        std::tuple<int, int, int, int> key;
        bool known = false;
        int last[4];
    } spot_;
};

}  // namespace talbrino_vista
