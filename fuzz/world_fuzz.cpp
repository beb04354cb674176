// A simulation file (or, built with ZO_FUZZ_UNIVERSE, a universe file) of any
// content opened into a world with every plug-in library of the program
// folder. Whatever was read, the world then runs a few cycles (a universe
// with a small new population), is saved, and the saved file opens again.
// Every question the loader asks is answered OK, so it reads on. The parser
// alone has targets of its own (world_parse_fuzz.cpp).

#include <QSize>
#include <memory>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "FuzzSupport.h"
#include "app/core/Population.h"
#include "app/core/SimulationLoop.h"
#include "app/core/SimulationState.h"
#include "app/host/PluginCatalogue.h"
#include "app/persistence/WorldFile.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"
#include "zo/Random.h"

namespace {

#ifdef ZO_FUZZ_UNIVERSE
constexpr zo::WorldFileKind kKind = zo::WorldFileKind::Universe;
#else
constexpr zo::WorldFileKind kKind = zo::WorldFileKind::Simulation;
#endif
// Every input opens on the same arena, so that it replays alone.
constexpr QSize kArena(400, 300);

struct World {
    zo::SimulationState state;
    zo::PluginCatalogue catalogue{zo::fuzz::programDir()};
    zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();

    World() {
        zo::setDialogs(dialogs);
        catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili,
                           state.OggettiDisponibili);
    }

    void open(const QByteArray& bytes) {
        state.clearsub();
        state.resizeArena(kArena.width(), kArena.height());
        dialogs->messages.clear();
        zo::HeadlessArenaFrame frame(state);
        zo::WorldLoader(state, catalogue, frame).read(bytes, kKind);
    }
};

World& world() {
    static World w;
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zo::fuzz::ensureApplication();
    if (world().state.SensiDisponibili.isEmpty())
        zo::fuzz::finding("no plug-in library found in", zo::fuzz::programDir());
    return 0;
}

// Every creature read is whole and is found under its own name.
static void checkPopulation(const zo::SimulationState& s) {
    const zo::Creatures& creatures = s.creatures;
    for (int i = 1; i <= creatures.count(); ++i) {
        const auto& c = creatures.item(i);
        if (!c) {
            zo::fuzz::finding("an empty creature entry at", QString::number(i));
            continue;
        }
        const QString name = c->name();
        if (!name.isEmpty() && creatures.indexOf(name) != i)
            zo::fuzz::finding("a name leads elsewhere:", name);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    zo::Random::instance().setSeed(zo::fuzz::seedOf(data, size));
    w.open(zo::fuzz::bytesOf(data, size));
    zo::SimulationState& s = w.state;

    if (kKind == zo::WorldFileKind::Universe && s.DefaultNcelle >= 0 &&
        s.DefaultNcelle <= zo::population::kMaxNcelle)
        zo::population::seedPopulation(s, {4, s.DefaultNcelle});
    checkPopulation(s);
    s.PauseTag.clear();
    w.loop.enter();
    // Drawing a large arena costs more than all the rest: one input in four
    // runs with the graphics on.
    if (zo::fuzz::seedOf(data, size) % 4 != 0) s.setGraphics(false);
    w.loop.runCycles(3);

    zo::HeadlessArenaFrame frame(s);
    const QByteArray saved = zo::writeWorld(s, frame, kKind);
    w.open(saved);
    return 0;
}
