#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <tuple>

#include "EstensioniSensi.h"
#include "EstensioniSensiRapide.h"
#include "creature/NomClass.h"
#include "creature/SenseRoster.h"
#include "creature/WideStep.h"
#include "tests/support/ScriptedDraws.h"
#include "zo/Failure.h"
#include "zo/Random.h"

namespace {

struct Cell {
    int16_t tipo = NomClass::kLogicCell;
    int16_t tab = 0;
    int16_t in1 = -1, in2 = -1, in3 = -1, in4 = -1;
    int16_t sw = 0;
};

// A creature whose network is exactly these cells (places 0, 1, 2, ...).
std::shared_ptr<NomClass> makeNet(const std::vector<Cell>& cells) {
    auto c = std::make_shared<NomClass>();
    DnaArray dna(0, static_cast<int>(cells.size()) - 1);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const Cell& k = cells[static_cast<size_t>(i)];
        int16_t fields[9] = {k.tipo, k.tab, k.sw, k.in1, k.in2, k.in3, k.in4, int16_t(i), 0};
        for (int f = 0; f < 9; ++f) dna(f, i) = fields[f];
    }
    c->setNcelle(static_cast<int16_t>(cells.size() - 1));
    c->CreaClone(dna);
    return c;
}

int state(const NomClass& c, int cell) {
    return c.cell(cell).Stato;
}

DnaArray genome(NomClass& c) {
    DnaArray d(0, 1000);
    c.TakeDna(d);
    return d;
}

bool sameCells(const DnaArray& a, const DnaArray& b, int first, int last) {
    for (int c = first; c <= last; ++c)
        for (int f = 0; f < 9; ++f)
            if (a(f, c) != b(f, c)) return false;
    return true;
}

// Logs every call; 'act' may change what the sense hands back.
struct RecordingSense : EstensioneSensi {
    struct Call {
        int16_t sw;
        uint8_t risultato;
        _NomClass* name;
        int16_t xstep;
    };
    std::vector<Call> calls;
    std::function<void(int16_t&, std::shared_ptr<_NomClass>&, uint8_t&)> act;
    void Esegui(int16_t& sw, NomletCollection&, OggettiCollection&,
                std::shared_ptr<_NomClass>& name, uint8_t& r) override {
        calls.push_back({sw, r, name.get(), name->Xstep()});
        if (act) act(sw, name, r);
    }
};

struct World {
    SensiCollection sensi;
    NomletCollection nomlet;
    OggettiCollection oggetti;
    void step(NomClass& c) { c.Esegui(sensi, nomlet, oggetti); }
};

constexpr int16_t kConst1 = 2;     // all inputs 0 -> bit 1 -> state 1
constexpr int16_t kCopy = -32768;  // 1 only when all four inputs are 1
constexpr int16_t kNot = 2;        // inverter when the four inputs are the same cell

}  // namespace

TEST(Creature, CreationDefaults) {
    NomClass c;
    EXPECT_EQ(c.ID(), 22222);
    EXPECT_GE(c.Energia(), 31000);
    EXPECT_LE(c.Energia(), 31300);
    EXPECT_EQ(c.Ncelle(), 0);
    EXPECT_EQ(c.kcon(), 0);
    EXPECT_EQ(c.BmpImage(), nullptr);
    EXPECT_TRUE(c.BmpNum().isEmpty());
    EXPECT_EQ(c.storedBmpNum(), 0);
    EXPECT_TRUE(c.name().isEmpty());
}

// Every one of the 16 input patterns reads bit idx (1..16) of the sign-widened table.
TEST(NetworkStep, TruthTableIndexing) {
    for (int16_t table : {int16_t(-32768), int16_t(2), int16_t(1), int16_t(0x5A5A), int16_t(-1),
                          int16_t(0x1234), int16_t(-21846)}) {
        for (int pattern = 0; pattern < 16; ++pattern) {
            auto in = [&](int bit) -> int16_t { return (pattern >> bit) & 1 ? 0 : -1; };
            auto c = makeNet({{NomClass::kLogicCell, kConst1},
                              {NomClass::kLogicCell, table, in(0), in(1), in(2), in(3)}});
            World w;
            w.step(*c);
            w.step(*c);
            const int idx = pattern + 1;
            const int expected = (static_cast<int32_t>(table) >> idx) & 1;
            EXPECT_EQ(state(*c, 1), expected) << "table " << table << " idx " << idx;
        }
    }
    // With only bit 15 set, exactly idx 15 and 16 give 1 (bit 16 repeats the sign).
    auto c =
        makeNet({{NomClass::kLogicCell, kConst1}, {NomClass::kLogicCell, -32768, -1, 0, 0, 0}});
    World w;
    w.step(*c);
    w.step(*c);
    EXPECT_EQ(state(*c, 1), 1);
}

TEST(NetworkStep, AllCellsChangeTogether) {
    // A ring: 0 = NOT 2, 1 = copy 0, 2 = copy 1. A sequential update would
    // carry the first change through the whole ring in one step.
    auto c = makeNet({{NomClass::kLogicCell, kNot, 2, 2, 2, 2},
                      {NomClass::kLogicCell, kCopy, 0, 0, 0, 0},
                      {NomClass::kLogicCell, kCopy, 1, 1, 1, 1}});
    World w;
    const int expected[][3] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}};
    for (const auto& e : expected) {
        w.step(*c);
        EXPECT_EQ(state(*c, 0), e[0]);
        EXPECT_EQ(state(*c, 1), e[1]);
        EXPECT_EQ(state(*c, 2), e[2]);
    }
}

TEST(NetworkStep, SenseCellsGetTheExclusiveOrAndKeepSwitch) {
    auto sense = std::make_shared<RecordingSense>();
    sense->act = [](int16_t& sw, std::shared_ptr<_NomClass>&, uint8_t&) { sw = int16_t(sw + 1); };
    // Cells 0..2 are 1 from the first step on; cell 4 is 0.
    auto c = makeNet({{NomClass::kLogicCell, kConst1},
                      {NomClass::kLogicCell, kConst1},
                      {NomClass::kLogicCell, kConst1},
                      {NomClass::kSenseCell, 1, 0, -1, -1, -1, 100},  // one input at 1
                      {NomClass::kLogicCell, 0},
                      {NomClass::kSenseCell, 1, 0, 1, -1, 4, 200},   // two at 1
                      {NomClass::kSenseCell, 1, 0, 1, 2, 4, 300}});  // three at 1
    World w;
    w.sensi.Add(sense);
    w.step(*c);
    ASSERT_EQ(sense->calls.size(), 3u);
    for (const auto& call : sense->calls) EXPECT_EQ(call.risultato, 0);
    EXPECT_EQ(sense->calls[0].sw, 100);
    EXPECT_EQ(sense->calls[0].name, c.get());

    w.step(*c);
    ASSERT_EQ(sense->calls.size(), 6u);
    EXPECT_EQ(sense->calls[3].risultato, 1);
    EXPECT_EQ(sense->calls[4].risultato, 0);
    EXPECT_EQ(sense->calls[5].risultato, 1);
    // Switch is the cell's own field: the sense's write is seen next step and exported.
    EXPECT_EQ(sense->calls[3].sw, 101);
    EXPECT_EQ(genome(*c)(2, 3), 102);
    // A sense that leaves Risultato alone makes it the cell's next state.
    EXPECT_EQ(state(*c, 3), 1);
    EXPECT_EQ(state(*c, 5), 0);
    EXPECT_EQ(state(*c, 6), 1);
}

TEST(NetworkStep, SenseResultAndSelfReference) {
    auto other = std::make_shared<NomClass>();
    auto first = std::make_shared<RecordingSense>();
    auto second = std::make_shared<RecordingSense>();
    first->act = [&](int16_t&, std::shared_ptr<_NomClass>& name, uint8_t& r) {
        name->setXstep(7);
        name = other;  // the creature keeps this reference for the rest of the step
        r = 1;
    };
    auto c = makeNet({{NomClass::kSenseCell, 1}, {NomClass::kSenseCell, 2}});
    World w;
    w.sensi.Add(first);
    w.sensi.Add(second);
    w.step(*c);
    ASSERT_EQ(second->calls.size(), 1u);
    EXPECT_EQ(second->calls[0].name, other.get());
    EXPECT_EQ(state(*c, 0), 1);
    EXPECT_EQ(c->Xstep(), 7);
    w.step(*c);  // a new step starts from the creature itself, steps reset
    EXPECT_EQ(first->calls[1].name, c.get());
    EXPECT_EQ(first->calls[1].xstep, 0);
    EXPECT_EQ(second->calls[1].name, other.get());
}

TEST(NetworkStep, OutOfRangeSenseNumberActsAsXorGate) {
    auto sense = std::make_shared<RecordingSense>();
    for (int16_t tab : {int16_t(0), int16_t(2), int16_t(-1), int16_t(32767)}) {
        auto c =
            makeNet({{NomClass::kLogicCell, kConst1}, {NomClass::kSenseCell, tab, 0, -1, -1, -1}});
        World w;
        w.sensi.Add(sense);
        w.step(*c);
        w.step(*c);
        EXPECT_EQ(state(*c, 1), 1) << tab;
    }
    EXPECT_TRUE(sense->calls.empty());
    // No senses at all: every sense cell is a gate.
    auto c = makeNet({{NomClass::kLogicCell, kConst1}, {NomClass::kSenseCell, 1, 0, 0, -1, -1}});
    World w;
    w.step(*c);
    w.step(*c);
    EXPECT_EQ(state(*c, 1), 0);
}

TEST(NetworkStep, FailingSenseLeavesEveryStateUnchanged) {
    auto sense = std::make_shared<RecordingSense>();
    bool fail = false;
    sense->act = [&](int16_t& sw, std::shared_ptr<_NomClass>& name, uint8_t&) {
        name->setYstep(3);
        sw = 99;
        if (fail) throw zo::Failure("sense failed");
    };
    auto c = makeNet({{NomClass::kLogicCell, kNot, 0, 0, 0, 0},  // toggles every step
                      {NomClass::kSenseCell, 1}});
    World w;
    w.sensi.Add(sense);
    w.step(*c);
    EXPECT_EQ(state(*c, 0), 1);
    fail = true;
    EXPECT_THROW(w.step(*c), zo::Failure);
    EXPECT_EQ(state(*c, 0), 1);  // not toggled
    EXPECT_EQ(c->Ystep(), 3);    // what was set before the failure stays
    EXPECT_EQ(genome(*c)(2, 1), 99);
    fail = false;
    w.step(*c);
    EXPECT_EQ(state(*c, 0), 0);
}

namespace {
// A fast sense of its own: each call counts up its cells' words and answers
// the inverse of what the cell got; `lazy` leaves inactive cells alone; the
// second kind may fail, after its words changed.
template <int Kind>
struct WordSense : EstensioneSensi, _EstensioneSensiRapida {
    bool lazy = Kind == 1;
    bool fail = false;
    int bump = Kind;  // added to the word
    void Esegui(int16_t& sw, NomletCollection&, OggettiCollection&, std::shared_ptr<_NomClass>&,
                uint8_t& r) override {
        if (lazy && r == 0) return;
        sw = static_cast<int16_t>(sw + bump);
        r = static_cast<uint8_t>(r ^ 1);
        if (fail) throw zo::Failure("sense failed");
    }
    uint32_t Promesse() const override { return (lazy ? kLasciaInattive : 0) | kNonFallisce; }
    // The cells it was handed at once, and how many of them were inactive.
    int handed = 0, inactive = 0;
    void EseguiCelle(CelleSensoRapide& c) override {
        std::shared_ptr<_NomClass> none;
        for (int i = 0; i < c.Count; ++i) {
            ++handed;
            inactive += c.Risultato[i] == 0;
            Esegui(c.Switch[i], c.Nomlet, c.Oggetti, none, c.Risultato[i]);
        }
    }
};
// The same sense through the sense contract alone.
struct PlainSense : EstensioneSensi {
    std::shared_ptr<_EstensioneSensi> s;
    void Esegui(int16_t& sw, NomletCollection& n, OggettiCollection& o,
                std::shared_ptr<_NomClass>& c, uint8_t& r) override {
        s->Esegui(sw, n, o, c, r);
    }
};
// The senses into one world as they are, and into the other through the
// sense contract alone.
void addSenses(World& fast, World& plain,
               std::initializer_list<std::shared_ptr<_EstensioneSensi>> senses) {
    for (const auto& s : senses) {
        fast.sensi.Add(s);
        auto p = std::make_shared<PlainSense>();
        p->s = s;
        plain.sensi.Add(p);
    }
}
}  // namespace

// Each sense taking all of a creature's cells at once: the same states and
// words as cell by cell, active and inactive cells and cells of no sense
// mixed; a sense failing half-way keeps the words changed so far and every
// state as it was.
// Both ways of stepping the logic cells: all at once where the processor
// can, one by one.
static void eachWayOfStepping(const std::function<void()>& run) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "all cells at once" : "cell by cell");
        setWideSteps(wide);
        run();
    }
    setWideSteps(true);
}

TEST(NetworkStep, SensesTakingAllTheirCellsAtOnceMatchCellByCell) {
    eachWayOfStepping([] {
        auto a = std::make_shared<WordSense<1>>();
        auto b = std::make_shared<WordSense<2>>();
        World fast, plain;
        addSenses(fast, plain, {a, b});
        const std::vector<Cell> cells = {
            {NomClass::kLogicCell, kNot, 0, 0, 0, 0},  // toggles every step
            {NomClass::kSenseCell, 2, 0, -1, -1, -1},  // active every other step
            {NomClass::kSenseCell, 1, 0, 5, -1, -1},   // reads a later sense cell
            {NomClass::kSenseCell, 1},                 // never active: left alone
            {NomClass::kSenseCell, 9, 0, 1, -1, -1},   // no such sense
            {NomClass::kSenseCell, 2},                 // never active, called all the same
            {NomClass::kSenseCell, 1, 2, -1, -1, -1},  // active after cell 2 is
            {NomClass::kSenseCell, 1, 0, 1, 2, 5}};    // four inputs
        auto f = makeNet(cells), p = makeNet(cells);
        const SenseRoster roster(fast.sensi);
        ASSERT_TRUE(roster.grouped());
        for (int step = 0; step < 6; ++step) {
            f->Esegui(roster, fast.nomlet, fast.oggetti);
            plain.step(*p);
            ASSERT_TRUE(sameCells(genome(*f), genome(*p), 0, 7)) << "step " << step;
        }
        EXPECT_EQ(genome(*f)(2, 3), 0);  // the left-alone cell's word
        EXPECT_NE(genome(*f)(2, 5), 0);
        const DnaArray before = genome(*f);
        b->fail = true;
        EXPECT_THROW(f->Esegui(roster, fast.nomlet, fast.oggetti), zo::Failure);
        EXPECT_EQ(f->failedSense(), 1);
        const DnaArray after = genome(*f);
        for (int c = 0; c <= 7; ++c) EXPECT_EQ(after(8, c), before(8, c)) << "state of " << c;
        // The failing sense fails at its first cell, after the other sense ran.
        EXPECT_EQ(after(2, 1), before(2, 1) + 2);
        EXPECT_EQ(after(2, 5), before(2, 5));
        EXPECT_EQ(after(2, 3), 0);
        EXPECT_FALSE(sameCells(after, before, 2, 2) && sameCells(after, before, 6, 6));

        // Promises that change between passes are followed from the next pass
        // on, also when no word changes.
        b->fail = false;
        a->bump = b->bump = 0;
        f = makeNet(cells), p = makeNet(cells);
        for (int step = 0; step < 6; ++step) {
            a->lazy = step % 2 == 1;
            b->lazy = step % 3 == 0;
            const SenseRoster now(fast.sensi);
            f->Esegui(now, fast.nomlet, fast.oggetti);
            plain.step(*p);
            ASSERT_TRUE(sameCells(genome(*f), genome(*p), 0, 7))
                << "changed promises, step " << step;
        }

        // A network rebuilt under the same promises: its cells are looked up
        // again, here an inactive cell that moved from the lazy sense to the other.
        a->lazy = true;
        b->lazy = false;
        const SenseRoster same(fast.sensi);
        const std::vector<Cell> before3 = {
            {NomClass::kSenseCell, 1}, {NomClass::kSenseCell, 1}, {NomClass::kSenseCell, 2}};
        const std::vector<Cell> after3 = {
            {NomClass::kSenseCell, 1}, {NomClass::kSenseCell, 2}, {NomClass::kSenseCell, 2}};
        f = makeNet(before3);
        f->Esegui(same, fast.nomlet, fast.oggetti);
        DnaArray rewired = genome(*makeNet(after3));
        f->CreaClone(rewired);
        p = makeNet(after3);
        f->Esegui(same, fast.nomlet, fast.oggetti);
        plain.step(*p);
        EXPECT_TRUE(sameCells(genome(*f), genome(*p), 0, 2));
        EXPECT_EQ(state(*f, 1), 1);  // called though inactive, and answered
    });
}

// Random networks of mostly sense cells, of senses that take them all at
// once: the same states and words as cell by cell, whether the senses change
// words or not and leave inactive cells alone or not; a sense that leaves
// them alone is not handed them, one that does not is handed every one.
TEST(NetworkStep, ManyGroupedSenseCellsMatchCellByCell) {
    eachWayOfStepping([] {
        std::mt19937 rng(11);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        for (int trial = 0; trial < 40; ++trial) {
            auto a = std::make_shared<WordSense<1>>();
            auto b = std::make_shared<WordSense<2>>();
            a->lazy = trial % 2 == 0;
            b->lazy = trial % 4 < 2;
            a->bump = trial % 3 == 0 ? 0 : 1;
            b->bump = trial % 5 == 0 ? 0 : 3;
            World fast, plain;
            addSenses(fast, plain, {a, b});
            // Now and then only the last of the senses changes words, and
            // its cells come after all the others.
            const bool lateWords = trial % 4 == 3;
            if (lateWords) a->bump = 0;
            const int last = pick(60, 140);
            std::vector<Cell> cells(static_cast<size_t>(last + 1));
            int ofA = 0, ofB = 0;
            for (Cell& k : cells) {
                const bool sense = pick(0, 5) != 0;
                k.tipo = sense ? NomClass::kSenseCell : NomClass::kLogicCell;
                const int tab = lateWords ? (pick(0, 9) == 0 ? 2 : 1) : pick(0, 3);
                k.tab = static_cast<int16_t>(sense ? tab : pick(-32768, 32767));
                ofA += sense && tab == 1;
                ofB += sense && tab == 2;
                k.sw = static_cast<int16_t>(pick(-32768, 32767));
                for (int16_t* in : {&k.in1, &k.in2, &k.in3, &k.in4})
                    *in = static_cast<int16_t>(pick(0, 2) == 0 ? -1 : pick(0, last));
            }
            auto f = makeNet(cells), p = makeNet(cells);
            const SenseRoster roster(fast.sensi);
            ASSERT_TRUE(roster.grouped());
            for (int step = 0; step < 5; ++step) {
                a->handed = a->inactive = b->handed = b->inactive = 0;
                f->Esegui(roster, fast.nomlet, fast.oggetti);
                // Only a sense that takes its inactive cells gets them all.
                for (auto [lazy, handed, inactive, cellsOf] :
                     {std::tuple{a->lazy, a->handed, a->inactive, ofA},
                      std::tuple{b->lazy, b->handed, b->inactive, ofB}}) {
                    if (lazy)
                        EXPECT_EQ(inactive, 0);
                    else
                        EXPECT_EQ(handed, cellsOf);
                }
                plain.step(*p);
                ASSERT_TRUE(sameCells(genome(*f), genome(*p), 0, last))
                    << "trial " << trial << " (" << last + 1 << " cells), step " << step;
            }
        }
    });
}

// A sense that rebuilds the creature in the middle of a step: the cells before
// it read the states as they were, the cells after it (and the senses they
// call) the states the rebuild left.
TEST(NetworkStep, CellsAfterASenseThatRebuildsTheNetworkReadTheNewStates) {
    auto rebuild = std::make_shared<RecordingSense>();
    auto after = std::make_shared<RecordingSense>();
    auto c = makeNet({{NomClass::kLogicCell, kConst1},
                      {NomClass::kLogicCell, kCopy, 0, 0, 0, 0},
                      {NomClass::kSenseCell, 1},
                      {NomClass::kLogicCell, kCopy, 0, 0, 0, 0},
                      {NomClass::kSenseCell, 2, 0, -1, -1, -1}});
    DnaArray dna = genome(*c);
    World w;
    w.sensi.Add(rebuild);
    w.sensi.Add(after);
    w.step(*c);
    EXPECT_EQ(state(*c, 3), 0);
    rebuild->act = [&](int16_t&, std::shared_ptr<_NomClass>& name, uint8_t&) {
        name->CreaClone(dna);  // every state back to 0
    };
    w.step(*c);
    EXPECT_EQ(state(*c, 0), 1);
    EXPECT_EQ(state(*c, 1), 1);  // read cell 0 before the rebuild
    EXPECT_EQ(state(*c, 3), 0);  // and after it
    // Reads cell 0 after the rebuild: 0, where it read 1 without one.
    ASSERT_EQ(after->calls.size(), 2u);
    EXPECT_EQ(after->calls[1].risultato, 0);
    rebuild->act = nullptr;
    w.step(*c);
    EXPECT_EQ(state(*c, 3), 1);
    EXPECT_EQ(after->calls[2].risultato, 1);
}

// Random networks against a plain evaluation in cell order, written here:
// logic and sense cells mixed, inputs reaching outside the network, senses
// that hand back any byte and one that now and then rebuilds the creature
// (every state back to 0) in the middle of a step.
TEST(NetworkStep, MatchesAPlainEvaluationInCellOrder) {
    eachWayOfStepping([] {
        std::mt19937 rng(7);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        for (int trial = 0; trial < 60; ++trial) {
            // Up to past the 127 cells stepped all at once.
            const int last = pick(0, 140);
            std::vector<Cell> cells(static_cast<size_t>(last + 1));
            for (Cell& k : cells) {
                const bool sense = pick(0, 3) == 0;
                k.tipo = sense ? NomClass::kSenseCell : NomClass::kLogicCell;
                k.tab = static_cast<int16_t>(sense ? pick(0, 3) : pick(-32768, 32767));
                for (int16_t* in : {&k.in1, &k.in2, &k.in3, &k.in4})
                    *in = static_cast<int16_t>(pick(0, 9) == 0 ? pick(-3, last + 40)
                                                               : pick(-1, last));
            }
            auto c = makeNet(cells);
            const DnaArray dna = genome(*c);
            const bool rebuilds = trial % 3 == 0;

            // The same sense results in both runs: each call's byte comes from its count.
            uint32_t calls = 0;
            auto answer = [&](uint8_t& r) {
                ++calls;
                r = static_cast<uint8_t>(r + calls * 37u);
            };
            World w;
            auto s1 = std::make_shared<RecordingSense>();
            auto s2 = std::make_shared<RecordingSense>();
            s1->act = [&](int16_t&, std::shared_ptr<_NomClass>&, uint8_t& r) { answer(r); };
            s2->act = [&](int16_t&, std::shared_ptr<_NomClass>& name, uint8_t& r) {
                answer(r);
                if (rebuilds && calls % 5 == 0) name->CreaClone(const_cast<DnaArray&>(dna));
            };
            w.sensi.Add(s1);
            w.sensi.Add(s2);

            std::vector<int> st(static_cast<size_t>(last + 2), 0);  // index cell + 1
            uint32_t plainCalls = 0;
            for (int round = 0; round < 6; ++round) {
                w.step(*c);
                std::vector<int> next(static_cast<size_t>(last + 1));
                auto read = [&](int16_t in) {
                    return in >= -1 && in <= last ? st[static_cast<size_t>(in + 1)] & 255 : 0;
                };
                for (int p = 0; p <= last; ++p) {
                    const Cell& k = cells[static_cast<size_t>(p)];
                    const int a = read(k.in1), b = read(k.in2), d = read(k.in3), e = read(k.in4);
                    if (k.tipo == NomClass::kLogicCell) {
                        const unsigned idx = (8u * e + 4u * d + 2u * b + a + 1u) & 255u;
                        next[static_cast<size_t>(p)] = (int32_t{k.tab} >> std::min(idx, 31u)) & 1;
                    } else {
                        int r = a ^ b ^ d ^ e;
                        if (k.tab == 1 || k.tab == 2) {
                            ++plainCalls;
                            r = (r + plainCalls * 37u) & 255;
                            if (k.tab == 2 && rebuilds && plainCalls % 5 == 0)
                                std::fill(st.begin(), st.end(), 0);
                        }
                        next[static_cast<size_t>(p)] = r;
                    }
                }
                std::copy(next.begin(), next.end(), st.begin() + 1);
                for (int p = 0; p <= last; ++p)
                    ASSERT_EQ(state(*c, p), st[static_cast<size_t>(p + 1)])
                        << "trial " << trial << " round " << round << " cell " << p;
            }
            EXPECT_EQ(calls, plainCalls);
        }
    });
}

TEST(NetworkStep, DamagedInputsReadAsGround) {
    auto c = makeNet({{NomClass::kLogicCell, kConst1, 5000, -300, 2001, -2}});
    World w;
    w.step(*c);
    EXPECT_EQ(state(*c, 0), 1);
}

TEST(CreaNuovo, BuildsAValidNetwork) {
    SensiCollection none;
    SensiCollection two;
    two.Add(std::make_shared<EstensioneSensi>());
    two.Add(std::make_shared<EstensioneSensi>());
    std::set<int> kcons;
    bool sawGround = false;
    int senseCells = 0, cells = 0;
    for (int trial = 0; trial < 40; ++trial) {
        NomClass c;
        c.setNcelle(60);
        c.setArenaX_Ext(400);
        c.setArenaY_Ext(300);
        SensiCollection& sensi = trial % 2 ? two : none;
        c.CreaNuovo(sensi);
        kcons.insert(c.kcon());
        EXPECT_GE(c.Xpos(), 180);
        EXPECT_LE(c.Xpos(), 220);
        EXPECT_GE(c.Ypos(), 130);
        EXPECT_LE(c.Ypos(), 170);
        ASSERT_FALSE(c.BmpNum().isEmpty());
        std::set<int> places;
        for (int i = 0; i <= 60; ++i) {
            const CellRecord& k = c.cell(i);
            places.insert(k.Posto);
            EXPECT_TRUE(k.Posto >= 0 && k.Posto < 900);
            EXPECT_EQ(k.Stato, 0);
            for (int16_t in : {k.Ingresso1, k.Ingresso2, k.Ingresso3, k.Ingresso4}) {
                EXPECT_GE(in, -1);
                EXPECT_LE(in, 60);
                if (c.kcon() == 1) {
                    EXPECT_TRUE(in >= 0 && in < 60) << in;
                }
                sawGround |= in == -1;
            }
            if (&sensi == &none) {
                EXPECT_EQ(k.Tipo, NomClass::kLogicCell);
            } else {
                ++cells;
                if (k.Tipo == NomClass::kSenseCell) {
                    ++senseCells;
                    EXPECT_TRUE(k.Tabella == 1 || k.Tabella == 2);
                } else {
                    EXPECT_EQ(k.Tipo, NomClass::kLogicCell);
                }
            }
        }
        EXPECT_EQ(places.size(), 61u);
    }
    EXPECT_EQ(kcons, (std::set<int>{1, 2}));
    EXPECT_TRUE(sawGround);
    // About 7 cells in 26 are sense cells when senses exist.
    EXPECT_NEAR(double(senseCells) / cells, 7.0 / 26.0, 0.05);
}

TEST(CreaNuovo, SingleCellAndTooManyCells) {
    SensiCollection none;
    NomClass one;
    one.setNcelle(0);
    one.setArenaX_Ext(400);
    one.setArenaY_Ext(300);
    // kcon Int(0 x 1.99) + 1 = 1; picture Int(0.5 x 13.99) = 6; kind j 0,
    // m 0: logic; table Int(0.75 x 65536 - 32768) = 16384; Switch -16384;
    // inputs Int(0.9 x 0 x 1) = 0; place Int(0.5 x 900) = 450; position
    // 200 + 0.9 x 40 - 20 = 216 and 150 + 0.1 x 40 - 20 = 134.
    ScriptedDraws draws({0.0, 0.5, 0.0, 0.0, 0.75, 0.25, 0.9, 0.9, 0.9, 0.9, 0.5, 0.9, 0.1});
    one.CreaNuovo(none);
    EXPECT_TRUE(draws.allTakenExactly());
    EXPECT_EQ(one.kcon(), 1);
    EXPECT_EQ(one.BmpImage(), NomClass::stockPicture(6));
    EXPECT_EQ(one.storedBmpNum(), 0);
    const CellRecord& k = one.cell(0);
    EXPECT_EQ(k.Tipo, NomClass::kLogicCell);
    EXPECT_EQ(k.Tabella, 16384);
    EXPECT_EQ(k.Switch, -16384);
    EXPECT_EQ(k.Ingresso1, 0);
    EXPECT_EQ(k.Ingresso2, 0);
    EXPECT_EQ(k.Ingresso3, 0);
    EXPECT_EQ(k.Ingresso4, 0);
    EXPECT_EQ(k.Posto, 450);
    EXPECT_EQ(k.Stato, 0);
    EXPECT_EQ(one.Xpos(), 216);
    EXPECT_EQ(one.Ypos(), 134);

    NomClass big;
    big.setNcelle(899);
    EXPECT_NO_THROW(big.CreaNuovo(none));
    std::set<int> places;
    for (int i = 0; i <= 899; ++i) places.insert(big.cell(i).Posto);
    EXPECT_EQ(places.size(), 900u);

    NomClass tooBig;
    tooBig.setNcelle(900);
    EXPECT_THROW(tooBig.CreaNuovo(none), zo::Failure);
}

TEST(CreaNuovo, CreaturesMadeInATightLoopDiffer) {
    SensiCollection none;
    std::set<std::vector<int16_t>> networks;
    for (int i = 0; i < 60; ++i) {
        NomClass c;
        c.setNcelle(60);
        c.CreaNuovo(none);
        DnaArray d = genome(c);
        std::vector<int16_t> flat;
        for (int cell = 0; cell <= 60; ++cell)
            for (int f = 0; f < 9; ++f) flat.push_back(d(f, cell));
        networks.insert(flat);
    }
    EXPECT_EQ(networks.size(), 60u);
}

TEST(CreaClone, RoundTripAndEnergyRule) {
    SensiCollection none;
    NomClass a;
    a.setNcelle(30);
    a.CreaNuovo(none);
    World w;
    for (int i = 0; i < 5; ++i) w.step(a);
    DnaArray dna = genome(a);

    NomClass b;
    b.setNcelle(30);
    b.setEnergia(30000);
    zo::Random::instance().queueDraws({0.5, 0.0});  // +5 %
    b.CreaClone(dna);
    EXPECT_EQ(b.Energia(), 31500);
    DnaArray copy = genome(b);
    for (int c = 0; c <= 30; ++c) {
        for (int f = 0; f < 8; ++f) EXPECT_EQ(copy(f, c), dna(f, c));
        EXPECT_EQ(copy(8, c), 0);
    }

    struct Case {
        int16_t energy;
        double r1, r2;
        int16_t expected;
    } cases[] = {
        {30000, 0.99, 0.0, 30000},    // 32970 does not fit: the old value stays
        {30000, 0.0, 0.99, 28515},    // -4.95 %
        {-30000, 0.99, 0.0, -30000},  // -32970 does not fit either
        {1000, 0.25, 0.5, 1000},      // +2.5 % - 2.5 %
        {0, 0.9, 0.1, 0},
    };
    for (const auto& k : cases) {
        b.setEnergia(k.energy);
        zo::Random::instance().queueDraws({k.r1, k.r2});
        b.CreaClone(dna);
        EXPECT_EQ(b.Energia(), k.expected) << k.energy << " " << k.r1 << " " << k.r2;
    }

    DnaArray small(0, 10);
    EXPECT_THROW(b.CreaClone(small), zo::OutOfRange);
    EXPECT_THROW(b.TakeDna(small), zo::OutOfRange);
}

TEST(Mutation, ZeroAndNegativeStrength) {
    SensiCollection none;
    NomClass c;
    c.setNcelle(60);
    c.CreaNuovo(none);
    DnaArray before = genome(c);
    zo::Picture pic = c.BmpImage();
    c.setMutaValue(0);
    for (int i = 0; i < 50; ++i) c.Mutazioni(none);
    EXPECT_TRUE(sameCells(before, genome(c), 0, 60));
    EXPECT_EQ(c.BmpImage(), pic);
    EXPECT_EQ(c.Ncelle(), 60);

    c.setMutaValue(-3);
    for (int i = 0; i < 400; ++i) c.Mutazioni(none);
    EXPECT_TRUE(sameCells(before, genome(c), 0, 60));  // only growth may happen
    EXPECT_EQ(c.BmpImage(), pic);
    EXPECT_GT(c.Ncelle(), 60);  // 400 tries at 1/30 each
}

TEST(Mutation, CountsAndRanges) {
    SensiCollection sensi;
    sensi.Add(std::make_shared<EstensioneSensi>());
    sensi.Add(std::make_shared<EstensioneSensi>());
    sensi.Add(std::make_shared<EstensioneSensi>());
    for (int strength : {1, 2}) {
        int most = 0;
        std::set<std::pair<int, int>> kconBeforeAfter;
        for (int trial = 0; trial < 300; ++trial) {
            NomClass c;
            c.setNcelle(200);
            c.CreaNuovo(sensi);
            DnaArray before = genome(c);
            const int kconBefore = c.kcon();
            c.setMutaValue(static_cast<int16_t>(strength));
            c.Mutazioni(sensi);
            DnaArray after = genome(c);
            int changed = 0;
            for (int cell = 0; cell <= 200; ++cell)
                if (!sameCells(before, after, cell, cell)) ++changed;
            // The last cell is never a target of a point mutation (growth makes
            // it an ordinary cell).
            if (c.Ncelle() == 200) {
                EXPECT_TRUE(sameCells(before, after, 200, 200));
            }
            most = std::max(most, changed);
            EXPECT_TRUE(c.kcon() == 1 || c.kcon() == 2);
            kconBeforeAfter.insert({kconBefore, c.kcon()});
        }
        EXPECT_EQ(most, 3 * strength + 1) << strength;
        // Every mutation draws kcon afresh and keeps it: both ways happen.
        EXPECT_TRUE(kconBeforeAfter.count({1, 2}) && kconBeforeAfter.count({2, 1}));
    }

    // Many rounds keep every field within its range and every place unique.
    NomClass c;
    c.setNcelle(40);
    c.CreaNuovo(sensi);
    c.setMutaValue(14);
    for (int i = 0; i < 400; ++i) {
        c.Mutazioni(sensi);
        std::set<int> places;
        for (int cell = 0; cell <= c.Ncelle(); ++cell) {
            const CellRecord& k = c.cell(cell);
            places.insert(k.Posto);
            ASSERT_TRUE(k.Tipo == NomClass::kLogicCell || k.Tipo == NomClass::kSenseCell);
            if (k.Tipo == NomClass::kSenseCell) {
                ASSERT_TRUE(k.Tabella >= 1 && k.Tabella <= 3);
            }
            for (int16_t in : {k.Ingresso1, k.Ingresso2, k.Ingresso3, k.Ingresso4})
                ASSERT_TRUE(in >= -1 && in <= c.Ncelle()) << in;
        }
        ASSERT_EQ(static_cast<int>(places.size()), c.Ncelle() + 1);
    }
    EXPECT_GT(c.Ncelle(), 40);
}

TEST(Mutation, EmptySensesMakeLogicCellsAndGrowthStopsAt900) {
    SensiCollection none;
    NomClass c;
    c.setNcelle(898);
    c.CreaNuovo(none);
    c.setMutaValue(20);
    for (int i = 0; i < 300; ++i) c.Mutazioni(none);
    EXPECT_EQ(c.Ncelle(), 899);
    std::set<int> places;
    for (int cell = 0; cell <= 899; ++cell) {
        EXPECT_EQ(c.cell(cell).Tipo, NomClass::kLogicCell);
        places.insert(c.cell(cell).Posto);
    }
    EXPECT_EQ(places.size(), 900u);
}

TEST(Pictures, StockAndStoredNumber) {
    const auto& stock = NomClass::stockPictures();
    ASSERT_EQ(stock.size(), 14u);
    for (const auto& p : stock) {
        EXPECT_EQ(p->size(), QSize(7, 7));
    }
    SensiCollection none;
    NomClass c;
    c.setNcelle(5);
    c.CreaNuovo(none);
    const int shown = c.BmpNum().toInt16();
    EXPECT_EQ(c.BmpImage(), stock[static_cast<size_t>(shown)]);
    c.ReLoadBMP();  // the stored number is still 0
    EXPECT_EQ(c.BmpNum().toInt16(), 0);

    c.setBmpNum(VARIANT(int16_t(5)));
    c.ChangeBmp();
    c.ReLoadBMP();
    EXPECT_EQ(c.BmpNum().toInt16(), 5);

    NomClass other;
    other.setBmpImage(stock[9]);  // as a law copies pictures
    EXPECT_EQ(other.BmpNum().toInt16(), 9);
    EXPECT_EQ(other.storedBmpNum(), 0);
    other.setBmpImage(zo::makePicture(stock[9]->copy()));  // equal pixels, another picture
    EXPECT_TRUE(other.BmpNum().isEmpty());

    // A damaged number keeps the creature visible.
    other.setBmpNum(VARIANT(int16_t(40)));
    EXPECT_EQ(other.BmpNum().toInt16(), 13);
    EXPECT_THROW(other.setBmpNum(VARIANT(QStringLiteral("x"))), zo::TypeMismatch);
}

TEST(Random, SeededRunsRepeat) {
    auto run = [] {
        zo::Random::instance().setSeed(1234);
        SensiCollection none;
        std::vector<int16_t> out;
        for (int i = 0; i < 5; ++i) {
            NomClass c;
            c.setNcelle(20);
            c.CreaNuovo(none);
            c.setMutaValue(2);
            c.Mutazioni(none);
            DnaArray d = genome(c);
            out.push_back(c.Energia());
            for (int cell = 0; cell <= c.Ncelle(); ++cell)
                for (int f = 0; f < 9; ++f) out.push_back(d(f, cell));
        }
        zo::Random::instance().clearSeed();
        return out;
    };
    EXPECT_EQ(run(), run());
    for (int i = 0; i < 1000; ++i) {
        double d = zo::draw();
        ASSERT_TRUE(d >= 0.0 && d < 1.0);
    }
}
