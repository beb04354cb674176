#include <gtest/gtest.h>

#include <functional>

#include "Doubles.h"
#include "app/core/Population.h"
#include "app/core/RunControl.h"
#include "app/core/SimulationLoop.h"
#include "app/core/WorldDrawing.h"
#include "tests/support/CoreTestApp.h"
#include "zo/Dialogs.h"
#include "zo/NearGrid.h"
#include "zo/Random.h"

using namespace coretest;
using zo::SimulationLoop;
using Calls = std::vector<std::string>;

namespace {

const QColor kGround(1, 2, 3);  // in no palette, so any mark shows

bool inPalette(const QColor& c) {
    for (const QColor& p : SimulationLoop::palette())
        if (p == c) return true;
    return false;
}

class LoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s.arena.resize(200, 100);
        s.arena.setBackgroundColour(kGround);
        s.PauseTag.clear();
        QObject::connect(&loop, &SimulationLoop::yielded, [this] { log.add("yield"); });
    }
    // The log from the first entry that starts with 'prefix' on.
    Calls after(const std::string& prefix) const {
        for (size_t i = 0; i < log.calls.size(); ++i)
            if (log.calls[i].rfind(prefix, 0) == 0)
                return Calls(log.calls.begin() + i, log.calls.end());
        return {};
    }
    Log log;
    zo::SimulationState s;
    SimulationLoop loop{s, SimulationLoop::Drive::Manual};
};

}  // namespace

TEST_F(LoopTest, OneCycleCallsInOrderAndDrawsObjectsCreaturesRingsThenSensePictures) {
    auto c1 = addCreature(s, log, 50, 50);
    auto c2 = addCreature(s, log, 150, 50);
    c1->setEnergia(500);
    c2->setEnergia(400);
    auto o = std::make_shared<RecordingObject>(log, "o1", 50, 50, QColor(200, 100, 0));
    s.OggettiCollection.Add(o);
    auto law = std::make_shared<RecordingLaw>(log, "l1");
    s.LeggiCollection.Add(law);
    auto s1 = std::make_shared<RecordingSense>(log, "s1");
    s1->queued = 1;
    s1->rows = {{solid(QColor(0, 0, 200), 3, 3), 50.4f, 49.5f}};  // rounds to (50, 50)
    auto s2 = std::make_shared<RecordingSense>(log, "s2");
    s.SensiCollection.Add(s1);
    s.SensiCollection.Add(s2);
    s.NetworkViewOpen = 1;
    s.SelectedCreature = 1;
    s.ShowBest = -1;
    QObject::connect(&loop, &SimulationLoop::networkViewRefresh, [this] { log.add("view"); });

    loop.enter();
    EXPECT_EQ(law->ArenaExtX(), 200);
    EXPECT_EQ(law->ArenaExtY(), 100);
    EXPECT_EQ(s.GraphicsOn, 1);
    ASSERT_EQ(loop.runCycles(1), 1);

    EXPECT_EQ(log.calls, (Calls{"c1.Esegui", "c2.Esegui", "view", "yield", "o1.Esegui(2,1)",
                                "l1.Esegui(2,2)", "s1.NumImage", "s1.GetImage(1)",
                                "s1.setNumImage(0)", "s2.NumImage", "s2.setNumImage(0)"}));
    EXPECT_EQ(s.Cicli, 1);
    EXPECT_EQ(s.CicliSecondo, 1);

    const auto& a = s.arena;
    EXPECT_EQ(a.pixel(43, 43), QColor(200, 100, 0));  // object, under everything
    EXPECT_EQ(a.pixel(47, 47), QColor(0, 160, 0));    // creature over the object
    EXPECT_EQ(a.pixel(51, 51), QColor(0, 0, 200));    // sense picture on top
    EXPECT_EQ(a.pixel(49 + 5, 49), zo::kSelectionColour);
    EXPECT_TRUE(inPalette(a.pixel(49 + 6, 49)));  // best ring, on creature 1
    EXPECT_EQ(a.pixel(149 + 6, 49), kGround);
    EXPECT_EQ(a.pixel(20, 20), kGround);
    EXPECT_EQ(loop.bestPosition(), 1);
}

TEST_F(LoopTest, MovesByTheStepsAndWrapsRoundEveryEdge) {
    // Arena 200 x 100: positions stay within 3..196 and 3..96.
    struct Case {
        int x, y, dx, dy, ex, ey;
    } cases[] = {
        {100, 5, 0, -3, 100, 96},    // y 2 -> H - 4
        {100, 90, 0, 7, 100, 3},     // y 97 = H - 3 -> 3
        {100, 10, 0, -7, 100, 3},    // exactly 3 stays
        {100, 90, 0, 6, 100, 96},    // exactly H - 4 stays
        {5, 50, -3, 0, 196, 50},     // x 2 -> W - 4
        {190, 50, 7, 0, 3, 50},      // x 197 = W - 3 -> 3
        {10, 50, -7, 0, 3, 50},      // exactly 3 stays
        {190, 50, 6, 0, 196, 50},    // exactly W - 4 stays
        {32767, 50, 1, 0, 196, 50},  // past 32767 wraps negative, then the edge rule
        {50, 32767, 0, 1, 50, 96},   // the same downwards
        {32000, 32000, 1000, 1000, 196, 96},
        {-32768, 50, -1, 0, 3, 50},  // wraps to 32767, beyond W - 4
        {150, 50, 100, 0, 3, 50},
    };
    for (const Case& k : cases) {
        addCreature(s, log, k.x, k.y, static_cast<int16_t>(k.dx), static_cast<int16_t>(k.dy));
    }
    loop.enter();
    ASSERT_EQ(loop.runCycles(1), 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = s.creatures.at(static_cast<int>(i) + 1);
        EXPECT_EQ(c.Xpos(), cases[i].ex) << "case " << i;
        EXPECT_EQ(c.Ypos(), cases[i].ey) << "case " << i;
    }
}

TEST_F(LoopTest, SelectionAndBestRingsGoOnTheRightCreatureOnlyWhenDrawing) {
    struct Case {
        const char* what;
        int selected;
        int16_t showBest;
        uint8_t graphics;
        std::vector<int16_t> energies;
        int selectionRingOn;  // creature index, 0 = none
        int bestRingOn;
    } cases[] = {
        {"nothing selected, best off", 0, 0, 1, {5, 9, 7}, 0, 0},
        {"second selected", 2, 0, 1, {5, 9, 7}, 2, 0},
        {"best is the highest", 0, -1, 1, {5, 9, 7}, 0, 2},
        {"a tie rings the earlier", 3, -1, 1, {5, 9, 9}, 3, 2},
        {"all at -31000 ring nothing", 0, -1, 1, {-31000, -31000, -31000}, 0, 0},
        {"graphics off draws no ring", 2, -1, 0, {5, 9, 7}, 0, 0},
        {"ShowBest must be exactly -1", 0, 1, 1, {5, 9, 7}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        zo::SimulationState st;
        st.arena.resize(200, 100);
        st.arena.setBackgroundColour(kGround);
        st.PauseTag.clear();
        for (int i = 0; i < 3; ++i)
            addCreature(st, log, 30 + 50 * i, 40)->setEnergia(k.energies[size_t(i)]);
        st.SelectedCreature = static_cast<int16_t>(k.selected);
        st.ShowBest = k.showBest;
        SimulationLoop l(st, SimulationLoop::Drive::Manual);
        l.enter();
        st.GraphicsOn = k.graphics;
        l.runCycles(1);
        for (int i = 1; i <= 3; ++i) {
            const auto& c = st.creatures.at(i);
            const QColor sel = st.arena.pixel(c.Xpos() - 1 + 5, c.Ypos() - 1);
            const QColor best = st.arena.pixel(c.Xpos() - 1 + 6, c.Ypos() - 1);
            EXPECT_EQ(sel == zo::kSelectionColour, i == k.selectionRingOn) << "creature " << i;
            EXPECT_EQ(inPalette(best), i == k.bestRingOn) << "creature " << i;
        }
        if (k.showBest == -1 && k.graphics == 0) {
            EXPECT_EQ(l.bestPosition(), 2);
        }
    }
}

TEST_F(LoopTest, BestPositionIsKeptWhileNoEnergyBeatsTheFloorAndResetOnEntry) {
    auto c1 = addCreature(s, log, 30, 40);
    auto c2 = addCreature(s, log, 120, 40);
    c1->setEnergia(5);
    c2->setEnergia(10);
    s.ShowBest = -1;
    std::vector<int> changes;
    QObject::connect(&loop, &SimulationLoop::bestCreatureChanged,
                     [&](int p) { changes.push_back(p); });
    loop.enter();
    loop.runCycles(1);
    c1->setEnergia(-31000);
    c2->setEnergia(-32000);
    loop.runCycles(2);
    EXPECT_EQ(loop.bestPosition(), 2);
    EXPECT_TRUE(inPalette(s.arena.pixel(119 + 6, 39)));  // still ringed
    EXPECT_EQ(changes, std::vector<int>{2});
    loop.enter();
    EXPECT_EQ(loop.bestPosition(), 0);
    loop.runCycles(1);
    EXPECT_EQ(s.arena.pixel(119 + 6, 39), kGround);
}

TEST_F(LoopTest, SensePicturesAreFetchedOnlyWhenDrawingButNumImageIsZeroedEveryCycle) {
    struct Case {
        uint8_t graphics;
        int16_t queued;
        int getImages;
    } cases[] = {{1, 2, 3}, {1, 0, 0}, {0, 2, 0}, {0, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "graphics " << int(k.graphics) << " queued " << k.queued);
        log.clear();
        zo::SimulationState st;
        st.arena.resize(100, 100);
        st.PauseTag.clear();
        addCreature(st, log, 50, 50);
        auto sense = std::make_shared<RecordingSense>(log, "s");
        st.SensiCollection.Add(sense);
        SimulationLoop l(st, SimulationLoop::Drive::Manual);
        l.enter();
        st.GraphicsOn = k.graphics;
        for (int cycle = 0; cycle < 3; ++cycle) {
            sense->queued = k.queued;  // the sense queues again every cycle
            ASSERT_EQ(l.runCycles(1), 1);
            EXPECT_EQ(sense->queued, 0);
        }
        EXPECT_EQ(log.count("s.GetImage(2)"), k.getImages);
        EXPECT_EQ(log.count("s.setNumImage(0)"), 3);
    }
}

TEST_F(LoopTest, AFailingCallIsPassedOverAndTheLoopGoesOn) {
    struct Case {
        const char* what;
        std::function<void(zo::SimulationState&, Log&)> arrange;
        Calls stillCalledEachCycle;
    };
    const Case cases[] = {
        {"creature step",
         [](zo::SimulationState& st, Log&) {
             static_cast<FakeCreature&>(st.creatures.at(1)).fail = true;
         },
         {"c1.Esegui", "c2.Esegui", "o1.Esegui(2,2)", "l1.Esegui(2,1)"}},
        {"object",
         [](zo::SimulationState& st, Log&) {
             static_cast<RecordingObject&>(*st.OggettiCollection.Item(1)).fail = true;
         },
         {"o1.Esegui(2,2)", "o2.Esegui(2,2)", "l1.Esegui(2,1)"}},
        {"object without a picture",
         [](zo::SimulationState& st, Log&) {
             st.OggettiCollection.Item(1)->setBmpImage(VARIANT());
         },
         {"o2.Esegui(2,2)", "l1.Esegui(2,1)", "s1.setNumImage(0)"}},
        {"law",
         [](zo::SimulationState& st, Log& log) {
             static_cast<RecordingLaw&>(*st.LeggiCollection.Item(1)).fail = true;
             st.LeggiCollection.Add(std::make_shared<RecordingLaw>(log, "l2"));
         },
         {"l1.Esegui(2,1)", "l2.Esegui(2,1)", "s1.setNumImage(0)"}},
        {"sense pictures",
         [](zo::SimulationState& st, Log&) {
             auto& s1 = static_cast<RecordingSense&>(*st.SensiCollection.Item(1));
             s1.failGetImage = true;
             s1.keepQueue = true;
             s1.queued = 1;
         },
         {"s1.GetImage(1)", "s1.setNumImage(0)"}},
        {"sense count",
         [](zo::SimulationState& st, Log&) {
             static_cast<RecordingSense&>(*st.SensiCollection.Item(1)).failNumImage = true;
         },
         {"s1.NumImage", "s1.setNumImage(0)"}},
        {"an empty entry that a plug-in put in the collection",
         [](zo::SimulationState& st, Log&) { st.creatures.collection().Add(nullptr); },
         {"c1.Esegui", "c2.Esegui", "o1.Esegui(3,2)", "l1.Esegui(3,1)"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Log lg;
        zo::SimulationState st;
        st.arena.resize(200, 100);
        st.PauseTag.clear();
        addCreature(st, lg, 50, 50, 2, 0);
        auto c2 = addCreature(st, lg, 100, 50, 2, 0);
        st.OggettiCollection.Add(std::make_shared<RecordingObject>(lg, "o1", 20, 20, Qt::red));
        st.OggettiCollection.Add(std::make_shared<RecordingObject>(lg, "o2", 60, 20, Qt::blue));
        st.LeggiCollection.Add(std::make_shared<RecordingLaw>(lg, "l1"));
        st.SensiCollection.Add(std::make_shared<RecordingSense>(lg, "s1"));
        k.arrange(st, lg);
        SimulationLoop l(st, SimulationLoop::Drive::Manual);
        l.enter();
        ASSERT_EQ(l.runCycles(2), 2);
        EXPECT_EQ(st.Cicli, 2);
        for (const auto& call : k.stillCalledEachCycle) EXPECT_EQ(lg.count(call), 2) << call;
        EXPECT_EQ(c2->Xpos(), 104);
        if (std::string(k.what) == "creature step") {  // a failed step still moves
            EXPECT_EQ(st.creatures.at(1).Xpos(), 54);
        }
    }
}

// The positions grid is the plug-ins' for the steps and for the objects'
// turn: a move in either makes the rest of that phase scan, the next phase
// has a grid of its own, and between phases there is none.
TEST_F(LoopTest, ThePositionsGridHoldsForItsPhaseUntilACreatureMoves) {
    using Found = std::vector<bool>;
    auto found = [](const NomletCollection& n) {
        return zo::CreatureGrid::publishedFor(n) != nullptr;
    };
    struct Looker : FakeCreature {
        using FakeCreature::FakeCreature;
        Found seen;
        bool moves = false;
        void Esegui(SensiCollection&, NomletCollection& n, OggettiCollection&) override {
            seen.push_back(zo::CreatureGrid::publishedFor(n) != nullptr);
            if (moves) setYpos(Ypos());  // in place, but a move all the same
        }
    };
    struct Mover : EstensioneOggetti {
        Found seen;
        void Esegui(NomletCollection& n, OggettiCollection&) override {
            seen.push_back(zo::CreatureGrid::publishedFor(n) != nullptr);
            n.Item(2)->setXpos(n.Item(2)->Xpos());
            seen.push_back(zo::CreatureGrid::publishedFor(n) != nullptr);
        }
    };
    auto first = std::make_shared<Looker>(log, QStringLiteral("a"), 50, 50);
    auto second = std::make_shared<Looker>(log, QStringLiteral("b"), 60, 50);
    first->moves = true;
    s.creatures.add(first);
    s.creatures.add(second);
    auto o1 = std::make_shared<Mover>(), o2 = std::make_shared<Mover>();
    s.OggettiCollection.Add(o1);
    s.OggettiCollection.Add(o2);
    loop.enter();
    EXPECT_FALSE(found(s.creatures.collection()));
    loop.tick();  // the steps, then the yield
    EXPECT_FALSE(found(s.creatures.collection()));
    EXPECT_EQ(first->seen, (Found{true}));
    EXPECT_EQ(second->seen, (Found{false}));
    ASSERT_EQ(loop.runCycles(1), 1);
    EXPECT_EQ(o1->seen, (Found{true, false}));
    EXPECT_EQ(o2->seen, (Found{false, false}));
    EXPECT_FALSE(found(s.creatures.collection()));
    EXPECT_EQ(zo::CreatureGrid::published(), nullptr);
    ASSERT_EQ(loop.runCycles(1), 1);
    EXPECT_EQ(first->seen, (Found{true, true}));
    EXPECT_EQ(o1->seen, (Found{true, false, true, false}));
    // A creature that left the world no longer counts in it.
    const auto gone = s.creatures.item(2);
    s.creatures.remove(2);
    const zo::MoveCount& moves = s.creatures.moves();
    const uint64_t before = moves.value();
    gone->setXpos(1);
    EXPECT_EQ(moves.value(), before);
    first->setXpos(1);
    EXPECT_EQ(moves.value(), before + 1);
}

TEST_F(LoopTest, CreaturesInsertedDuringTheYieldMoveThisCycleAndStepFromTheNext) {
    zo::Random::instance().setSeed(11);
    s.arena.resize(300, 200);
    auto sense = std::make_shared<RecordingSense>(log, "s");
    s.SensiCollection.Add(sense);
    zo::population::seedPopulation(s, {2, 60});
    loop.enter();
    loop.tick();  // network steps, then the yield
    ASSERT_EQ(loop.position(), SimulationLoop::Position::AfterNetwork);

    ASSERT_EQ(zo::population::insertCreatures(s, QStringLiteral("3")), 3);
    ASSERT_EQ(s.creatures.count(), 5);
    std::vector<int> x0;
    for (int i = 3; i <= 5; ++i) {
        s.creatures.at(i).setXstep(7);  // as a sense would have set it
        x0.push_back(s.creatures.at(i).Xpos());
    }
    auto steppedBy = [&](int i) {
        return log.count("s.Esegui(" + s.creatures.at(i).name().toStdString() + ")");
    };
    log.clear();
    ASSERT_EQ(loop.runCycles(1), 1);  // the rest of the cycle
    for (int i = 3; i <= 5; ++i) {
        EXPECT_EQ(s.creatures.at(i).Xpos(), x0[size_t(i - 3)] + 7);
        EXPECT_EQ(steppedBy(i), 0);
    }
    ASSERT_EQ(loop.runCycles(1), 1);
    for (int i = 1; i <= 5; ++i) EXPECT_GT(steppedBy(i), 0) << i;
    zo::Random::instance().clearSeed();
}

TEST_F(LoopTest, ClearsubDuringTheYieldEmptiesTheRestOfTheCycleAndEndsTheLoop) {
    addCreature(s, log, 50, 50, 1, 0);
    s.OggettiCollection.Add(std::make_shared<RecordingObject>(log, "o1", 20, 20, Qt::red));
    s.LeggiCollection.Add(std::make_shared<RecordingLaw>(log, "l1"));
    s.SensiCollection.Add(std::make_shared<RecordingSense>(log, "s1"));
    int finished = 0;
    QObject::connect(&loop, &SimulationLoop::finished, [&] { ++finished; });
    loop.enter();
    loop.tick();
    ASSERT_EQ(loop.position(), SimulationLoop::Position::AfterNetwork);
    s.clearsub();
    loop.tick();

    EXPECT_EQ(after("yield"), Calls{"yield"});  // no object, law or sense acted
    EXPECT_EQ(s.Cicli, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(loop.isRunning());
    const QImage& img = s.arena.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.pixelColor(x, y), kGround);
}

TEST_F(LoopTest, PauseHoldsBetweenCyclesAndAnEmptiedPopulationEndsOnlyAfterIt) {
    addCreature(s, log, 50, 50, 1, 0);
    s.PauseTag = QStringLiteral("1");
    loop.enter();
    loop.tick();
    EXPECT_EQ(s.Cicli, 0);
    loop.tick();  // completes the cycle, then waits
    EXPECT_EQ(s.Cicli, 1);
    EXPECT_EQ(loop.position(), SimulationLoop::Position::PauseTest);
    log.clear();
    for (int i = 0; i < 3; ++i) loop.tick();
    EXPECT_EQ(loop.runCycles(5), 0);
    EXPECT_EQ(s.Cicli, 1);
    EXPECT_EQ(log.calls, (Calls{"yield", "yield", "yield"}));  // waiting, nothing acts

    s.PauseTag = QStringLiteral("0");  // any text pauses
    loop.tick();
    EXPECT_EQ(s.Cicli, 1);
    s.PauseTag.clear();
    loop.tick();
    EXPECT_EQ(log.count("c1.Esegui"), 1);
    loop.tick();
    EXPECT_EQ(s.Cicli, 2);

    s.PauseTag = QStringLiteral("1");
    loop.runCycles(1);
    s.clearsub();
    loop.tick();
    EXPECT_TRUE(loop.isRunning());
    s.PauseTag.clear();
    loop.tick();
    EXPECT_FALSE(loop.isRunning());
}

TEST_F(LoopTest, YieldsEveryCycleWithGraphicsAndEveryFifthWithout) {
    addCreature(s, log, 50, 50);
    loop.enter();
    loop.runCycles(10);
    EXPECT_EQ(log.count("yield"), 10);
    log.clear();
    s.setGraphics(false);
    s.arena.clear();
    const uint64_t before = s.arena.revision();
    loop.runCycles(10);
    EXPECT_EQ(log.count("yield"), 2);
    EXPECT_EQ(s.Cicli, 20);
    EXPECT_EQ(s.arena.revision(), before);  // neither cleared nor drawn
}

// With graphics off the loop yields after the network steps of every fifth
// cycle, counting from its entry; a new entry starts the count again.
TEST_F(LoopTest, FastModeYieldsOnEveryFifthCycleCountedFromTheEntry) {
    addCreature(s, log, 50, 50);
    QObject::connect(&loop, &SimulationLoop::cycleDone,
                     [this](int32_t n) { log.add("cycle " + std::to_string(n)); });
    // Cycle numbers after which a yield came, up to the next cycle's end.
    auto yieldsAfter = [this] {
        std::vector<int> out;
        int cycles = 0;
        for (const auto& call : log.calls) {
            if (call.rfind("cycle ", 0) == 0) ++cycles;
            if (call == "yield") out.push_back(cycles);
        }
        return out;
    };
    loop.enter();
    s.setGraphics(false);
    ASSERT_EQ(loop.runCycles(12), 12);
    EXPECT_EQ(yieldsAfter(), (std::vector<int>{4, 9}));  // in cycles 5 and 10

    // Four cycles into the count (12 + 2), the loop is entered again.
    log.clear();
    loop.runCycles(2);
    loop.enter();
    s.setGraphics(false);
    log.clear();
    loop.runCycles(7);
    EXPECT_EQ(yieldsAfter(), std::vector<int>{4});
}

// Objects are drawn with their picture's corner at (MouseX - 8, MouseY - 8),
// creatures at (Xpos - 4, Ypos - 4): every edge pixel is pinned.
TEST_F(LoopTest, ObjectsAndCreaturesAreDrawnAtTheirOffsets) {
    addCreature(s, log, 150, 50);  // 7 x 7, green
    s.OggettiCollection.Add(
        std::make_shared<RecordingObject>(log, "o1", 50, 50, QColor(200, 100, 0)));  // 16 x 16
    loop.enter();
    ASSERT_EQ(loop.runCycles(1), 1);
    const auto& a = s.arena;
    const QColor object(200, 100, 0), creature(0, 160, 0);
    struct Box {
        int left, top, right, bottom;
        QColor colour;
    } boxes[] = {{42, 42, 57, 57, object}, {146, 46, 152, 52, creature}};
    for (const Box& b : boxes) {
        for (int x : {b.left, b.right})
            for (int y : {b.top, b.bottom}) EXPECT_EQ(a.pixel(x, y), b.colour) << x << "," << y;
        EXPECT_EQ(a.pixel(b.left - 1, b.top), kGround);
        EXPECT_EQ(a.pixel(b.left, b.top - 1), kGround);
        EXPECT_EQ(a.pixel(b.right + 1, b.bottom), kGround);
        EXPECT_EQ(a.pixel(b.right, b.bottom + 1), kGround);
    }
}

TEST_F(LoopTest, EnteringAgainDuringAYieldRestartsWithTheNewPopulation) {
    addCreature(s, log, 50, 50);
    loop.enter();
    loop.runCycles(3);
    s.DragObject = 2;
    loop.tick();
    // "OK" of a new simulation, inside the yield.
    zo::SimulationState& st = s;
    st.creatures.clear();
    addCreature(st, log, 80, 50)->setName(QStringLiteral("n1"));
    int entered = 0;
    QObject::connect(&loop, &SimulationLoop::entered, [&] { ++entered; });
    loop.enter();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(s.Cicli, 0);
    EXPECT_EQ(s.DragObject, -1);
    log.clear();
    loop.runCycles(2);
    EXPECT_EQ(s.Cicli, 2);
    EXPECT_EQ(log.calls, (Calls{"n1.Esegui", "yield", "n1.Esegui", "yield"}));
    EXPECT_TRUE(loop.isRunning());
}

TEST_F(LoopTest, AnEmptyPopulationReturnsRightAfterTheEntrySteps) {
    s.GraphicsOn = 0;
    s.Cicli = 9;
    loop.enter();
    EXPECT_EQ(s.GraphicsOn, 1);
    EXPECT_EQ(s.Cicli, 0);
    EXPECT_EQ(loop.runCycles(3), 0);
    EXPECT_FALSE(loop.isRunning());
}

// Driven by its timer, the loop advances only through the event loop, and not
// while a dialog holds it. Everything is counted in turns of the event loop
// and in cycles, never in time: with an idle interval of 0 the timer fires at
// every turn, held or not.
TEST(LoopDriven, TheEventLoopRunsCyclesButNotWhileADialogHoldsIt) {
    Log log;
    zo::SimulationState s;
    s.arena.resize(100, 100);
    s.PauseTag.clear();
    addCreature(s, log, 50, 50);
    SimulationLoop loop(s);
    loop.setIdleInterval(0);
    int ticks = 0;  // timer firings, run or refused
    QObject::connect(&loop, &SimulationLoop::yielded, [&] { ++ticks; });
    // Turns of the event loop until 'done', at most 'limit'.
    auto turns = [](int limit, const std::function<bool()>& done) {
        int n = 0;
        while (n < limit && !done()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            ++n;
        }
        return n;
    };
    loop.enter();
    EXPECT_EQ(s.Cicli, 0);  // entering runs nothing
    EXPECT_LT(turns(100000, [&] { return s.Cicli >= 5; }), 100000);
    {
        zo::LoopHold hold;
        const int32_t held = s.Cicli;
        const int before = ticks;
        turns(200, [] { return false; });
        EXPECT_EQ(s.Cicli, held);
        EXPECT_EQ(ticks, before);  // no step of a cycle either
        EXPECT_TRUE(loop.isRunning());
    }
    const int32_t released = s.Cicli;
    EXPECT_LT(turns(100000, [&] { return s.Cicli >= released + 5; }), 100000);

    s.clearsub();
    EXPECT_LT(turns(100000, [&] { return !loop.isRunning(); }), 100000);
}

// The pace, read from a clock the test moves: cycles start no sooner than
// the pace allows, a little lateness is caught up, and a world that waited
// long (a pause, a dialog) starts counting afresh instead of bursting.
TEST(LoopPace, CyclesKeepToThePaceOfTheClock) {
    Log log;
    zo::SimulationState s;
    s.arena.resize(100, 100);
    s.PauseTag.clear();
    addCreature(s, log, 50, 50);
    SimulationLoop loop(s, SimulationLoop::Drive::Manual);
    qint64 now = 0;
    loop.setClock([&] { return now; });
    loop.setPace(10);  // a cycle every 100 ms
    loop.enter();
    // The count after many timer firings at that moment.
    auto at = [&](int ms) {
        now = qint64{ms} * 1'000'000;
        for (int i = 0; i < 40; ++i) loop.tick();
        return s.Cicli;
    };
    // 150 ms late at 350, the cycles due at 200 and 300 both run; far
    // behind at 900, one runs and the next is due 100 ms from there.
    const struct {
        int ms;
        int32_t cycles;
    } steps[] = {{0, 1},   {99, 1},  {100, 2}, {350, 4}, {399, 4},
                 {400, 5}, {900, 6}, {999, 6}, {1000, 7}};
    for (const auto& k : steps) EXPECT_EQ(at(k.ms), k.cycles) << "at " << k.ms << " ms";

    s.PauseTag = QStringLiteral("1");
    EXPECT_EQ(at(2000), 7);
    s.PauseTag.clear();
    EXPECT_EQ(at(62000), 8);  // a minute paused: no burst on resuming
    EXPECT_EQ(at(62100), 9);

    // Runs by hand and single steps do not wait for the pace.
    EXPECT_EQ(loop.runCycles(5), 5);
    s.PauseTag = QStringLiteral("1");
    EXPECT_TRUE(loop.step());
    EXPECT_EQ(s.Cicli, 15);

    // No pace: the first firing starts a cycle, each one after ends one.
    s.PauseTag.clear();
    loop.setPace(0);
    EXPECT_EQ(at(62100), 15 + 39);
}

// At any pace a cycle calls the same things in the same order and draws the
// same picture: only the waits between cycles differ.
TEST(LoopPace, AnyPaceKeepsWhatTheCyclesDo) {
    struct Run {
        Log log;
        zo::SimulationState s;
        SimulationLoop loop{s, SimulationLoop::Drive::Manual};
        Run() {
            s.arena.resize(200, 100);
            s.PauseTag.clear();
            addCreature(s, log, 50, 50, 3, -2);
            addCreature(s, log, 150, 50, -5, 1);
            s.OggettiCollection.Add(
                std::make_shared<RecordingObject>(log, "o", 80, 40, QColor(200, 100, 0)));
            s.LeggiCollection.Add(std::make_shared<RecordingLaw>(log, "l"));
            s.SensiCollection.Add(std::make_shared<RecordingSense>(log, "s"));
            // What four cycles did, whatever the firing that ends the fourth
            // goes on to do.
            QObject::connect(&loop, &SimulationLoop::cycleDone, [this](int32_t cicli) {
                if (cicli != 4) return;
                calls = log.calls;
                picture = s.arena.image();
            });
            loop.enter();
        }
        Calls calls;
        QImage picture;
    };
    Run plain;
    ASSERT_EQ(plain.loop.runCycles(4), 4);

    for (int pace : {10, 60, 600}) {
        SCOPED_TRACE(pace);
        Run paced;
        qint64 now = 0;
        paced.loop.setClock([&] { return now; });
        paced.loop.setPace(pace);
        for (int firing = 0; firing < 10000 && paced.s.Cicli < 4; ++firing) {
            paced.loop.tick();
            now += 3'000'000;
        }
        ASSERT_EQ(paced.s.Cicli, 4);
        EXPECT_EQ(paced.calls, plain.calls);
        EXPECT_EQ(paced.picture, plain.picture);
    }
}
