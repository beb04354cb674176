// What keeping the lineage record costs a run without a window, as a share of
// a cycle, and how much it holds after a long run.
//
// The record works at two moments: every cycle it looks over the population
// once before the laws and once after each law (sync, nearly always a pass
// in step with the collection), and at every birth it copies the child's
// network. The bench runs the world, counts the births, times the look and
// the copy on their own (least of several rounds, processor time) and gives
//   share = (looks per cycle x look + births per cycle x copy) / cycle.
// At the end: the individuals kept, the words of their genomes, the peak
// resident size. Worlds are files, e.g. from
//   headless_bench --save-world largest.zos --world largest
// Usage: lineage_bench WORLD.zos [--cycles N] [--rounds R]
#include <time.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/core/LineageTree.h"
#include "app/headless/HeadlessMain.h"
#include "app/headless/HeadlessRun.h"
#include "app/headless/Progress.h"

using namespace zo::headless;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename F>
double leastPer(int rounds, int64_t n, F f) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const double t0 = cpuSeconds();
        for (int64_t i = 0; i < n; ++i) f();
        best = std::min(best, (cpuSeconds() - t0) / static_cast<double>(n));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lineage_bench WORLD.zos [--cycles N] [--rounds R]\n");
        return 2;
    }
    int64_t total = 2000;
    int rounds = 5;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--cycles") == 0) total = std::atoll(argv[i + 1]);
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    installToolkitMessages();
    QGuiApplication app(argc, argv);

    Options o;
    o.source = Options::Source::Open;
    o.path = QString::fromLocal8Bit(argv[1]);
    o.seed = 20261213;
    o.quiet = true;
    auto dialogs = std::make_shared<ConsoleDialogs>(false);
    zo::setDialogs(dialogs);
    HeadlessRun run(o, QStringLiteral(ZO_PROGRAM_DIR), dialogs);
    if (run.prepare() != kSuccess) return 3;
    zo::SimulationState& s = run.state;
    const int laws = s.LeggiCollection.Count();

    int64_t births = 0;
    double cycleSeconds = 0;
    int64_t done = 0;
    // In slices, so a long run reports as it goes.
    const int64_t slice = std::max<int64_t>(1, std::min<int64_t>(total, 10000));
    while (done < total) {
        s.lineage.setObserver(
            [&](const zo::LineageNode& n) { births += n.origin == zo::Origin::Born; });
        const double t0 = cpuSeconds();
        run.runCycles(std::min(slice, total - done));
        cycleSeconds += cpuSeconds() - t0;
        if (run.cyclesDone() == 0) break;
        done += run.cyclesDone();
        std::fprintf(stderr, "%lld cycles, %zu kept\n", static_cast<long long>(done),
                     s.lineage.nodes().size());
    }
    const double perCycle = cycleSeconds / static_cast<double>(std::max<int64_t>(1, done));

    NomletCollection& all = s.creatures.collection();
    const double look = leastPer(rounds, 20000, [&] { s.lineage.sync(all, zo::Origin::Born); });
    // A birth's work is a founder's: the network copied, hashed and filed.
    zo::Lineage scratch;
    const double copy =
        leastPer(rounds, 20, [&] { scratch.restart(all); }) / std::max(1, s.creatures.count());
    const double looks = 1.0 + laws;
    const double birthsPerCycle = static_cast<double>(births) / std::max<int64_t>(1, done);
    const double share = (looks * look + birthsPerCycle * copy) / perCycle;

    size_t words = 0;
    for (const auto& [id, n] : s.lineage.nodes()) words += n.genome.size();
    const zo::LineageTree tree = zo::buildTree(s.lineage);
    std::printf("%s: %d creatures, %d laws, %lld cycles\n", argv[1], s.creatures.count(), laws,
                static_cast<long long>(done));
    std::printf("  cycle               %10.1f us\n", 1e6 * perCycle);
    std::printf("  look (sync)         %10.2f us x %.0f a cycle\n", 1e6 * look, looks);
    std::printf("  birth (copy)        %10.2f us x %.3f a cycle (%lld births)\n", 1e6 * copy,
                birthsPerCycle, static_cast<long long>(births));
    std::printf("  recording share     %10.2f %%  (target under 3%%)\n", 100.0 * share);
    std::printf(
        "  kept                %10zu individuals, %zu genome words (%.1f MB), "
        "%d founder lines\n",
        s.lineage.nodes().size(), words, static_cast<double>(words) * 2 / 1048576.0, tree.lines);
    std::printf("  peak memory         %10.1f MB\n",
                static_cast<double>(Progress::peakMemoryKilobytes()) / 1024.0);
    zo::setDialogs(nullptr);
    return share < 0.03 ? 0 : 1;
}
