#pragma once

#include <memory>
#include <vector>

#include "creature/NomClass.h"

namespace viewtest {

// One cell of a hand-made network: kind, table, the four inputs and the place.
struct Cell {
    int16_t tipo, tab, in1, in2, in3, in4, posto;
};

// A creature whose network is exactly these cells, every state 0.
inline std::shared_ptr<NomClass> makeNet(const std::vector<Cell>& cells) {
    auto c = std::make_shared<NomClass>();
    DnaArray dna(0, static_cast<int>(cells.size()) - 1);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const Cell& k = cells[static_cast<size_t>(i)];
        int16_t f[9] = {k.tipo, k.tab, 0, k.in1, k.in2, k.in3, k.in4, k.posto, 0};
        for (int j = 0; j < 9; ++j) dna(j, i) = f[j];
    }
    c->setNcelle(static_cast<int16_t>(cells.size() - 1));
    c->CreaClone(dna);
    return c;
}

}  // namespace viewtest
