// Cycles per second of runs without a window, in fast mode, with the real
// plug-in libraries of the program folder, beside the creatures' network
// steps alone on the same population in the same run:
//
//   default  60 creatures of 61 cells, the locomotion sense, three foods and
//            the crossover law;
//   largest  255 creatures of 900 cells, every sense, two of every object and
//            every law found.
//
// Each world is driven by the run driver of ZO2 --headless. The network steps
// are the loop's first pass alone, sense calls included; the same pass with
// no sense to call shows what the senses cost. Times are
// processor times, the least of several rounds, so other work on the machine
// disturbs them little. Peak memory is the process's peak resident size
// after the world ran. Usage: headless_bench [--rounds N] [--seconds S]
#include <time.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessMain.h"
#include "HeadlessRun.h"
#include "Progress.h"
#include "zo/Random.h"

using namespace zo::headless;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct WorldRecipe {
    const char* name;
    int creatures;
    int ncelle;     // last cell index
    double target;  // least cycle rate, as a share of the network-step rate
    // Plug-ins to insert: every library of its kind when empty.
    std::vector<QString> senses, objects, laws;
    int copiesOfEachObject;
};

// Builds the world in place of a file: the plug-ins from the catalogue, the
// objects spread over the arena, the population seeded afterwards by the run
// as for a universe.
class BuiltWorld : public WorldFiles {
  public:
    BuiltWorld(zo::SimulationState& s, zo::PluginCatalogue& c, const WorldRecipe& w)
        : s_(s), c_(c), w_(w) {}

    Outcome open(const QString&, Kind) override {
        s_.clearsub();
        for (const QString& lib : names(zo::PluginKind::Sense, w_.senses, s_.SensiDisponibili))
            if (auto p = c_.create(zo::PluginKind::Sense, lib).sense) s_.SensiCollection.Add(p);
        int k = 0;
        const auto objects = names(zo::PluginKind::Object, w_.objects, s_.OggettiDisponibili);
        const int total = static_cast<int>(objects.size()) * w_.copiesOfEachObject;
        for (const QString& lib : objects)
            for (int n = 0; n < w_.copiesOfEachObject; ++n, ++k)
                if (auto p = c_.create(zo::PluginKind::Object, lib).object) {
                    // Around an ellipse inside the arena.
                    const double a = 6.283185307179586 * k / std::max(1, total);
                    p->setMouseX(static_cast<int16_t>(s_.arena.width() / 2 +
                                                      s_.arena.width() / 3 * std::cos(a)));
                    p->setMouseY(static_cast<int16_t>(s_.arena.height() / 2 +
                                                      s_.arena.height() / 3 * std::sin(a)));
                    s_.OggettiCollection.Add(p);
                }
        for (const QString& lib : names(zo::PluginKind::Law, w_.laws, s_.LeggiDisponibili))
            if (auto p = c_.create(zo::PluginKind::Law, lib).law) s_.LeggiCollection.Add(p);
        return Outcome::Loaded;
    }
    bool save(const QString&) override { return true; }
    QString examplePath(int) const override { return QString(); }

  private:
    template <typename Collection>
    std::vector<QString> names(zo::PluginKind kind, const std::vector<QString>& wanted,
                               const Collection& available) const {
        if (!wanted.empty()) return wanted;
        std::vector<QString> all;
        for (int i = 1; i <= available.Count(); ++i) all.push_back(c_.libraryOf(kind, i));
        return all;
    }

    zo::SimulationState& s_;
    zo::PluginCatalogue& c_;
    const WorldRecipe& w_;
};

struct Figures {
    double cycleSeconds = 1e300;  // per cycle, least over rounds
    double stepSeconds = 1e300;   // per network-step pass, least over rounds
    double bareSeconds = 1e300;   // the same pass with no sense to call
    int64_t peakKb = 0;
    int senses = 0, objects = 0, laws = 0;
};

Figures measure(const WorldRecipe& w, int rounds, double secondsPerRound) {
    Options o;
    o.source = Options::Source::Universe;
    o.path = QStringLiteral("built");
    o.creatures = w.creatures;
    o.cells = w.ncelle;
    o.seed = 20261213;
    o.quiet = true;
    auto dialogs = std::make_shared<ConsoleDialogs>(false);
    zo::setDialogs(dialogs);
    HeadlessRun run(
        o, QStringLiteral(ZO_PROGRAM_DIR), dialogs,
        [&w](zo::SimulationState& s, zo::PluginCatalogue& c, const QString&) {
            return std::make_unique<BuiltWorld>(s, c, w);
        },
        [](const QString& s) { std::fputs(s.toLocal8Bit().constData(), stderr); });
    Figures f;
    if (run.prepare() != kSuccess) return f;
    zo::SimulationState& s = run.state;
    f.senses = s.SensiCollection.Count();
    f.objects = s.OggettiCollection.Count();
    f.laws = s.LeggiCollection.Count();

    // Batches of about secondsPerRound, sized on a first short batch.
    auto cycles = [&](int64_t n) {
        const double t0 = cpuSeconds();
        run.runCycles(n);
        return (cpuSeconds() - t0) / static_cast<double>(std::max<int64_t>(1, run.cyclesDone()));
    };
    // The loop's first pass alone: every creature's network step, its sense
    // cells calling their senses.
    SensiCollection none;
    auto steps = [&](int64_t n, SensiCollection& senses) {
        const double t0 = cpuSeconds();
        for (int64_t r = 0; r < n; ++r)
            for (int i = 1; i <= s.NomletCount; ++i) {
                try {
                    s.creature(i).Esegui(senses, s.NomletCollection, s.OggettiCollection);
                } catch (...) {
                }
            }
        return (cpuSeconds() - t0) / static_cast<double>(n);
    };
    const double firstCycle = cycles(20);
    const double firstStep = steps(20, s.SensiCollection);
    const double firstBare = steps(20, none);
    const auto perRound = [&](double t) {
        return std::max<int64_t>(10, static_cast<int64_t>(secondsPerRound / std::max(t, 1e-9)));
    };
    for (int r = 0; r < rounds; ++r) {
        f.cycleSeconds = std::min(f.cycleSeconds, cycles(perRound(firstCycle)));
        f.stepSeconds = std::min(f.stepSeconds, steps(perRound(firstStep), s.SensiCollection));
        f.bareSeconds = std::min(f.bareSeconds, steps(perRound(firstBare), none));
    }
    f.peakKb = Progress::peakMemoryKilobytes();
    zo::setDialogs(nullptr);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    double seconds = 1.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    installToolkitMessages();
    QGuiApplication app(argc, argv);

    const std::vector<WorldRecipe> worlds = {
        {"default",
         60,
         60,
         0.25,
         {QStringLiteral("Talbrino_Moto")},
         {QStringLiteral("Talbrino_Cibo")},
         {QStringLiteral("Talbrino_Incrocio")},
         3},
        {"largest", 255, 899, 0.5, {}, {}, {}, 2},
    };
    bool met = true;
    for (const WorldRecipe& w : worlds) {
        const Figures f = measure(w, rounds, seconds);
        const double cycleRate = 1.0 / f.cycleSeconds;
        const double stepRate = 1.0 / f.stepSeconds;
        const double ratio = cycleRate / stepRate;
        met = met && ratio >= w.target;
        std::printf("%s world: %d creatures x %d cells, %d senses, %d objects, %d laws\n", w.name,
                    w.creatures, w.ncelle + 1, f.senses, f.objects, f.laws);
        std::printf("  fast mode         %10.1f cycles/s\n", cycleRate);
        std::printf("  network steps only %9.1f passes/s\n", stepRate);
        std::printf("  (without senses    %9.1f passes/s: the senses take %.0f%% of a step)\n",
                    1.0 / f.bareSeconds, 100.0 * (1.0 - f.bareSeconds / f.stepSeconds));
        std::printf("  ratio             %10.3f  (target at least %.2f: %s)\n", ratio, w.target,
                    ratio >= w.target ? "met" : "MISSED");
        std::printf("  peak memory       %10.1f MB\n", static_cast<double>(f.peakKb) / 1024.0);
        std::fflush(stdout);
    }
    return met ? 0 : 1;
}
