// A simulation file (or, built with ZO_FUZZ_UNIVERSE, a universe file) of any
// content opened into a world with every plug-in library of the program
// folder. Whatever was read, the world then runs a few cycles (a universe
// with a small new population), is saved, and the saved file opens again.
// Every question the reader asks is answered OK, so it reads on.

#include <memory>

#include "EstensioniLeggi.h"
#include "EstensioniOggetti.h"
#include "EstensioniSensi.h"
#include "FuzzSupport.h"
#include "PluginCatalogue.h"
#include "Population.h"
#include "SimulationLoop.h"
#include "SimulationState.h"
#include "WorldFile.h"
#include "zo/Dialogs.h"
#include "zo/Random.h"

namespace {

#ifdef ZO_FUZZ_UNIVERSE
constexpr zo::WorldFileKind kKind = zo::WorldFileKind::Universe;
#else
constexpr zo::WorldFileKind kKind = zo::WorldFileKind::Simulation;
#endif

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
        state.resizeArena(400, 300);
        dialogs->messages.clear();
        zo::HeadlessArenaFrame frame(state);
        zo::WorldReader(state, catalogue, frame, kKind).read(bytes);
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    zo::Random::instance().setSeed(zo::fuzz::seedOf(data, size));
    w.open(zo::fuzz::bytesOf(data, size));
    zo::SimulationState& s = w.state;

    if (kKind == zo::WorldFileKind::Universe && s.DefaultNcelle >= 0 &&
        s.DefaultNcelle <= zo::population::kMaxNcelle)
        zo::population::seedPopulation(s, {4, s.DefaultNcelle});
    if (s.NomletCount != s.NomletCollection.Count() ||
        static_cast<size_t>(s.NomletCount) + 1 != s.NomletArray.size())
        zo::fuzz::finding("the population does not agree with itself");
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
