// The network step against a bare loop over the same networks with the same
// rule, and mutation throughput. Prints the step's rate as a share of the
// bare loop's at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "creature/NomClass.h"
#include "zo/Random.h"

namespace {

// cells counts every cell of every creature, the last cell index plus one per creature: 60
// creatures of ncelle 60 give 3660 cell updates per pass.
struct Population {
    std::vector<std::shared_ptr<NomClass>> creatures;
    SensiCollection sensi;
    NomletCollection nomlet;
    OggettiCollection oggetti;
    long cells = 0;
};

Population makePopulation(int count, int ncelle) {
    // A fixed seed gives both benchmarks of a size the same networks. The seed is cleared after
    // warm-up.
    zo::Random::instance().setSeed(7);
    Population p;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_shared<NomClass>();
        c->setNcelle(static_cast<int16_t>(ncelle));
        c->CreaNuovo(p.sensi);
        p.nomlet.Add(c, QString::number(i));
        p.creatures.push_back(c);
        p.cells += ncelle + 1;
    }
    // Warm the networks up so the states are not all 0.
    for (int s = 0; s < 20; ++s)
        for (auto& c : p.creatures) c->Esegui(p.sensi, p.nomlet, p.oggetti);
    zo::Random::instance().clearSeed();
    return p;
}

// The same networks as flat arrays, stepped by the plainest loop.
struct BareNetwork {
    std::vector<int32_t> table;
    std::vector<int16_t> in;           // four per cell, already offset by one (ground = 0)
    std::vector<int16_t> state, next;  // index 0 is the ground cell
};

std::vector<BareNetwork> bareCopy(const Population& p) {
    std::vector<BareNetwork> out;
    for (const auto& c : p.creatures) {
        BareNetwork n;
        const int cells = c->Ncelle() + 1;
        // One extra slot at index 0 holds the ground cell. It stays 0, because bareStep copies
        // only from index 1 onward.
        n.state.assign(static_cast<size_t>(cells) + 1, 0);
        n.next.assign(static_cast<size_t>(cells) + 1, 0);
        for (int i = 0; i < cells; ++i) {
            const CellRecord& k = c->cell(i);
            n.table.push_back(k.Tabella);
            for (int16_t v : {k.Ingresso1, k.Ingresso2, k.Ingresso3, k.Ingresso4})
                n.in.push_back(static_cast<int16_t>(v + 1));
            n.state[static_cast<size_t>(i) + 1] = k.Stato;
        }
        out.push_back(std::move(n));
    }
    return out;
}

void bareStep(BareNetwork& n) {
    const size_t cells = n.table.size();
    const int16_t* s = n.state.data();
    for (size_t p = 0; p < cells; ++p) {
        const int16_t* in = &n.in[p * 4];
        // The four input states form the rule index plus one. For inputs in[0..3] with states
        // 1,0,1,1: 1+0+4+8+1 = 14, so the new state is bit 14 of the cell's table. Any index of 31
        // or more reads bit 31.
        unsigned idx = (8u * (uint8_t)s[in[3]] + 4u * (uint8_t)s[in[2]] + 2u * (uint8_t)s[in[1]] +
                        (uint8_t)s[in[0]] + 1u) &
                       255u;
        // New states go to next and are copied back only after every cell is computed, so each
        // cell reads its inputs' old states.
        n.next[p + 1] = static_cast<int16_t>((n.table[p] >> (idx < 31 ? idx : 31)) & 1);
    }
    std::copy(n.next.begin() + 1, n.next.end(), n.state.begin() + 1);
}

void BM_Esegui(benchmark::State& state) {
    Population p =
        makePopulation(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        for (auto& c : p.creatures) c->Esegui(p.sensi, p.nomlet, p.oggetti);
    // Items are cell updates, so both benchmarks report rates in the same unit.
    state.SetItemsProcessed(state.iterations() * p.cells);
}

void BM_BareLoop(benchmark::State& state) {
    Population p =
        makePopulation(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<BareNetwork> nets = bareCopy(p);
    for (auto _ : state) {
        for (auto& n : nets) bareStep(n);
        // Keeps the compiler from dropping the loop, whose results are never read otherwise.
        benchmark::DoNotOptimize(nets.front().state.data());
    }
    state.SetItemsProcessed(state.iterations() * p.cells);
}

void BM_Mutazioni(benchmark::State& state) {
    SensiCollection sensi;
    NomClass c;
    c.setNcelle(60);
    c.CreaNuovo(sensi);
    c.setMutaValue(2);
    for (auto _ : state) {
        c.Mutazioni(sensi);
        // Mutation can grow the network. When it passes 200 cells, a fresh 60-cell creature is
        // built with timing paused, so the rebuild is not counted.
        if (c.Ncelle() > 200) {  // keep the creature at the size being measured
            state.PauseTiming();
            c.setNcelle(60);
            c.CreaNuovo(sensi);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Esegui)->Args({60, 60})->Args({255, 899})->MinTime(1.0);
BENCHMARK(BM_BareLoop)->Args({60, 60})->Args({255, 899})->MinTime(1.0);
BENCHMARK(BM_Mutazioni)->MinTime(1.0);

class RateReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> rates;
    // Keeps items_per_second by run name; a later run of the same name replaces the earlier one.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("items_per_second");
            if (it != r.counters.end()) rates[r.benchmark_name()] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"60/60", "255/899"}) {
        // The names rebuild those registered above (arguments, then the min_time suffix); a size
        // missing from either benchmark, for example filtered out, prints nothing.
        auto step = reporter.rates.find(std::string("BM_Esegui/") + size + "/min_time:1.000");
        auto bare = reporter.rates.find(std::string("BM_BareLoop/") + size + "/min_time:1.000");
        if (step == reporter.rates.end() || bare == reporter.rates.end()) continue;
        std::printf(
            "network step %s (creatures/last cell): %.1f M cell updates/s, bare loop %.1f M/s: "
            "%.0f%%\n",
            size, step->second / 1e6, bare->second / 1e6, 100.0 * step->second / bare->second);
    }
    auto m = reporter.rates.find("BM_Mutazioni/min_time:1.000");
    if (m != reporter.rates.end())
        std::printf("Mutazioni (MutaValue 2, 61 cells): %.0f calls/s\n", m->second);
    benchmark::Shutdown();
    return 0;
}
