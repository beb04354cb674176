// Time taken by plug-in discovery over the program's own plug-in folders.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "app/core/SimulationState.h"
#include "app/host/PluginCatalogue.h"

static void DiscoverRealPlugins(benchmark::State& st) {
    int found = 0;
    for (auto _ : st) {
        zo::SimulationState state;
        zo::PluginCatalogue catalogue{QStringLiteral(ZO_PROGRAM_DIR)};
        catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili,
                           state.OggettiDisponibili);
        found = state.SensiDisponibili.Count() + state.LeggiDisponibili.Count() +
                state.OggettiDisponibili.Count();
        benchmark::DoNotOptimize(found);
    }
    st.counters["libraries"] = found;
}
// The first run loads the libraries; later runs find them loaded already.
BENCHMARK(DiscoverRealPlugins)
    ->Name("FirstDiscovery")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DiscoverRealPlugins)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
