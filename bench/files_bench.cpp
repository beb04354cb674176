// Saving and opening a large simulation (255 creatures of 900 cells, about
// two million lines) beside a plain line-by-line read of the same file.
// Prints the open's time as a multiple of the plain read's at the end.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "NomClass.h"
#include "Population.h"
#include "WorldFile.h"
#include "zo/Random.h"

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path;
    zo::SimulationState state;
    zo::HeadlessArenaFrame frame{state};
    zo::PluginCatalogue catalogue{dir.path()};  // no plug-ins: the records are creatures
    qint64 lines = 0;

    Fixture() {
        zo::Random::instance().setSeed(11);
        frame.setOuterSize(7140, 6170);
        zo::population::seedPopulation(state, {255, 899});
        path = dir.filePath(QStringLiteral("grande.zos"));
        const QByteArray bytes = zo::writeWorld(state, frame, zo::WorldFileKind::Simulation);
        lines = bytes.count('\n');
        zo::saveWhole(path, bytes);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Save(benchmark::State& st) {
    Fixture& f = fixture();
    const QString out = f.dir.filePath(QStringLiteral("salvata.zos"));
    for (auto _ : st) {
        bool ok =
            zo::saveWhole(out, zo::writeWorld(f.state, f.frame, zo::WorldFileKind::Simulation));
        benchmark::DoNotOptimize(ok);
    }
    st.counters["lines"] = static_cast<double>(f.lines);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainReadLines(benchmark::State& st) {
    Fixture& f = fixture();
    for (auto _ : st) {
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        char line[256];
        qint64 n = 0;
        while (file.readLine(line, sizeof line) > 0) ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainReadLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The cheapest way through the lines: the whole file at once, split in place.
void BM_PlainReadAllLines(benchmark::State& st) {
    Fixture& f = fixture();
    for (auto _ : st) {
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const char* p = bytes.constData();
        const char* end = p + bytes.size();
        qint64 n = 0;
        while (p < end) {
            const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
            p = nl ? static_cast<const char*>(nl) + 1 : end;
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainReadAllLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Open(benchmark::State& st) {
    Fixture& f = fixture();
    zo::SimulationState world;
    zo::HeadlessArenaFrame frame{world};
    for (auto _ : st) {
        world.clearsub();
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        zo::WorldReader reader(world, f.catalogue, frame, zo::WorldFileKind::Simulation);
        auto result = reader.read(file.readAll());
        if (result.status != zo::ReadResult::Status::Complete || world.NomletCount != 255)
            st.SkipWithError("the file did not read whole");
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Times per iteration in milliseconds: wall clock and processor.
class TimeReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, std::pair<double, double>> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            times[r.benchmark_name()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto time = [&](const char* name) {
        auto it = reporter.times.find(std::string(name) + "/min_time:2.000");
        return it == reporter.times.end() ? std::pair<double, double>{0, 0} : it->second;
    };
    const auto open = time("BM_Open"), lines = time("BM_PlainReadLines"),
               all = time("BM_PlainReadAllLines"), save = time("BM_Save");
    std::printf("file of %lld lines (wall / processor time)\n",
                static_cast<long long>(fixture().lines));
    std::printf("open, reading and building the world: %.1f / %.1f ms\n", open.first, open.second);
    if (lines.first > 0)
        std::printf("  line by line plain read: %.1f / %.1f ms: open takes %.2fx / %.2fx\n",
                    lines.first, lines.second, open.first / lines.first,
                    open.second / lines.second);
    if (all.first > 0)
        std::printf("  whole-file plain read:   %.1f / %.1f ms: open takes %.2fx / %.2fx\n",
                    all.first, all.second, open.first / all.first, open.second / all.second);
    std::printf("save: %.1f / %.1f ms\n", save.first, save.second);
    benchmark::Shutdown();
    return 0;
}
