#include "Vista.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "EstensioniOggetti.h"
#include "plugins/senses/common/SameName.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace talbrino_vista {

Settings& librarySettings() {
    static Settings settings;
    return settings;
}

Vista::Vista() : s_(librarySettings()), table_(kTableEntries) {
    s_ = Settings{};
}

Vista::Entry Vista::entry(int i) const {
    return i >= 1 && i <= tableSize() ? table_[static_cast<size_t>(i - 1)] : Entry{};
}

void Vista::Esegui(int16_t sw, const NomletCollection& nomlet, const OggettiCollection& oggetti,
                   const _NomClass& creature, uint8_t& risultato) {
    EseguiCelle(&sw, &risultato, 1, nomlet, oggetti, creature, creature.name(), creature.Xpos(),
                creature.Ypos());
}

void Vista::EseguiCelle(const int16_t* sw, uint8_t* risultato, int count,
                        const NomletCollection& nomlet, const OggettiCollection& oggetti,
                        const _NomClass& creature, const QString& name, int x, int y) {
    // The name is compared again only when the remembered one changes, and
    // the objects stand still meanwhile: one refresh holds for the cells
    // after it, and so does what each side shows from here (-2 not yet seen).
    int same = -1;
    bool fresh = false;
    int last[4] = {-2, -2, -2, -2};
    const int n = oggetti.Count();
    for (int i = 0; i < count; ++i) {
        if (countCall(nomlet)) same = -1;
        if (same < 0) same = zo::sense::sameName(name, remembered_);
        if (same && !fresh) {
            refresh(oggetti);
            fresh = true;
            std::fill(std::begin(last), std::end(last), -2);
        }
        if (offGrid(n)) {
            risultato[i] = scan(sw[i], n, creature);
            continue;
        }
        int& l = last[sw[i] & 3];
        if (l == -2) l = lastOnSide(sw[i] & 3, n, x, y);
        risultato[i] = answer(l, sw[i]);
    }
}

bool Vista::countCall(const NomletCollection& nomlet) {
    counter_ = zo::wrap16(counter_ + 1);
    if (counter_ < nomlet.Count()) return false;
    counter_ = 0;
    if (!nomlet.isEmpty() && nomlet.Item(1)) remembered_ = nomlet.Item(1)->name();
    return true;
}

void Vista::refresh(const OggettiCollection& oggetti) {
    // More objects than the table holds: it grows rather than leave any out.
    const int n = oggetti.Count();
    if (n > tableSize()) table_.resize(static_cast<size_t>(n));
    xs_.clear();
    ys_.clear();
    int i = 0;
    for (const auto& o : oggetti) {
        // An empty entry, which a faulty plug-in may leave, is nothing at (0, 0).
        const Entry e = o ? Entry{o->MouseX(), o->MouseY(), o->ID()} : Entry{};
        table_[static_cast<size_t>(i++)] = e;
        xs_.push_back(e.x);
        ys_.push_back(e.y);
    }
    // Few objects, seen from afar: cells about the field of view.
    grid_.build(xs_, ys_, kObjectCell);
    seen_.forget();
    spot_.known = false;
}

int Vista::lastOnSide(int side, int n, int X, int Y) {
    // The field of view on the side as a rectangle; the last object in it
    // in table order decides, as in the scan.
    int x0 = X - s_.fovX, x1 = X + s_.fovX, y0 = Y - s_.fovY, y1 = Y + s_.fovY;
    switch (side) {
        case 0:
            x1 = std::min(x1, X);
            break;
        case 1:
            x0 = std::max(x0, X);
            break;
        case 2:
            y1 = std::min(y1, Y);
            break;
        default:
            y0 = std::max(y0, Y);
            break;
    }
    const int last = lastInView(X, Y, side, x0, y0, x1, y1);
    // Objects past the table read as fresh entries, all alike: the last one
    // decides as well as all of them, and shows nothing.
    if (n > tableSize() && x0 <= 0 && 0 <= x1 && y0 <= 0 && 0 <= y1) return -1;
    return last;
}

int Vista::lastInView(int x, int y, int side, int x0, int y0, int x1, int y1) {
    if (grid_.size() > kFewObjects)
        return seen_.get({x, y, s_.fovX, s_.fovY}, side,
                         [&](int& last) { last = grid_.lastIn(x0, y0, x1, y1); });
    const std::tuple<int, int, int, int> key{x, y, s_.fovX, s_.fovY};
    if (!spot_.known || spot_.key != key) {
        // The sides' rectangles are the field of view cut at the spot.
        const int fx = s_.fovX, fy = s_.fovY, n = grid_.size();
        // One branch per object, on whether it is in view at all (most are
        // not); the sides it counts for are picked without one.
        int left = -1, right = -1, up = -1, down = -1;
        for (int i = 0; i < n; ++i) {
            const int ox = xs_[static_cast<size_t>(i)], oy = ys_[static_cast<size_t>(i)];
            const int in =
                int{ox >= x - fx} & int{ox <= x + fx} & int{oy >= y - fy} & int{oy <= y + fy};
            if (!in) continue;
            // All ones where the object counts for that side.
            const int l = -int{ox <= x}, r = -int{ox >= x};
            const int u = -int{oy <= y}, d = -int{oy >= y};
            left = (i & l) | (left & ~l);
            right = (i & r) | (right & ~r);
            up = (i & u) | (up & ~u);
            down = (i & d) | (down & ~d);
        }
        spot_.last[0] = left, spot_.last[1] = right, spot_.last[2] = up, spot_.last[3] = down;
        spot_.key = key;
        spot_.known = true;
    }
    return spot_.last[side];
}

uint8_t Vista::scan(int16_t sw, int n, const _NomClass& creature) const {
    // As first written, in floating point: the call reads it by bitOf.
    const int k = static_cast<int>(std::floor(std::floor(sw / 4.0) / 1024.0)) + 8;
    const int q = sw & 3;
    const int X = creature.Xpos(), Y = creature.Ypos();
    const int fovX = s_.fovX, fovY = s_.fovY;
    uint8_t seen = 0;
    auto look = [&](const Entry& e) {
        if (std::abs(X - e.x) > fovX || std::abs(Y - e.y) > fovY) return;
        const bool inDirection = q == 0   ? e.x <= X
                                 : q == 1 ? e.x >= X
                                 : q == 2 ? e.y <= Y
                                          : e.y >= Y;
        if (!inDirection) return;
        seen = static_cast<uint8_t>((e.kind >> k) & 1);
    };
    const int known = std::min(n, tableSize());
    for (int i = 0; i < known; ++i) look(table_[static_cast<size_t>(i)]);
    // Objects past the table read as fresh entries, all alike: the last one
    // decides as well as all of them.
    if (n > known) look(Entry{});
    return seen;
}

void Vista::Gsave(StateArray& out) const {
    out[1] = nome;
    out[2] = s_.fovX;
    out[3] = s_.fovY;
}

void Vista::Gload(const StateArray& in) {
    nome = in[1].toText();
    s_.fovX = in[2].toInt16();
    s_.fovY = in[3].toInt16();
}

}  // namespace talbrino_vista
