// The senses' fast interface changes nothing a world can show: the same
// world gives the same saved bytes whether its senses are called through
// their fast interfaces or cell by cell, and beside a plug-in that knows
// only the sense contract.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <memory>

#include "EstensioniSensiRapide.h"
#include "app/core/SimulationLoop.h"
#include "app/core/SimulationState.h"
#include "app/host/ComponentRuntime.h"
#include "app/persistence/WorldFile.h"
#include "creature/NomClass.h"
#include "creature/SenseRoster.h"
#include "plugins/objects/Talbrino_Cibo/Cibo.h"
#include "plugins/senses/Talbrino_Bussola2D/BussolaExt.h"
#include "plugins/senses/Talbrino_Moto/MotoExt.h"
#include "plugins/senses/Talbrino_Radar/RadarExt.h"
#include "plugins/senses/Talbrino_Raggio/RaggioExt.h"
#include "plugins/senses/Talbrino_Ritmo/RitmoExt.h"
#include "plugins/senses/Talbrino_Vista/VistaExt.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/PluginWorld.h"
#include "zo/Random.h"

namespace {

std::shared_ptr<_EstensioneSensi> oldSense() {
    static zo::ComponentRuntime rt;
    const QString name = QStringLiteral("Vecchio_Senso");
    auto r =
        rt.create(QStringLiteral(ZO_OLD_SENSE_DIR), name, name + ".ZoExt", zo::PluginKind::Sense);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return r.instance.sense;
}

enum class Senses { Fast, CellByCell };

struct Recipe {
    const char* name;
    // The senses in collection order; each library by its short name.
    std::vector<const char*> senses;
    // Settings for the locomotion senses, when not their defaults.
    std::vector<const char*> moto;
    bool grouped;  // whether the fast world calls each sense once per creature
};

std::shared_ptr<_EstensioneSensi> makeSense(const std::string& which, const Recipe& r) {
    if (which == "moto") {
        auto s = std::make_shared<talbrino_moto::ZoExt>();
        if (!r.moto.empty()) {
            StateArray a = worldkit::settingsTexts({r.moto[0], r.moto[1], "Moto"});
            s->Gload(a);
        }
        return s;
    }
    if (which == "raggio") return std::make_shared<talbrino_raggio::ZoExt>();
    if (which == "bussola") {
        auto s = std::make_shared<talbrino_bussola2d::ZoExt>();
        StateArray a = worldkit::settingsTexts({"2", "2", "Talbrino Cibo 1.0", "Bussola"});
        s->Gload(a);
        return s;
    }
    if (which == "vista") return std::make_shared<talbrino_vista::ZoExt>();
    if (which == "radar") return std::make_shared<talbrino_radar::ZoExt>();
    if (which == "ritmo") return std::make_shared<talbrino_ritmo::ZoExt>();
    if (which == "old") return oldSense();
    ADD_FAILURE() << "no sense " << which;
    return nullptr;
}

// The recipe's world after some cycles, saved; `roster` sees the senses as
// the steps of its first cycle did.
QByteArray runWorld(const Recipe& r, Senses how, int cycles, SenseRoster* roster = nullptr) {
    // What the detector's library keeps between worlds starts afresh.
    talbrino_radar::libraryTable().reset();
    zo::Random::instance().setSeed(20261214);
    zo::SimulationState s;
    s.arena.resize(300, 220);
    s.PauseTag.clear();
    for (const char* which : r.senses) {
        auto sense = makeSense(which, r);
        if (!sense) return {};
        if (how == Senses::CellByCell) sense = std::make_shared<worldkit::ContractOnlySense>(sense);
        s.SensiCollection.Add(sense);
    }
    const int places[][2] = {{80, 60}, {220, 160}, {150, 110}};
    for (const auto& p : places) {
        auto food = std::make_shared<talbrino_cibo::ZoExt>();
        food->setMouseX(static_cast<int16_t>(p[0]));
        food->setMouseY(static_cast<int16_t>(p[1]));
        s.OggettiCollection.Add(food);
    }
    // Crowded, so that beams and detectors find one another.
    s.DefaultNcelle = 80;
    worldkit::addNewCreatures(s, 50, s.DefaultNcelle, 1000,
                              [] { return std::make_shared<NomClass>(); });
    if (roster) roster->build(s.SensiCollection);
    zo::SimulationLoop loop(s, zo::SimulationLoop::Drive::Manual);
    loop.enter();
    EXPECT_EQ(loop.runCycles(cycles), cycles);
    zo::Random::instance().clearSeed();
    zo::HeadlessArenaFrame frame(s);
    return zo::writeWorld(s, frame, zo::WorldFileKind::Simulation);
}

const std::vector<const char*> kEvery = {"moto", "raggio", "bussola", "vista", "radar", "ritmo"};

}  // namespace

// Each world through the fast interfaces, against the same world with every
// sense called cell by cell: the same bytes after 300 cycles. The first
// world lets each sense take all of a creature's cells at once; in the
// others a sense must keep its turn among the cells.
TEST(FastSenses, GiveTheSavedBytesOfTheCallsCellByCell) {
    std::vector<const char*> withOld = kEvery;
    withOld.insert(withOld.begin() + 2, "old");
    const Recipe recipes[] = {
        {"every sense", kEvery, {}, true},
        {"beside an old plug-in", withOld, {}, false},
        // Two of one library share what the library keeps, and both push.
        {"two locomotions", {"moto", "raggio", "moto", "vista"}, {}, false},
        // Steps that may not fit in 16 bits: a push can fail mid-creature.
        {"locomotion that can fail", {"moto", "raggio", "ritmo"}, {"30000", "32767"}, false},
    };
    for (const Recipe& r : recipes) {
        SenseRoster roster;
        const QByteArray fast = runWorld(r, Senses::Fast, 300, &roster);
        EXPECT_EQ(roster.grouped(), r.grouped) << r.name;
        // The old plug-in is called through the sense contract alone.
        for (int i = 0; i < roster.count(); ++i)
            EXPECT_EQ(roster[i].fast == nullptr, std::string(r.senses[size_t(i)]) == "old")
                << r.name;
        const QByteArray plain = runWorld(r, Senses::CellByCell, 300);
        ASSERT_FALSE(fast.isEmpty()) << r.name;
        EXPECT_TRUE(fast == plain) << r.name << ": the saved worlds differ";
        // The world did change: the bytes are not those of the start.
        EXPECT_NE(fast, runWorld(r, Senses::Fast, 0)) << r.name;
    }
}

namespace {
// A fast sense that promises what it is told and does nothing.
template <int Kind>
class Promising : public EstensioneSensi, public _EstensioneSensiRapida {
  public:
    explicit Promising(uint32_t p) : p_(p) {}
    uint32_t Promesse() const override { return p_; }
    void EseguiCelle(CelleSensoRapide&) override {}

  private:
    uint32_t p_;
};
}  // namespace

// Each sense once per creature only when no sense can tell the order apart.
TEST(FastSenses, AreGroupedOnlyWhenTheyKeepToTheirOwnParts) {
    using F = _EstensioneSensiRapida;
    const uint32_t safe = F::kNonFallisce;
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<_EstensioneSensi>> senses;
        bool grouped;
    } cases[] = {
        {"readers of one part",
         {std::make_shared<Promising<1>>(safe | F::kLeggeCreature),
          std::make_shared<Promising<2>>(safe | F::kLeggeCreature | F::kLeggeOggetti)},
         true},
        {"writers of different parts",
         {std::make_shared<Promising<1>>(safe | F::kLeggePassi | F::kScrivePassi),
          std::make_shared<Promising<2>>(safe | F::kLeggeEnergie | F::kScriveEnergie)},
         true},
        {"a writer and a reader of one part",
         {std::make_shared<Promising<1>>(safe | F::kScriveCreature),
          std::make_shared<Promising<2>>(safe | F::kLeggeCreature)},
         false},
        {"two writers of one part",
         {std::make_shared<Promising<1>>(safe | F::kScriveOggetti),
          std::make_shared<Promising<2>>(safe | F::kScriveOggetti)},
         false},
        {"one that may fail",
         {std::make_shared<Promising<1>>(F::kLeggeCreature),
          std::make_shared<Promising<2>>(safe | F::kLeggeCreature)},
         false},
        {"two of one class",
         {std::make_shared<Promising<1>>(safe), std::make_shared<Promising<1>>(safe)},
         false},
        {"one without the fast interface",
         {std::make_shared<Promising<1>>(safe), std::make_shared<EstensioneSensi>()},
         false},
    };
    for (const Case& c : cases) {
        SensiCollection sensi;
        for (const auto& s : c.senses) sensi.Add(s);
        SenseRoster roster(sensi);
        EXPECT_EQ(roster.grouped(), c.grouped) << c.name;
        EXPECT_TRUE(roster.describes(sensi)) << c.name;
        sensi.Remove(1);
        EXPECT_FALSE(roster.describes(sensi)) << c.name;
    }
}
