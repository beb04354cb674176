// Cycles per second of runs without a window, in fast mode, with the real
// plug-in libraries of the program folder, beside a reference loop that
// evaluates the same networks plainly in the same run:
//
//   default  60 creatures of 61 cells, the locomotion sense, three foods and
//            the crossover law;
//   largest  255 creatures of 900 cells, every sense, two of every object and
//            every law found;
//   crowded  255 creatures of 61 cells, every plug-in: the senses' scans
//            weigh most here;
//   scaling  the crowded world with 32, 64, 128 and 255 creatures.
//
// Each world is driven by the run driver of ZO2 --headless. The network steps
// are the loop's first pass alone, sense calls included; the same pass with
// no sense to call shows the senses' share of a step. The reference loop
// (written here, no senses, no program machinery) is the yardstick of the
// ratio. Times are processor times, the least of several rounds, so other
// work on the machine disturbs them little. Peak memory is the process's
// peak resident size after the world ran.
// Usage: headless_bench [--rounds N] [--seconds S] [--only default|largest|crowded|scaling]
//                       [--cell-by-cell] [--plain-steps]
// --cell-by-cell shows the senses to the steps through their contract
// alone, as plug-ins without the fast interface: each sense cell one call.
// --plain-steps steps the logic cells one by one, as on a processor without
// the byte shuffles that step a small network's cells all at once.
//
// headless_bench --save-world FILE.zos [--creatures N] [--cells M] writes a
// world with every plug-in, its population seeded, for runs of the program;
// with --world default|largest|crowded it writes that world instead.
#include <time.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/HeadlessMain.h"
#include "app/headless/HeadlessRun.h"
#include "app/headless/Progress.h"
#include "creature/NomClass.h"
#include "creature/SenseRoster.h"
#include "creature/WideStep.h"
#include "tests/support/PluginWorld.h"
#include "zo/NearGrid.h"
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
    int ncelle;              // last cell index
    double referenceTarget;  // least cycle rate, as a share of the reference loop's; 0 none
    double sensesTarget;     // largest share of a network step the senses may take
    // Plug-ins to insert: every library of its kind when empty.
    std::vector<QString> senses, objects, laws;
    int copiesOfEachObject;
};

// Builds the world in place of a file: the plug-ins from the catalogue, the
// objects spread over the arena, the population seeded afterwards by the run
// as for a universe.
bool cellByCell = false;

class BuiltWorld : public WorldFiles {
  public:
    BuiltWorld(zo::SimulationState& s, zo::PluginCatalogue& c, const WorldRecipe& w)
        : s_(s), c_(c), w_(w), files_(programFiles(s, c, QStringLiteral(ZO_PROGRAM_DIR))) {}

    Outcome open(const QString&, Kind) override {
        s_.clearsub();
        for (const QString& lib : names(zo::PluginKind::Sense, w_.senses, s_.SensiDisponibili))
            if (auto p = c_.create(zo::PluginKind::Sense, lib).sense)
                s_.SensiCollection.Add(cellByCell ? std::make_shared<worldkit::ContractOnlySense>(p)
                                                  : p);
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
    bool save(const QString& path) override { return files_->save(path); }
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
    std::unique_ptr<WorldFiles> files_;
};

// Writes a world of the recipe, its population seeded, as a simulation file.
int saveWorld(const WorldRecipe& w, const QString& path) {
    Options o;
    o.source = Options::Source::Universe;
    o.path = QStringLiteral("built");
    o.creatures = w.creatures;
    o.cells = w.ncelle;
    o.seed = 20261213;
    o.quiet = true;
    o.save = path;
    auto dialogs = std::make_shared<ConsoleDialogs>(false);
    zo::setDialogs(dialogs);
    HeadlessRun run(
        o, QStringLiteral(ZO_PROGRAM_DIR), dialogs,
        [&w](zo::SimulationState& s, zo::PluginCatalogue& c, const QString&) {
            return std::make_unique<BuiltWorld>(s, c, w);
        },
        [](const QString& s) { std::fputs(s.toLocal8Bit().constData(), stderr); });
    int status = run.prepare();
    if (status == kSuccess) status = run.save();
    zo::setDialogs(nullptr);
    return status;
}

// The yardstick: the same networks evaluated by a plain loop written here,
// without senses, collections or any of the program's machinery. A sense
// cell takes the exclusive-or of its inputs, as with no sense to call. The
// genomes are read once: inputs outside the network read the ground cell.
class ReferenceLoop {
  public:
    explicit ReferenceLoop(const NomletCollection& nomlet) {
        for (const auto& c : nomlet) {
            Net net;
            const int last = std::min<int>(c->Ncelle(), 2000);
            if (last >= 0) {
                DnaArray dna(0, last);
                c->TakeDna(dna);
                for (int k = 0; k <= last; ++k) {
                    const int16_t* f = dna.cell(k);
                    Cell cell{f[1], f[0] >= 10, {}};
                    for (int j = 0; j < 4; ++j) {
                        const int from = f[3 + j];
                        cell.in[j] =
                            from >= 0 && from <= last ? static_cast<uint16_t>(from + 1) : 0;
                    }
                    net.cells.push_back(cell);
                }
            }
            net.state.assign(net.cells.size() + 1, 0);
            net.next.assign(net.cells.size(), 0);
            nets_.push_back(std::move(net));
        }
    }

    void pass() {
        for (Net& n : nets_) {
            const int16_t* st = n.state.data();
            int16_t* next = n.next.data();
            const size_t cells = n.cells.size();
            for (size_t p = 0; p < cells; ++p) {
                const Cell& c = n.cells[p];
                const unsigned a = static_cast<uint8_t>(st[c.in[0]]);
                const unsigned b = static_cast<uint8_t>(st[c.in[1]]);
                const unsigned d = static_cast<uint8_t>(st[c.in[2]]);
                const unsigned e = static_cast<uint8_t>(st[c.in[3]]);
                if (c.sense) {
                    next[p] = static_cast<int16_t>(a ^ b ^ d ^ e);
                } else {
                    const unsigned idx = (8 * e + 4 * d + 2 * b + a + 1) & 255u;
                    next[p] = static_cast<int16_t>((int32_t{c.table} >> std::min(idx, 31u)) & 1);
                }
            }
            std::copy(n.next.begin(), n.next.end(), n.state.begin() + 1);
        }
    }

  private:
    struct Cell {
        int16_t table;
        bool sense;
        uint16_t in[4];  // cell + 1; 0 is the ground cell
    };
    struct Net {
        std::vector<Cell> cells;
        std::vector<int16_t> state;  // index cell + 1; 0 is the ground cell
        std::vector<int16_t> next;
    };
    std::vector<Net> nets_;
};

struct Figures {
    double cycleSeconds = 1e300;      // per cycle, least over rounds
    double stepSeconds = 1e300;       // per network-step pass, least over rounds
    double bareSeconds = 1e300;       // the same pass with no sense to call
    double referenceSeconds = 1e300;  // per pass of the reference loop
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
        zo::CreatureGrid grid;
        grid.readNamesWith(&NomClass::nameInPlace);
        for (int64_t r = 0; r < n; ++r) {
            // As the loop does for its steps.
            const zo::CreatureGrid::Scope positions(grid, s.creatures.collection(),
                                                    s.creatures.moves());
            const SenseRoster roster(senses);
            for (int i = 1; i <= s.creatures.count(); ++i) {
                try {
                    _NomClass& c = s.creatures.at(i);
                    if (NomClass* own = NomClass::exactly(c))
                        own->Esegui(roster, s.creatures.collection(), s.OggettiCollection);
                    else
                        c.Esegui(senses, s.creatures.collection(), s.OggettiCollection);
                } catch (...) {
                }
            }
        }
        return (cpuSeconds() - t0) / static_cast<double>(n);
    };
    ReferenceLoop reference(s.creatures.collection());
    auto plain = [&](int64_t n) {
        const double t0 = cpuSeconds();
        for (int64_t r = 0; r < n; ++r) reference.pass();
        return (cpuSeconds() - t0) / static_cast<double>(n);
    };
    const double firstCycle = cycles(20);
    const double firstStep = steps(20, s.SensiCollection);
    const double firstBare = steps(20, none);
    const double firstPlain = plain(20);
    const auto perRound = [&](double t) {
        return std::max<int64_t>(10, static_cast<int64_t>(secondsPerRound / std::max(t, 1e-9)));
    };
    for (int r = 0; r < rounds; ++r) {
        f.cycleSeconds = std::min(f.cycleSeconds, cycles(perRound(firstCycle)));
        f.stepSeconds = std::min(f.stepSeconds, steps(perRound(firstStep), s.SensiCollection));
        f.bareSeconds = std::min(f.bareSeconds, steps(perRound(firstBare), none));
        f.referenceSeconds = std::min(f.referenceSeconds, plain(perRound(firstPlain)));
    }
    f.peakKb = Progress::peakMemoryKilobytes();
    zo::setDialogs(nullptr);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    double seconds = 1.0;
    const char* worldPath = nullptr;
    const char* only = nullptr;
    const char* world = nullptr;
    int creatures = 60, ncelle = 60;
    auto flag = [&](int i) {
        return i < argc && (std::strcmp(argv[i], "--cell-by-cell") == 0 ||
                            std::strcmp(argv[i], "--plain-steps") == 0);
    };
    for (int i = 1; i + 1 < argc || flag(i); i += 2) {
        // The options without a value.
        if (flag(i)) {
            if (std::strcmp(argv[i], "--cell-by-cell") == 0) cellByCell = true;
            if (std::strcmp(argv[i], "--plain-steps") == 0) setWideSteps(false);
            --i;
            continue;
        }
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--save-world") == 0) worldPath = argv[i + 1];
        if (std::strcmp(argv[i], "--creatures") == 0) creatures = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--cells") == 0) ncelle = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
        if (std::strcmp(argv[i], "--world") == 0) world = argv[i + 1];
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    installToolkitMessages();
    QGuiApplication app(argc, argv);

    const std::vector<WorldRecipe> worlds = {
        {"default",
         60,
         60,
         0.6,
         0.35,
         {QStringLiteral("Talbrino_Moto")},
         {QStringLiteral("Talbrino_Cibo")},
         {QStringLiteral("Talbrino_Incrocio")},
         3},
        {"largest", 255, 899, 0.5, 1, {}, {}, {}, 2},
        {"crowded", 255, 60, 0.25, 0.5, {}, {}, {}, 2},
    };
    // A world written for runs of the program itself: every plug-in, or
    // one of the worlds above with --world.
    if (worldPath) {
        WorldRecipe chosen{"every", creatures, ncelle, 0, 1, {}, {}, {}, 2};
        for (const WorldRecipe& w : worlds)
            if (world && std::strcmp(world, w.name) == 0) chosen = w;
        if (world && std::strcmp(world, chosen.name) != 0) {
            std::fprintf(stderr, "unknown world %s\n", world);
            return 2;
        }
        return saveWorld(chosen, QString::fromLocal8Bit(worldPath));
    }

    bool met = true;
    for (const WorldRecipe& w : worlds) {
        if (only && std::strcmp(only, w.name) != 0 && std::strcmp(only, "scaling") != 0) continue;
        if (only && std::strcmp(only, "scaling") == 0) continue;
        const Figures f = measure(w, rounds, seconds);
        const double cycleRate = 1.0 / f.cycleSeconds;
        const double stepRate = 1.0 / f.stepSeconds;
        const double referenceRate = 1.0 / f.referenceSeconds;
        const double ratio = cycleRate / referenceRate;
        const double sensesShare = 1.0 - f.bareSeconds / f.stepSeconds;
        std::printf("%s world: %d creatures x %d cells, %d senses, %d objects, %d laws\n", w.name,
                    w.creatures, w.ncelle + 1, f.senses, f.objects, f.laws);
        std::printf("  fast mode          %10.1f cycles/s\n", cycleRate);
        std::printf("  reference loop     %10.1f passes/s (the same networks, plain)\n",
                    referenceRate);
        std::printf("  network steps only %10.1f passes/s\n", stepRate);
        std::printf("  without senses     %10.1f passes/s\n", 1.0 / f.bareSeconds);
        if (w.referenceTarget > 0) {
            const bool ok = ratio >= w.referenceTarget && sensesShare <= w.sensesTarget;
            met = met && ok;
            std::printf("  ratio to reference %10.3f  (target at least %.2f)\n", ratio,
                        w.referenceTarget);
            std::printf("  senses' share      %9.0f%%   (target at most %.0f%%): %s\n",
                        100.0 * sensesShare, 100.0 * w.sensesTarget, ok ? "met" : "MISSED");
        } else {
            std::printf("  ratio to reference %10.3f\n", ratio);
            std::printf("  senses' share      %9.0f%%\n", 100.0 * sensesShare);
        }
        std::printf("  peak memory        %10.1f MB\n", static_cast<double>(f.peakKb) / 1024.0);
        std::fflush(stdout);
    }

    // Cost against crowding: with a cost growing with the creatures alone,
    // the time per creature stays about the same.
    if (!only || std::strcmp(only, "scaling") == 0) {
        std::printf("scaling, every plug-in, 61 cells:\n");
        for (int n : {32, 64, 128, 255}) {
            const WorldRecipe w{"scaling", n, 60, 0, 1, {}, {}, {}, 2};
            const Figures f = measure(w, rounds, seconds);
            std::printf("  %3d creatures %10.1f cycles/s %8.2f us per creature and cycle\n", n,
                        1.0 / f.cycleSeconds, 1e6 * f.cycleSeconds / n);
            std::fflush(stdout);
        }
    }
    return met ? 0 : 1;
}
