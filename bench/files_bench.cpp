// Saving and opening a large simulation (255 creatures of 900 cells, about
// two million lines) beside a plain line-by-line read of the same file, and
// opening ever more creatures (4,096 to 32,767 of ten cells) to show how the
// open grows with the population. Prints the open's time as a multiple of
// the plain read's at the end.
//
// Each open frees the world before and builds a new one. With its defaults,
// glibc keeps the freed memory for the smaller populations but hands the
// largest back to the system, so that one alone would pay for fresh pages
// at every open; the allocator is told to keep what it frees, so that every
// size is measured the same way (pass --cold to let it hand memory back
// after every open instead: every size then pays for fresh pages).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "app/core/Population.h"
#include "app/persistence/FileReading.h"
#include "app/persistence/WorldFile.h"
#include "creature/NomClass.h"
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

// A plain read of the file line by line: the yardstick for opening it.
qint64 plainLineCount(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    char line[256];
    qint64 n = 0;
    while (file.readLine(line, sizeof line) > 0) ++n;
    return n;
}

void BM_PlainReadLines(benchmark::State& st) {
    Fixture& f = fixture();
    for (auto _ : st) {
        benchmark::DoNotOptimize(plainLineCount(f.path));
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
        auto result = zo::WorldLoader(world, f.catalogue, frame)
                          .read(file.readAll(), zo::WorldFileKind::Simulation);
        if (result.status != zo::ReadResult::Status::Complete || world.creatures.count() != 255)
            st.SkipWithError("the file did not read whole");
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->MinTime(2.0);

constexpr int kPopulations[] = {4096, 8192, 16384, 32767};

// A simulation of `count` creatures of ten cells; only its file is kept.
struct PopulationFile {
    QString path;
    qint64 lines = 0;
    explicit PopulationFile(const QTemporaryDir& dir, int count) {
        zo::SimulationState state;
        zo::HeadlessArenaFrame frame{state};
        frame.setOuterSize(7140, 6170);
        zo::population::seedPopulation(state, {count, 9});
        path = dir.filePath(QStringLiteral("popolo%1.zos").arg(count));
        const QByteArray bytes = zo::writeWorld(state, frame, zo::WorldFileKind::Simulation);
        lines = bytes.count('\n');
        zo::saveWhole(path, bytes);
    }
};

PopulationFile& populationFile(int count) {
    static std::map<int, std::unique_ptr<PopulationFile>> files;
    auto& f = files[count];
    if (!f) f = std::make_unique<PopulationFile>(fixture().dir, count);
    return *f;
}

void BM_OpenPopulation(benchmark::State& st) {
    const int count = static_cast<int>(st.range(0));
    PopulationFile& f = populationFile(count);
    zo::SimulationState world;
    zo::HeadlessArenaFrame frame{world};
    for (auto _ : st) {
        world.clearsub();
        const auto bytes = zo::FileReading::readWhole(f.path);
        auto result = zo::WorldLoader(world, fixture().catalogue, frame)
                          .read(bytes.value_or(QByteArray()), zo::WorldFileKind::Simulation);
        if (result.status != zo::ReadResult::Status::Complete || world.creatures.count() != count)
            st.SkipWithError("the file did not read whole");
    }
    st.counters["lines"] = static_cast<double>(f.lines);
}

void BM_PlainReadPopulation(benchmark::State& st) {
    PopulationFile& f = populationFile(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        benchmark::DoNotOptimize(plainLineCount(f.path));
    }
}

void populationArgs(benchmark::internal::Benchmark* b) {
    for (int count : kPopulations) b->Arg(count);
}
BENCHMARK(BM_PlainReadPopulation)
    ->Apply(populationArgs)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_OpenPopulation)->Apply(populationArgs)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
    bool cold = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--cold") == 0) {
            cold = true;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    if (cold) {
        mallopt(M_TRIM_THRESHOLD, 0);
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    } else {
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_MAX, 0);
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("allocator: %s\n",
                cold ? "hands freed memory back (--cold)" : "keeps freed memory");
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
    std::printf("creatures  lines      open ms  plain ms  open/plain  open/open of half\n");
    double before = 0;
    for (int count : kPopulations) {
        auto at = [&](const char* name) {
            auto it = reporter.times.find(std::string(name) + "/" + std::to_string(count) +
                                          "/min_time:1.000");
            return it == reporter.times.end() ? 0.0 : it->second.first;
        };
        const double o = at("BM_OpenPopulation"), p = at("BM_PlainReadPopulation");
        if (o <= 0) continue;
        std::printf("%9d  %9lld  %7.1f  %8.1f  %9.2fx", count,
                    static_cast<long long>(populationFile(count).lines), o, p, p > 0 ? o / p : 0);
        if (before > 0) std::printf("  %9.2fx", o / before);
        std::printf("\n");
        before = o;
    }
    benchmark::Shutdown();
    return 0;
}
