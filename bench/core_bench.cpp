// Whole cycles of the simulation loop in fast mode (graphics off, no
// plug-ins) beside the creatures' network steps alone, on the same world.
// Prints the loop's own share of a cycle at the end; run with
// --benchmark_repetitions=5 on a busy machine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Population.h"
#include "app/core/SimulationLoop.h"
#include "zo/Random.h"

namespace {

struct World {
    zo::SimulationState s;
    zo::SimulationLoop loop{s, zo::SimulationLoop::Drive::Manual};

    World(int count, int ncelle, bool graphics) {
        zo::Random::instance().setSeed(7);
        s.arena.resize(476, 394);
        zo::population::seedPopulation(s, {count, ncelle});
        s.PauseTag.clear();
        loop.enter();
        s.setGraphics(graphics);
        loop.runCycles(20);  // states no longer all 0
        zo::Random::instance().clearSeed();
    }
};

void BM_Cycle(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    for (auto _ : state) w.loop.runCycles(1);
    state.SetItemsProcessed(state.iterations());
}

// The same pass over the creatures that opens every cycle, and nothing else.
void BM_NetworkSteps(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    zo::SimulationState& s = w.s;
    for (auto _ : state)
        for (int i = 1; i <= s.creatures.count(); ++i)
            s.creatures.at(i).Esegui(s.SensiCollection, s.creatures.collection(),
                                     s.OggettiCollection);
    state.SetItemsProcessed(state.iterations());
}

// For comparison: a cycle that clears and redraws the arena.
void BM_CycleWithGraphics(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    for (auto _ : state) w.loop.runCycles(1);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Cycle)->Args({60, 60})->Args({255, 899})->MinTime(1.0);
BENCHMARK(BM_NetworkSteps)->Args({60, 60})->Args({255, 899})->MinTime(1.0);
BENCHMARK(BM_CycleWithGraphics)->Args({60, 60})->Args({255, 899})->MinTime(1.0);

// Keeps the least processor time per iteration of each benchmark over its
// repetitions (--benchmark_repetitions=N): the figure least disturbed by
// other work on the machine.
class TimeReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            const double t = r.cpu_accumulated_time * 1e9 / static_cast<double>(r.iterations);
            auto [it, added] = ns.emplace(r.benchmark_name(), t);
            if (!added && t < it->second) it->second = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"60/60", "255/899"}) {
        auto cycle = reporter.ns.find(std::string("BM_Cycle/") + size + "/min_time:1.000");
        auto step = reporter.ns.find(std::string("BM_NetworkSteps/") + size + "/min_time:1.000");
        if (cycle == reporter.ns.end() || step == reporter.ns.end()) continue;
        std::printf(
            "%s (creatures/last cell): cycle %.1f us, network steps %.1f us, loop overhead "
            "%.1f%%\n",
            size, cycle->second / 1e3, step->second / 1e3,
            100.0 * (cycle->second - step->second) / cycle->second);
    }
    benchmark::Shutdown();
    return 0;
}
