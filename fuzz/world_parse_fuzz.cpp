// The world file's parser alone (a simulation file or, built with
// ZO_FUZZ_UNIVERSE, a universe file): no world is built, no plug-in is
// created and nothing is drawn, so inputs run fast. The names it knows are
// those of the program folder's plug-ins. Records must agree with the file's
// rules: a whole creature carries its genome, names are unique within a
// section, a simulation ends at its first failure other than a missing
// library, and a file of another kind gives no records.

#include <QSet>

#include "FuzzSupport.h"
#include "app/core/SimulationState.h"
#include "app/host/PluginCatalogue.h"
#include "app/persistence/WorldFile.h"
#include "app/persistence/WorldParser.h"
#include "zo/Arrays.h"

namespace {

#ifdef ZO_FUZZ_UNIVERSE
constexpr zo::WorldFileKind kKind = zo::WorldFileKind::Universe;
#else
constexpr zo::WorldFileKind kKind = zo::WorldFileKind::Simulation;
#endif

zo::PluginNames& names() {
    static zo::PluginNames n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zo::fuzz::ensureApplication();
    zo::SimulationState state;
    zo::PluginCatalogue catalogue(zo::fuzz::programDir());
    catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili, state.OggettiDisponibili);
    if (state.SensiDisponibili.isEmpty())
        zo::fuzz::finding("no plug-in library found in", zo::fuzz::programDir());
    names() = zo::WorldLoader::availableNames(state);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint64_t seed = zo::fuzz::seedOf(data, size);
    zo::WorldParser parser(zo::fuzz::bytesOf(data, size), kKind, names());
    const bool foreign = !parser.foreign().isEmpty();
    QSet<QString> section;
    bool stopped = false;
    int plugins = 0;
    while (const auto record = parser.next()) {
        if (foreign) zo::fuzz::finding("a record from a file of another kind");
        if (stopped) zo::fuzz::finding("a record after a simulation stopped");
        if (std::holds_alternative<zo::CreatureSection>(*record)) {
            if (kKind == zo::WorldFileKind::Universe) zo::fuzz::finding("creatures in a universe");
            section.clear();
        } else if (const auto* c = std::get_if<zo::CreatureRecord>(&*record)) {
            if (!c->whole) continue;
            if (c->ncelle < 0 || c->ncelle >= zo::kGenomeRows ||
                c->genome.size() != size_t(c->ncelle + 1) * DnaArray::kFields)
                zo::fuzz::finding("a creature whose genome does not fit:", c->name);
            if (c->name.isEmpty()) continue;
            const QString folded = c->name.toCaseFolded();
            if (section.contains(folded)) zo::fuzz::finding("a name read twice:", c->name);
            section.insert(folded);
        } else if (const auto* p = std::get_if<zo::PluginRecord>(&*record)) {
            if (p->whole && p->state.size() != StateArray::kUpper)
                zo::fuzz::finding("a plug-in record without its settings:", p->name);
            // Now and then as a plug-in that could not be created: reading
            // goes on with its settings, as after OK.
            if (p->whole && (seed >> (plugins++ % 64)) % 3 == 0) parser.resumeAfterName(*p);
        } else if (const auto* problem = std::get_if<zo::WorldProblem>(&*record)) {
            if (kKind == zo::WorldFileKind::Simulation && !problem->missingLibrary) stopped = true;
        }
    }
    return 0;
}
