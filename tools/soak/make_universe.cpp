// Writes a universe holding one instance of every plug-in library of a
// program folder, each with the settings it gives itself and the objects
// spread over the arena: the world of the soak run.
//
//   zo_soak_universe PROGRAM_DIR OUT.zou

#include <QApplication>
#include <cstdio>

#include "app/core/RunControl.h"
#include "app/core/SimulationState.h"
#include "app/host/PluginCatalogue.h"
#include "app/host/PluginHost.h"
#include "app/persistence/WorldFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_DIR OUT.zou\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString programDir = QString::fromLocal8Bit(argv[1]);

    zo::SimulationState state;
    // The arena of a new program, as a run without a window has it.
    state.resizeArena(zo::Startup::kArenaWidth / 15 - 17, zo::Startup::kArenaHeight / 15 - 17);
    zo::PluginCatalogue catalogue(programDir);
    const auto failures = catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili,
                                             state.OggettiDisponibili);
    for (const auto& f : failures)
        std::fprintf(stderr, "cannot load %s: %s\n", qPrintable(f.libraryName),
                     qPrintable(f.reason));

    // The manager windows' insertion: no dialog opens.
    zo::PluginHost host(state, catalogue);
    for (zo::PluginKind kind : {zo::PluginKind::Law, zo::PluginKind::Sense, zo::PluginKind::Object})
        for (int slot = 1; slot <= host.availableNames(kind).size(); ++slot)
            if (!host.managerInsert(kind, slot)) {
                std::fprintf(stderr, "cannot insert slot %d\n", slot);
                return 1;
            }
    const int objects = state.OggettiCollection.Count();
    for (int k = 1; k <= objects; ++k) {
        const auto& o = state.OggettiCollection.Item(k);
        o->setMouseX(static_cast<int16_t>(state.arena.width() * k / (objects + 1)));
        o->setMouseY(static_cast<int16_t>(state.arena.height() * (k % 2 ? 1 : 3) / 4));
    }

    zo::HeadlessArenaFrame frame(state);
    if (!zo::saveWhole(QString::fromLocal8Bit(argv[2]),
                       zo::writeWorld(state, frame, zo::WorldFileKind::Universe))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%d laws, %d senses, %d objects\n", state.LeggiCollection.Count(),
                state.SensiCollection.Count(), objects);
    return failures.empty() ? 0 : 1;
}
