// Mutation, growth and the genome copies with every draw scripted: each case
// gives the draws in the order they are taken and the exact cells that must
// result, worked out by hand from the draw rules.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "EstensioniSensi.h"
#include "creature/NomClass.h"
#include "tests/support/ScriptedDraws.h"

namespace {

using Fields = std::array<int16_t, 9>;  // Tipo .. Stato, genome order
constexpr int kLast = 4;                // Ncelle of the test network

// The draw that makes the point mutation's operation v: Int(d × 20.99) = v.
double op(int v) {
    return (v + 0.5) / 20.99;
}
// The draw that makes a place draw give p: Int(d × 900) = p.
double place(int p) {
    return (p + 0.5) / 900.0;
}

// Cell i: a logic cell answering 1 to all-zero inputs, Switch 100 + i,
// inputs i+1, i+2, i+3 (mod 5) and ground, place 10 i. One step later every
// state is 1, so a state cleared or not exported shows.
Fields baseCell(int i) {
    return {8,
            2,
            int16_t(100 + i),
            int16_t((i + 1) % 5),
            int16_t((i + 2) % 5),
            int16_t((i + 3) % 5),
            -1,
            int16_t(10 * i),
            1};
}

struct Net {
    SensiCollection sensi;
    NomletCollection nomlet;
    OggettiCollection oggetti;
    std::shared_ptr<NomClass> c = std::make_shared<NomClass>();

    explicit Net(int senses) {
        for (int k = 0; k < senses; ++k) sensi.Add(std::make_shared<EstensioneSensi>());
        DnaArray dna(0, kLast);
        for (int i = 0; i <= kLast; ++i) {
            const Fields f = baseCell(i);
            for (int l = 0; l < 9; ++l) dna(l, i) = f[static_cast<size_t>(l)];
            dna(8, i) = 0;
        }
        c->setNcelle(kLast);
        c->CreaClone(dna);
        c->Esegui(sensi, nomlet, oggetti);
        c->setkcon(1);
    }
    std::vector<Fields> genome() const {
        DnaArray d(0, 1000);
        c->TakeDna(d);
        std::vector<Fields> out;
        for (int i = 0; i <= c->Ncelle(); ++i) {
            Fields f{};
            for (int l = 0; l < 9; ++l) f[static_cast<size_t>(l)] = d(l, i);
            out.push_back(f);
        }
        return out;
    }
};

std::vector<Fields> baseGenome() {
    std::vector<Fields> g;
    for (int i = 0; i <= kLast; ++i) g.push_back(baseCell(i));
    return g;
}

std::vector<double> join(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// MutaValue 1: picture draw Int(0.5 × 14) = 7, not below 1; growth draw
// Int(0.5 × 30) = 15, not 5.
const std::vector<double> kNoPictureNoGrowth = {0.5, 0.5};
// A point mutation on cell Int(0.8 × 4) = 3, operation 9, kcon Int(0.2 × 1.99)
// + 1 = 1, no chance Switch (Int(0.9 × 5) = 4), Switch Int(0.25 × 65536 −
// 32768) = −16384.
const std::vector<double> kFiller = {0.8, op(9), 0.2, 0.9, 0.25};

}  // namespace

// MutaValue 1 gives four point mutations: three fillers on cell 3, then the
// case's own, which decides the final kcon.
TEST(ScriptedMutation, EachOperationChangesExactlyItsFields) {
    struct Case {
        const char* what;
        std::vector<double> round;
        int cell;
        Fields after;
        int16_t kcon;
    } cases[] = {
        {"0: kind j 3, m 12 makes a sense cell, table Int(0.5 x 3 + 0.999) = 2, chance 0 "
         "draws Switch 16384",
         {0.3, op(0), 0.2, 0.9, 0.99, 0.5, 0.1, 0.75},
         1,
         {12, 2, 16384, 2, 3, 4, -1, 10, 1},
         1},
        {"8: kind j 3, m 7 stays logic (7 < 7 is false), table -24576, chance 3 draws nothing",
         {0.3, op(8), 0.2, 0.9, 0.577, 0.125, 0.61},
         1,
         {8, -24576, 101, 2, 3, 4, -1, 10, 1},
         1},
        {"3: a sense table of 0 is drawn again: Int(0.7 x 3 + 0.999) = 3",
         {0.0, op(3), 0.2, 0.9, 0.99, 0.0, 0.7, 0.61},
         0,
         {12, 3, 100, 1, 2, 3, -1, 0, 1},
         1},
        {"9: Switch by the chance (Int(0.59 x 5) = 2), then drawn again",
         {0.3, op(9), 0.2, 0.59, 0.75, 0.125},
         1,
         {8, 2, -24576, 2, 3, 4, -1, 10, 1},
         1},
        {"14: Switch without the chance; cell Int(0.99 x 4) = 3, never the last",
         {0.99, op(14), 0.2, 0.61, 0.375},
         3,
         {8, 2, -8192, 4, 0, 1, -1, 30, 1},
         1},
        {"15: Ingresso1 = Int(0.5 x 4 x 2) = 4 with the kcon 2 just drawn",
         {0.3, op(15), 0.6, 0.61, 0.5},
         1,
         {8, 2, 101, 4, 3, 4, -1, 10, 1},
         2},
        {"16: Switch 0 by the chance, Ingresso2 = Int(0.9 x 4 x 2) = 7 > 4: ground",
         {0.3, op(16), 0.6, 0.0, 0.5, 0.9},
         1,
         {8, 2, 0, 2, -1, 4, -1, 10, 1},
         2},
        {"17: Ingresso3 = Int(0.3 x 4 x 1) = 1",
         {0.0, op(17), 0.2, 0.61, 0.3},
         0,
         {8, 2, 100, 1, 2, 1, -1, 0, 1},
         1},
        {"18: Ingresso4 = Int(0.3 x 4 x 2) = 2",
         {0.3, op(18), 0.6, 0.61, 0.3},
         1,
         {8, 2, 101, 2, 3, 4, 2, 10, 1},
         2},
        {"19: places 0 (cell 0) and 40 (the last cell) are taken, 500 is free",
         {0.3, op(19), 0.2, 0.61, place(0), place(40), place(500)},
         1,
         {8, 2, 101, 2, 3, 4, -1, 500, 1},
         1},
        {"20: the cell may draw its own place again",
         {0.3, op(20), 0.6, 0.61, place(10)},
         1,
         {8, 2, 101, 2, 3, 4, -1, 10, 1},
         2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Net net(3);
        const zo::Picture picture = net.c->BmpImage();
        net.c->setMutaValue(1);
        ScriptedDraws draws(join({kNoPictureNoGrowth, kFiller, kFiller, kFiller, k.round}));
        net.c->Mutazioni(net.sensi);
        EXPECT_TRUE(draws.allTakenExactly());

        std::vector<Fields> expected = baseGenome();
        expected[3][2] = -16384;
        expected[static_cast<size_t>(k.cell)] = k.after;
        EXPECT_EQ(net.genome(), expected);
        EXPECT_EQ(net.c->Ncelle(), kLast);
        EXPECT_EQ(net.c->kcon(), k.kcon);
        EXPECT_EQ(net.c->BmpImage(), picture);
        EXPECT_EQ(net.c->MutaValue(), 1);
    }
}

// With no senses a sense kind is drawn again until a logic cell results.
TEST(ScriptedMutation, WithoutSensesTheKindIsDrawnAgain) {
    Net net(0);
    net.c->setMutaValue(1);
    // j 3, m 12 (sense, drawn again), then j 0, m 0: logic, table 16384.
    ScriptedDraws draws(join({kNoPictureNoGrowth,
                              kFiller,
                              kFiller,
                              kFiller,
                              {0.3, op(5), 0.2, 0.9, 0.99, 0.0, 0.0, 0.75, 0.61}}));
    net.c->Mutazioni(net.sensi);
    EXPECT_TRUE(draws.allTakenExactly());
    std::vector<Fields> expected = baseGenome();
    expected[3][2] = -16384;
    expected[1][1] = 16384;
    EXPECT_EQ(net.genome(), expected);
}

// The picture draw: Int(d × 14) below MutaValue changes it to stock picture
// Int(d × 13.99); MutaValue 2 runs seven point mutations.
TEST(ScriptedMutation, PictureChanceAndTheNumberOfRounds) {
    struct Case {
        double pictureDraw;
        bool changes;
    } cases[] = {{1.5 / 14, true}, {2.5 / 14, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pictureDraw);
        Net net(3);
        const zo::Picture before = net.c->BmpImage();
        net.c->setMutaValue(2);
        std::vector<double> script = {k.pictureDraw};
        if (k.changes) script.push_back(0.5);  // Int(0.5 x 13.99) = 6
        script.push_back(0.5);                 // no growth
        for (int r = 0; r < 7; ++r) script.insert(script.end(), kFiller.begin(), kFiller.end());
        ScriptedDraws draws(script);
        net.c->Mutazioni(net.sensi);
        EXPECT_TRUE(draws.allTakenExactly());
        EXPECT_EQ(net.c->BmpImage(), k.changes ? NomClass::stockPicture(6) : before);
        EXPECT_EQ(net.c->storedBmpNum(), 0);
    }
}

// Growth: Int(d × 30) = 5 adds cell Ncelle + 1, built with the new Ncelle and
// the creature's kcon, in a place no other cell holds, with state 0. A
// negative MutaValue runs no point mutation and never changes the picture.
TEST(ScriptedMutation, GrowthAddsOneCellBuiltByTheCellDraws) {
    // Kind j 0, m 0: logic; table Int(0.625 x 65536 - 32768) = 8192; Switch
    // -8192; inputs Int(d x 5 x 2): 5 (the new cell itself), 9 > 5 (ground),
    // 1, 0; places 0 and 40 taken, then 899.
    const std::vector<double> newCell = {0.0, 0.0, 0.625,    0.375,     0.5,       0.95,
                                         0.1, 0.0, place(0), place(40), place(899)};
    const Fields grown = {8, 8192, -8192, 5, -1, 1, 0, 899, 0};
    struct Case {
        double growthDraw;
        bool grows;
    } cases[] = {{0.1667, true}, {0.1999, true}, {0.1666, false}, {0.2, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.growthDraw);
        Net net(3);
        net.c->setkcon(2);
        const zo::Picture picture = net.c->BmpImage();
        net.c->setMutaValue(-1);
        std::vector<double> script = {0.0, k.growthDraw};  // picture: 0 < -1 is false
        if (k.grows) script.insert(script.end(), newCell.begin(), newCell.end());
        ScriptedDraws draws(script);
        net.c->Mutazioni(net.sensi);
        EXPECT_TRUE(draws.allTakenExactly());
        std::vector<Fields> expected = baseGenome();
        if (k.grows) expected.push_back(grown);
        EXPECT_EQ(net.genome(), expected);
        EXPECT_EQ(net.c->Ncelle(), k.grows ? kLast + 1 : kLast);
        EXPECT_EQ(net.c->kcon(), 2);
        EXPECT_EQ(net.c->BmpImage(), picture);
    }
}

// A network of 900 cells has no free place: it does not grow and takes no
// cell draws.
TEST(ScriptedMutation, NoGrowthAtNineHundredCells) {
    SensiCollection none;
    NomClass c;
    c.setNcelle(899);
    c.CreaNuovo(none);
    c.setMutaValue(-1);
    ScriptedDraws draws({0.0, 0.1667});
    c.Mutazioni(none);
    EXPECT_TRUE(draws.allTakenExactly());
    EXPECT_EQ(c.Ncelle(), 899);
}

// The states travel out with TakeDna and never in with CreaClone.
TEST(GenomeCopies, TakeDnaExportsTheStatesAndCreaCloneClearsThem) {
    Net net(0);
    const std::vector<Fields> withStates = net.genome();
    for (const Fields& f : withStates) EXPECT_EQ(f[8], 1);

    DnaArray dna(0, kLast);
    net.c->TakeDna(dna);
    auto other = std::make_shared<NomClass>();
    other->setNcelle(kLast);
    other->setEnergia(1000);
    ScriptedDraws draws({0.5, 0.2});  // 1000 + 50 - 10
    net.c->CreaClone(dna);            // over a network whose states are 1
    EXPECT_TRUE(draws.allTakenExactly());
    std::vector<Fields> cleared = withStates;
    for (Fields& f : cleared) f[8] = 0;
    EXPECT_EQ(net.genome(), cleared);

    ScriptedDraws again({0.5, 0.2});
    other->CreaClone(dna);
    EXPECT_TRUE(again.allTakenExactly());
    EXPECT_EQ(other->Energia(), 1040);
    DnaArray copied(0, 1000);
    other->TakeDna(copied);
    for (int i = 0; i <= kLast; ++i)
        for (int l = 0; l < 9; ++l)
            EXPECT_EQ(copied(l, i), cleared[static_cast<size_t>(i)][static_cast<size_t>(l)]);
}
