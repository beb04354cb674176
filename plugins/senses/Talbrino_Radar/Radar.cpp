#include "Radar.h"

#include <cstdlib>

#include "SwitchWord.h"
#include "zo/NomClassInterface.h"

namespace talbrino_radar {

PositionTable& libraryTable() {
    static PositionTable table;
    return table;
}

void PositionTable::refresh(const NomletCollection& nomlet) {
    // More creatures than the table holds: it grows rather than leave any out.
    if (nomlet.Count() > size()) v_.resize(static_cast<size_t>(nomlet.Count()));
    size_t k = 0;
    for (const auto& c : nomlet) v_[k++] = {c->Xpos(), c->Ypos()};
}

void Radar::Esegui(int16_t sw, const NomletCollection& nomlet, const _NomClass& creature,
                   uint8_t& risultato) {
    using zo::sense::Beam;
    risultato = 0;
    const Beam q = zo::sense::beamOf(sw);
    PositionTable& table = libraryTable();
    if (!nomlet.isEmpty() && nomlet.Item(1)->name() == creature.name()) table.refresh(nomlet);

    const int X = creature.Xpos(), Y = creature.Ypos();
    const int n = nomlet.Count();
    for (int i = 1; i <= n; ++i) {
        const Position p = table.entry(i);
        const int dx = X - p.x, dy = Y - p.y;
        bool seen = false;
        switch (q) {
            case Beam::Down:
                seen = std::abs(dx) <= 9 && dy >= -21 && dy <= 2;
                break;
            case Beam::Up:
                seen = std::abs(dx) <= 9 && dy >= 4 && dy <= 21;
                break;
            case Beam::Right:
                seen = std::abs(dy) <= 9 && dx >= -21 && dx <= 2;
                break;
            case Beam::Left:
                seen = std::abs(dy) <= 9 && dx >= 4 && dx <= 21;
                break;
        }
        if (seen) {
            risultato = 1;
            return;
        }
    }
}

}  // namespace talbrino_radar
