/*
 * Loads the real sense, object and law plug-ins through the component runtime into one simulation
 * state, then drives the simulation loop by hand, one cycle or many at a time. The first test
 * wraps each plug-in and each creature in a decorator that forwards calls unchanged. For Esegui,
 * and on senses also NumImage and GetImage, the decorator counts the call in a shared Failures
 * record keyed by name and call, and notes any exception before rethrowing it. Afterwards the test
 * checks that nothing failed and that each plug-in was called as often as expected. The second
 * test redraws the world itself after every cycle and compares it byte by byte with the arena's
 * surface.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "app/core/SimulationLoop.h"
#include "app/core/SimulationState.h"
#include "app/core/WorldDrawing.h"
#include "app/host/ComponentRuntime.h"
#include "creature/NomClass.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/PluginWorld.h"
#include "zo/Random.h"

using zo::ComponentRuntime;
using zo::PluginKind;

namespace {

// Every failure that the simulation loop would pass over in silence, by who
// failed and where.
struct Failures {
    // Keyed "name.call": the name is the wrapped plug-in's DllName, or Nome for laws, or
    // "creature". Two plug-ins with one name share a counter, as the two walls do.
    std::map<std::string, int> calls;
    std::vector<std::string> seen;

    // The call is counted before it is made, so a call that throws is counted too. The message is
    // kept with its key and the exception is rethrown, so the loop meets the same failure it would
    // without the watcher. The return type follows the callable, so one template serves both void
    // calls and calls that return a value.
    template <typename F>
    auto watch(const QString& who, const char* what, F&& call) {
        ++calls[who.toStdString() + "." + what];
        try {
            return call();
        } catch (const std::exception& e) {
            seen.push_back(who.toStdString() + "." + what + ": " + e.what());
            throw;
        }
    }
};

// Decorators that pass every call on to a real plug-in and note its failures.
class WatchedSense : public worldkit::ContractOnlySense {
  public:
    // The wrapped sense is handed to ContractOnlySense and reached again through inner(). The
    // Failures record is held by reference and must outlive the decorator.
    WatchedSense(std::shared_ptr<_EstensioneSensi> s, Failures& f)
        : ContractOnlySense(std::move(s)), f_(f) {}
    // Only these three calls are overridden; every other member comes from ContractOnlySense as it
    // stands.
    void Esegui(int16_t& sw, NomletCollection& n, OggettiCollection& o,
                std::shared_ptr<_NomClass>& c, uint8_t& r) override {
        f_.watch(DllName(), "Esegui", [&] { inner().Esegui(sw, n, o, c, r); });
    }
    int16_t NumImage() const override {
        return f_.watch(DllName(), "NumImage", [&] { return inner().NumImage(); });
    }
    void GetImage(ImageArray& image) override {
        f_.watch(DllName(), "GetImage", [&] { inner().GetImage(image); });
    }

  private:
    Failures& f_;
};

// Forwards every member to the wrapped object, so the loop and the drawing see the real object's
// position, image and state. Only Esegui is counted, under the wrapped object's DllName.
class WatchedObject : public _EstensioneOggetti {
  public:
    WatchedObject(std::shared_ptr<_EstensioneOggetti> o, Failures& f) : o_(std::move(o)), f_(f) {}
    QString Name() const override { return o_->Name(); }
    void setName(const QString& v) override { o_->setName(v); }
    int32_t ID() const override { return o_->ID(); }
    void setID(int32_t v) override { o_->setID(v); }
    int16_t MouseX() const override { return o_->MouseX(); }
    void setMouseX(int16_t v) override { o_->setMouseX(v); }
    int16_t MouseY() const override { return o_->MouseY(); }
    void setMouseY(int16_t v) override { o_->setMouseY(v); }
    int16_t User() const override { return o_->User(); }
    void setUser(int16_t v) override { o_->setUser(v); }
    VARIANT BmpImage() const override { return o_->BmpImage(); }
    void setBmpImage(const VARIANT& v) override { o_->setBmpImage(v); }
    QString DllName() const override { return o_->DllName(); }
    void setDllName(const QString& v) override { o_->setDllName(v); }
    void Gsave(StateArray& d) override { o_->Gsave(d); }
    void Gload(StateArray& d) override { o_->Gload(d); }
    void proprietà() override { o_->proprietà(); }
    void Esegui(NomletCollection& n, OggettiCollection& o) override {
        f_.watch(DllName(), "Esegui", [&] { o_->Esegui(n, o); });
    }

  private:
    std::shared_ptr<_EstensioneOggetti> o_;
    Failures& f_;
};

// Works like WatchedObject but is keyed by Nome(), the law's display name rather than its library
// name. That is why the law counters at the end are looked up by those names.
class WatchedLaw : public _EstensioneLeggi {
  public:
    WatchedLaw(std::shared_ptr<_EstensioneLeggi> l, Failures& f) : l_(std::move(l)), f_(f) {}
    int16_t ArenaExtX() const override { return l_->ArenaExtX(); }
    void setArenaExtX(int16_t v) override { l_->setArenaExtX(v); }
    int16_t ArenaExtY() const override { return l_->ArenaExtY(); }
    void setArenaExtY(int16_t v) override { l_->setArenaExtY(v); }
    QString Nome() const override { return l_->Nome(); }
    void setNome(const QString& v) override { l_->setNome(v); }
    void GSave(StateArray& d) override { l_->GSave(d); }
    void GLoad(StateArray& d) override { l_->GLoad(d); }
    void Esegui(NomletCollection& n, SensiCollection& s) override {
        f_.watch(Nome(), "Esegui", [&] { l_->Esegui(n, s); });
    }
    void Proprietà() override { l_->Proprietà(); }

  private:
    std::shared_ptr<_EstensioneLeggi> l_;
    Failures& f_;
};

// A creature whose failing network step is noted too.
class WatchedCreature : public NomClass {
  public:
    // The ordinary NomClass step runs inside the watcher. All creatures share the one "creature"
    // counter, so for a fixed population it ends at creatures × cycles.
    explicit WatchedCreature(Failures& f) : f_(f) {}
    void Esegui(SensiCollection& s, NomletCollection& n, OggettiCollection& o) override {
        f_.watch(QStringLiteral("creature"), "Esegui", [&] { NomClass::Esegui(s, n, o); });
    }

  private:
    Failures& f_;
};

}  // namespace

// Every sense, object and law in one world of 60 creatures, run through the
// simulation loop for 1000 cycles: none of their calls fails.
TEST(EveryPlugin, EverySenseObjectAndLawFor1000Cycles) {
    // Fixing the seed of the shared random source makes the run, and so which senses the cells
    // call, the same every time.
    zo::Random::instance().setSeed(20261213);
    Failures failures;
    zo::SimulationState s;
    s.arena.resize(400, 300);
    s.PauseTag.clear();

    // The plug-in folders are looked up under the directory named by the ZO_PROGRAM_DIR macro.
    const QDir program(QStringLiteral(ZO_PROGRAM_DIR));
    ComponentRuntime rt;
    // Creates a plug-in from its folder, its library name and "<library>.ZoExt". A failed creation
    // is reported with the runtime's error text, but the empty instance is still returned; the
    // ASSERT_TRUE after each use stops the test on it.
    auto make = [&](const char* folder, const char* library, PluginKind kind) {
        const QString name = QString::fromUtf8(library);
        auto r =
            rt.create(program.filePath(QString::fromUtf8(folder)), name, name + ".ZoExt", kind);
        EXPECT_TRUE(r.ok()) << library << ": " << r.error.toStdString();
        return r.instance;
    };

    // Talbrino_Moto is listed twice, giving seven senses, so the checks at the end look up only
    // six names.
    for (const char* library :
         {"Talbrino_Moto", "Talbrino_Raggio", "Talbrino_Bussola2D", "Talbrino_Vista",
          "Talbrino_Radar", "Talbrino_Ritmo", "Talbrino_Moto"}) {
        auto sense = make("Cognitive DLL", library, PluginKind::Sense).sense;
        ASSERT_TRUE(sense);
        s.SensiCollection.Add(std::make_shared<WatchedSense>(sense, failures));
    }
    struct Placed {
        const char* library;
        int x, y;
    } objects[] = {{"Talbrino_Cibo", 100, 100},      {"Talbrino_Veleno", 300, 200},
                   {"Talbrino_CiboMobile", 50, 250}, {"Talbrino_Cacciatore", 200, 150},
                   {"Talbrino_Muro", 210, 140},      {"Talbrino_Muro", 190, 160}};
    // Two walls come from one library, so their calls add into a single counter.
    for (const auto& o : objects) {
        auto object = make("Object DLL", o.library, PluginKind::Object).object;
        ASSERT_TRUE(object);
        object->setMouseX(static_cast<int16_t>(o.x));
        object->setMouseY(static_cast<int16_t>(o.y));
        s.OggettiCollection.Add(std::make_shared<WatchedObject>(object, failures));
    }
    // The compass follows the predator; short periods so that both laws
    // renew the population many times.
    StateArray compass = worldkit::settingsTexts({"4", "4", "Talbrino Predatore 1.0", "Bussola"});
    // Item counts from 1, so this reaches the third sense, Talbrino_Bussola2D.
    s.SensiCollection.Item(3)->Gload(compass);
    for (const char* library : {"Talbrino_Incrocio", "Talbrino_Migliori"}) {
        auto law = make("Rools DLL", library, PluginKind::Law).law;
        ASSERT_TRUE(law);
        StateArray period =
            worldkit::settingsTexts({"60", "2", "1", "1", "4", "1", "1", "1", "50"});
        // Both laws get the same settings texts before they join the collection.
        law->GLoad(period);
        s.LeggiCollection.Add(std::make_shared<WatchedLaw>(law, failures));
    }

    // 60 creatures of 61 cells near the centre, as a new simulation makes them.
    const int kCreatures = 60;
    s.DefaultNcelle = 60;
    // The factory makes every creature a WatchedCreature on the same record, so the creatures'
    // steps are counted as well.
    worldkit::addNewCreatures(s, kCreatures, s.DefaultNcelle, 1000,
                              [&] { return std::make_shared<WatchedCreature>(failures); });

    // With Manual drive, cycles run only inside runCycles; enter() is called once before them.
    zo::SimulationLoop loop(s, zo::SimulationLoop::Drive::Manual);
    loop.enter();
    EXPECT_EQ(loop.runCycles(1000), 1000);
    EXPECT_EQ(s.Cicli, 1000);
    // The laws renew the population many times, but its size stays at 60.
    EXPECT_EQ(s.creatures.count(), kCreatures);
    // Cleared as soon as the loop is done, so the fixed seed does not stay on the shared instance.
    zo::Random::instance().clearSeed();

    // The size check fails once. At most ten of the noted messages are then reported, which keeps
    // a run with many failures readable.
    EXPECT_EQ(failures.seen.size(), 0u);
    for (size_t i = 0; i < std::min<size_t>(failures.seen.size(), 10); ++i)
        ADD_FAILURE() << failures.seen[i];
    // Every plug-in took part: each sense was called by some cell, each
    // object and law at every cycle.
    for (const char* sense : {"Talbrino_Moto", "Talbrino_Raggio", "Talbrino_Bussola2D",
                              "Talbrino_Vista", "Talbrino_Radar", "Talbrino_Ritmo"})
        EXPECT_GT(failures.calls[std::string(sense) + ".Esegui"], 0) << sense;
    // Two walls over 1000 cycles: 2 × 1000 calls under the one library name.
    EXPECT_EQ(failures.calls["Talbrino_Muro.Esegui"], 2000);
    for (const char* object :
         {"Talbrino_Cibo", "Talbrino_Veleno", "Talbrino_CiboMobile", "Talbrino_Cacciatore"})
        EXPECT_EQ(failures.calls[std::string(object) + ".Esegui"], 1000) << object;
    // Laws are counted under their Nome(), hence these display names instead of library names.
    EXPECT_EQ(failures.calls["Talbrino Cross-Over 1.0.Esegui"], 1000);
    EXPECT_EQ(failures.calls["Talbrino DarwinBest 1.0.Esegui"], 1000);
    // Each of the 60 creatures stepped once per cycle: 60 × 1000.
    EXPECT_EQ(failures.calls["creature.Esegui"], 60 * 1000);
}

// A world drawn every cycle, with objects near the edges and a ringed
// creature: after each cycle the surface holds exactly the world drawn the
// plain way, from the whole background up through a painter. Every plug-in
// here moves only itself or the creatures, so the world as it stands after a
// cycle is what that cycle drew.
TEST(EveryPlugin, TheSurfaceAfterEveryCycleIsTheWorldDrawnPlainly) {
    // A fixed seed makes the moves, and so every frame, repeat from run to run.
    zo::Random::instance().setSeed(7);
    zo::SimulationState s;
    s.arena.resize(160, 120);
    // The reference background below is filled with this same colour, so pixels that nothing draws
    // on match.
    s.arena.setBackgroundColour(QColor(10, 60, 30));
    s.PauseTag.clear();

    const QDir program(QStringLiteral(ZO_PROGRAM_DIR));
    ComponentRuntime rt;
    auto make = [&](const char* folder, const char* library, PluginKind kind) {
        const QString name = QString::fromUtf8(library);
        return rt.create(program.filePath(QString::fromUtf8(folder)), name, name + ".ZoExt", kind)
            .instance;
    };
    // The plug-ins are used unwrapped here, since the drawing, not failures, is what is checked.
    for (const char* library : {"Talbrino_Moto", "Talbrino_Bussola2D", "Talbrino_Vista",
                                "Talbrino_Radar", "Talbrino_Ritmo"}) {
        auto sense = make("Cognitive DLL", library, PluginKind::Sense).sense;
        ASSERT_TRUE(sense) << library;
        s.SensiCollection.Add(sense);
    }
    struct Placed {
        const char* library;
        int x, y;
    } objects[] = {{"Talbrino_Cibo", 2, 3},         {"Talbrino_Veleno", 150, 110},
                   {"Talbrino_CiboMobile", 80, 60}, {"Talbrino_Cacciatore", 40, 100},
                   {"Talbrino_Muro", 158, 5},       {"Talbrino_Cibo", 60, 40}};
    // The objects at (2, 3), (158, 5) and (150, 110) lie near the edges of the 160 × 120 arena, so
    // both drawings must clip their pictures the same way.
    for (const auto& o : objects) {
        auto object = make("Object DLL", o.library, PluginKind::Object).object;
        ASSERT_TRUE(object) << o.library;
        object->setMouseX(static_cast<int16_t>(o.x));
        object->setMouseY(static_cast<int16_t>(o.y));
        s.OggettiCollection.Add(object);
    }
    for (const char* library : {"Talbrino_Incrocio", "Talbrino_Migliori"}) {
        auto law = make("Rools DLL", library, PluginKind::Law).law;
        ASSERT_TRUE(law) << library;
        StateArray period =
            worldkit::settingsTexts({"20", "2", "1", "1", "4", "1", "1", "1", "50"});
        law->GLoad(period);
        s.LeggiCollection.Add(law);
    }
    const int kCreatures = 40;
    worldkit::addNewCreatures(s, kCreatures, 40, 0, [] { return std::make_shared<NomClass>(); });
    // Some on the edges, two on one spot.
    for (int b = 5; b <= kCreatures; b += 5)
        s.creatures.at(b).setXpos(static_cast<int16_t>(b % 10 == 0 ? 3 : 156));
    // Creature 8 is put on creature 7's spot so that two creature images overlap; the later one in
    // index order must come out on top.
    s.creatures.at(8).setXpos(s.creatures.at(7).Xpos());
    s.creatures.at(8).setYpos(s.creatures.at(7).Ypos());
    // Creature 3 gets the selection ring that the plain drawing adds.
    s.SelectedCreature = 3;

    zo::SimulationLoop loop(s, zo::SimulationLoop::Drive::Manual);
    loop.enter();
    // ShowBest is switched off after enter(), because the best creature's ring takes a random
    // colour that the plain drawing could not match.
    s.ShowBest = 0;  // the best creature's ring takes a random colour
    QImage background(160, 120, QImage::Format_RGB32);
    background.fill(QColor(10, 60, 30));
    // Each pass runs exactly one cycle and then builds the expected picture from the state as it
    // stands.
    for (int cycle = 1; cycle <= 150; ++cycle) {
        ASSERT_EQ(loop.runCycles(1), 1);
        QImage plain = background;
        QPainter p(&plain);
        // Objects are drawn first, each picture placed 8 pixels left of and above its position.
        // Creatures follow, so they lie over objects.
        for (const auto& o : s.OggettiCollection)
            p.drawImage(o->MouseX() - 8, o->MouseY() - 8, *o->BmpImage().toPicture());
        for (int i = 1; i <= s.creatures.count(); ++i) {
            const auto& c = s.creatures.item(i);
            // The ring is drawn just before its creature's image and centred one pixel left of and
            // above it, so the image covers its middle.
            if (i == s.SelectedCreature) {
                p.setPen(zo::kSelectionColour);
                p.drawEllipse(QPoint(c->Xpos() - 1, c->Ypos() - 1), zo::kSelectionRadius,
                              zo::kSelectionRadius);
            }
            p.drawImage(c->Xpos() - 4, c->Ypos() - 4, *c->BmpImage());
        }
        // The painter is ended before the comparison, so that everything drawn is in plain.
        p.end();
        const QImage& drawn = s.arena.image();
        ASSERT_EQ(drawn.size(), plain.size());
        // Format_RGB32 uses 4 bytes a pixel, so comparing width × 4 bytes of each scan line leaves
        // any row padding out. The first row that differs stops the test and reports its cycle and
        // row.
        for (int y = 0; y < plain.height(); ++y)
            ASSERT_EQ(std::memcmp(drawn.constScanLine(y), plain.constScanLine(y),
                                  size_t(plain.width()) * 4),
                      0)
                << "cycle " << cycle << " row " << y;
    }
    // Clears the fixed seed from the shared random source once the drawing check is done.
    zo::Random::instance().clearSeed();
}
