#include "Radar.h"

#include <algorithm>
#include <iterator>

#include "plugins/senses/common/SameName.h"
#include "plugins/senses/common/SwitchWord.h"
#include "zo/NomClassInterface.h"

namespace talbrino_radar {

PositionTable& libraryTable() {
    static PositionTable table;
    return table;
}

void PositionTable::refresh(const NomletCollection& nomlet) {
    // More creatures than the table holds: it grows rather than leave any out.
    if (nomlet.Count() > size()) v_.resize(static_cast<size_t>(nomlet.Count()));
    // While no creature moves, the loop's grid holds the same positions.
    if (const zo::CreatureGrid* g = zo::CreatureGrid::publishedFor(nomlet)) {
        if (g == from_ && g->serial() == fromSerial_) return;  // copied already
        const zo::NearGrid& points = g->grid();
        for (int i = 0; i < points.size(); ++i)
            v_[static_cast<size_t>(i)] = {points.x(i), points.y(i)};
        from_ = g;
        fromSerial_ = g->serial();
        fromNomlet_ = &nomlet;
        gridCount_ = -1;
        return;
    }
    size_t k = 0;
    // An empty entry, which a faulty plug-in may leave, stands where the
    // loop's grid keeps it.
    for (const auto& c : nomlet) v_[k++] = c ? Position{c->Xpos(), c->Ypos()} : Position{0, 0};
    from_ = nullptr;
    fromNomlet_ = nullptr;
    gridCount_ = -1;
}

bool PositionTable::current(const NomletCollection& nomlet) const {
    // A grid is built for one collection under a serial of its own: the same
    // serial, the same collection and positions as when they were copied.
    // The grid of that serial was read then, so nothing is read here.
    return from_ && &nomlet == fromNomlet_ && zo::CreatureGrid::published() == from_ &&
           from_->serial() == fromSerial_ && from_->grid().size() == nomlet.Count() &&
           nomlet.Count() <= size();
}

const zo::NearGrid& PositionTable::grid(int count) const {
    // The entries 1..count are the loop's grid's points when copied from it
    // and it still holds.
    if (from_ && zo::CreatureGrid::published() == from_ && from_->serial() == fromSerial_ &&
        from_->grid().size() == count)
        return from_->grid();
    if (gridCount_ != count) {
        std::vector<int16_t> xs, ys;
        xs.reserve(static_cast<size_t>(count));
        ys.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            xs.push_back(v_[static_cast<size_t>(i)].x);
            ys.push_back(v_[static_cast<size_t>(i)].y);
        }
        grid_.build(xs, ys);
        gridCount_ = count;
    }
    return grid_;
}

bool PositionTable::anyOnLoopGrid(int x0, int y0, int x1, int y1) const {
    return from_->grid().anyIn(x0, y0, x1, y1);
}

void Radar::Esegui(int16_t sw, const NomletCollection& nomlet, const _NomClass& creature,
                   uint8_t& risultato) {
    PositionTable& table = libraryTable();
    // Only the first creature refreshes; a refresh that would change nothing
    // needs no comparison of names, nor does the first creature object itself.
    const bool current = table.current(nomlet);
    if (!nomlet.isEmpty() && !current && nomlet.Item(1) &&
        (nomlet.Item(1).get() == &creature ||
         zo::sense::sameName(nomlet.Item(1)->name(), creature.name())))
        table.refresh(nomlet);

    risultato = look(sw, nomlet, current, creature.Xpos(), creature.Ypos());
}

void Radar::EseguiCelle(const int16_t* sw, uint8_t* risultato, int count,
                        const NomletCollection& nomlet, const _NomClass& creature,
                        const QString& name, int x, int y) {
    PositionTable& table = libraryTable();
    // Whether the creature is the first, asked once: no call changes a name.
    int first = -1;
    // What each beam saw from here, while the table stays as it is: -1 not
    // yet looked.
    int seen[4] = {-1, -1, -1, -1};
    // Once current, the table stays so for the call: nothing here moves a
    // creature or publishes another grid.
    bool current = false;
    for (int i = 0; i < count; ++i) {
        if (!current) current = table.current(nomlet);
        if (!nomlet.isEmpty() && !current && nomlet.Item(1)) {
            if (first < 0)
                first = nomlet.Item(1).get() == &creature ||
                        zo::sense::sameName(nomlet.Item(1)->name(), name);
            if (first) {
                table.refresh(nomlet);
                std::fill(std::begin(seen), std::end(seen), -1);
            }
        }
        int& answer = seen[static_cast<int>(zo::sense::beamOf(sw[i]))];
        if (answer < 0) answer = look(sw[i], nomlet, current, x, y);
        risultato[i] = static_cast<uint8_t>(answer);
    }
}

uint8_t Radar::look(int16_t sw, const NomletCollection& nomlet, bool current, int X, int Y) {
    using zo::sense::Beam;
    const Beam q = zo::sense::beamOf(sw);
    PositionTable& table = libraryTable();
    const int n = nomlet.Count();
    // The window of each beam as a rectangle of positions beside the
    // creature (down, up, right, left); a table, not a switch: the beams
    // follow no pattern.
    static constexpr int kX0[4] = {-9, -9, -2, -21}, kX1[4] = {9, 9, 21, -4};
    static constexpr int kY0[4] = {-2, -21, -9, -9}, kY1[4] = {21, -4, 9, 9};
    const auto b = static_cast<size_t>(q);
    const int x0 = X + kX0[b], x1 = X + kX1[b], y0 = Y + kY0[b], y1 = Y + kY1[b];
    // Entries past the table read as (0, 0): the plain scan covers them.
    if (n <= table.size()) {
        // Still current: the entries 1..n are the loop's grid's points, as
        // grid(n) would find again.
        if (current) return table.seenOnLoopGrid(X, Y, static_cast<int>(q), x0, y0, x1, y1) ? 1 : 0;
        return table.grid(n).anyIn(x0, y0, x1, y1) ? 1 : 0;
    }
    for (int i = 1; i <= n; ++i) {
        const Position p = table.entry(i);
        if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) return 1;
    }
    return 0;
}

}  // namespace talbrino_radar
