#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "creature/NomClass.h"
#include "tests/support/MutationSpy.h"
#include "zo/Random.h"

namespace lawkit {

// Fields 0..7 of cells 0..Ncelle, as the genome copies them (field 8, the
// state, left out).
inline std::vector<int16_t> genome(_NomClass& c) {
    DnaArray dna(-1, 2000);
    c.TakeDna(dna);
    std::vector<int16_t> cells;
    for (int m = 0; m <= c.Ncelle(); ++m)
        for (int l = 0; l < 8; ++l) cells.push_back(dna(l, m));
    return cells;
}

// A population for a law to select from, and the draws it will take.
struct LawWorld : ::testing::Test {
    LawWorld() { zo::Random::instance().clearQueuedDraws(); }
    ~LawWorld() override { zo::Random::instance().clearQueuedDraws(); }

    // A creature with a new network of ncelle cells in a 400 x 300 arena,
    // not yet in the population.
    std::shared_ptr<MutationSpy> spy(int energy, int ncelle) {
        auto c = std::make_shared<MutationSpy>();
        c->setArenaX_Ext(400);
        c->setArenaY_Ext(300);
        c->setNcelle(static_cast<int16_t>(ncelle));
        c->CreaNuovo(sensi);
        c->setEnergia(static_cast<int16_t>(energy));
        return c;
    }
    void queue(std::initializer_list<double> draws) { zo::Random::instance().queueDraws(draws); }

    NomletCollection nomlet;
    SensiCollection sensi;
};

}  // namespace lawkit
