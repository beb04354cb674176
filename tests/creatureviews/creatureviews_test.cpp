/*
 * Checks three pieces of the creature views without any window. NetworkPicture turns a creature's
 * cells, their states and inputs, and the number of senses into lines, marks and counts, and can
 * paint them. TracerModel turns each unpaused tick into a sample of a population average, keeps
 * one series per chosen type, and reads them back as values, cycles, plot points, ranges and CSV.
 * CreatureRef finds one particular creature in a collection. Networks come from makeNet, which
 * leaves every state 0, so Esegui is run first wherever cell states matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EstensioniSensi.h"
#include "Nets.h"
#include "app/creatureviews/CreatureRef.h"
#include "app/creatureviews/NetworkPicture.h"
#include "app/creatureviews/TracerModel.h"
#include "creature/NomClass.h"

using zo::NetworkPicture;
using zo::TracerModel;
using Kind = NetworkPicture::CellKind;

using viewtest::makeNet;

// Three places are pinned to exact points on a 209 by 192 surface. Later checks on paint output
// and on the network window look up these same points.
TEST(NetworkPicture, GridGeometry) {
    EXPECT_EQ(NetworkPicture::gridPoint(0, 209, 192), (NetworkPicture::Point{20, 20}));
    EXPECT_EQ(NetworkPicture::gridPoint(31, 209, 192), (NetworkPicture::Point{26, 25}));
    EXPECT_EQ(NetworkPicture::gridPoint(899, 209, 192), (NetworkPicture::Point{183, 167}));
}

TEST(NetworkPicture, ConnectionsCellsAndCounts) {
    // 0: logic, inputs 1, ground x3; 1: sense 1 of 1, all inputs ground;
    // 2: sense 5 (beyond the senses): an ordinary cell; 3: logic reading 0 and 2.
    auto c = makeNet({{8, 2, 1, -1, -1, -1, 0},
                      {12, 1, -1, -1, -1, -1, 31},
                      {12, 5, -1, -1, -1, -1, 62},
                      {8, 0, 0, 2, -1, -5, 93}});
    // One plain sense makes sense 1 real. Cell 2's sense 5 then lies beyond the count of one that
    // is passed to of below.
    SensiCollection sensi;
    sensi.Add(std::make_shared<EstensioneSensi>());
    NomletCollection nomlet;
    OggettiCollection oggetti;
    c->Esegui(sensi, nomlet, oggetti);  // cell 0 becomes 1 (table bit 1)

    // The 1 is the number of senses. A sense cell whose table is above it is drawn and counted as
    // an ordinary cell.
    NetworkPicture pic = NetworkPicture::of(*c, 1, 209, 192);
    // There are three synapses: 0 reads 1, 3 reads 0 and 3 reads 2. The -1 grounds and the -5 add
    // none. The first line runs from cell 0's place to the place of the cell it reads.
    EXPECT_EQ(pic.synapses, 3);
    ASSERT_EQ(pic.lines.size(), 3u);
    EXPECT_EQ(pic.lines[0].from, NetworkPicture::gridPoint(0, 209, 192));
    EXPECT_EQ(pic.lines[0].to, NetworkPicture::gridPoint(31, 209, 192));
    // Only cell 0 is in state 1 after the step; the other three stay 0 and count as inactive.
    EXPECT_EQ(pic.active, 1);
    EXPECT_EQ(pic.inactive, 3);
    // Only cell 1 counts as a connected sense: its sense 1 exists, while cell 2's sense 5 does
    // not.
    EXPECT_EQ(pic.senseConnected, 1);
    // Four cells give five marks. The sense cell gets an extra sense mark right after its ordinary
    // one, which shifts every later cell's mark by one index.
    ASSERT_EQ(pic.marks.size(), 5u);
    EXPECT_EQ(pic.marks[0].kind, Kind::Active);
    EXPECT_EQ(pic.marks[1].kind, Kind::Inactive);
    EXPECT_EQ(pic.marks[2].kind, Kind::InactiveSense);  // over the ordinary picture
    EXPECT_EQ(pic.marks[3].kind, Kind::Inactive);       // sense 5 of 1: ordinary only
    // ncelle is the last cell index, 3, not the count of four cells.
    EXPECT_EQ(pic.ncelle, 3);

    // Painting onto a fresh surface must put pixel (5, 5) of the active picture on cell 0's grid
    // point (20, 20).
    QImage surface(209, 192, QImage::Format_RGB32);
    pic.paint(surface);
    EXPECT_EQ(surface.pixel(20, 20), NetworkPicture::cellPicture(Kind::Active).pixel(5, 5));
}

TEST(NetworkPicture, StatesOtherThanZeroAndOneAreNotDrawn) {
    auto c = makeNet({{12, 1, -1, -1, -1, -1, 0}, {8, 0, 0, -1, -1, -1, 1}});
    // The Esegui override stores 7 as the sense's result, so the sense cell ends in a state that
    // is neither 0 nor 1.
    struct Seven : EstensioneSensi {
        void Esegui(int16_t&, NomletCollection&, OggettiCollection&, std::shared_ptr<_NomClass>&,
                    uint8_t& r) override {
            r = 7;
        }
    };
    SensiCollection sensi;
    sensi.Add(std::make_shared<Seven>());
    NomletCollection nomlet;
    OggettiCollection oggetti;
    c->Esegui(sensi, nomlet, oggetti);
    NetworkPicture pic = NetworkPicture::of(*c, 1, 209, 192);
    // The cell in state 7 is counted neither as active nor as inactive, so only one of the two
    // cells is counted.
    EXPECT_EQ(pic.active + pic.inactive, 1);
    // The sense cell in state 7 is not counted as a connected sense either.
    EXPECT_EQ(pic.senseConnected, 0);
    // Cell 1's link to cell 0 still counts as one synapse, whatever cell 0's state.
    EXPECT_EQ(pic.synapses, 1);
}

TEST(Tracer, FirstTickAndRange) {
    NomletCollection pop;
    // Two bare creatures whose last cell indices are 59 and 61 give a Cells average of 60.
    for (int n : {59, 61}) {
        auto c = std::make_shared<NomClass>();
        c->setNcelle(static_cast<int16_t>(n));
        pop.Add(c);
    }
    TracerModel t;
    EXPECT_FALSE(t.tick(pop, 0, false));  // no type chosen yet
    t.setType(TracerModel::Type::Cells);
    EXPECT_EQ(t.caption(), QStringLiteral("Evolution Tracer 1.0   (Celle Medie VMn)"));
    EXPECT_FALSE(t.tick(pop, 0, true));  // paused
    // The first recorded sample sets the range 10% either side of the average, floored: floor(60 *
    // 1.1) = 66 and floor(60 * 0.9) = 54. The newest value sits in the last slot, 357.
    ASSERT_TRUE(t.tick(pop, 0, false));
    EXPECT_EQ(t.traceMax(), 66);
    EXPECT_EQ(t.traceMin(), 54);
    EXPECT_EQ(t.middleLabel(), QStringLiteral("60"));
    EXPECT_EQ(t.value(357), 60.0);
    ASSERT_FALSE(t.points().empty());
    EXPECT_EQ(t.points().back().first, 357);
    // 60 is halfway between 54 and 66, so its point lies at y 50.5. Row 50 of column 357 is
    // painted red.
    EXPECT_DOUBLE_EQ(t.points().back().second, 50.5);
    EXPECT_EQ(t.plot().pixel(357, 50), qRgb(255, 0, 0));

    // A population of a single creature is not sampled, and tick reports false.
    NomletCollection one;
    one.Add(pop.Item(1));
    EXPECT_FALSE(t.tick(one, 0, false));
}

TEST(Tracer, SenseCellsAndZeroRange) {
    auto a = makeNet(
        {{12, 1, -1, -1, -1, -1, 0}, {12, 1, -1, -1, -1, -1, 1}, {12, 3, -1, -1, -1, -1, 2}});
    auto b = makeNet({{8, 0, -1, -1, -1, -1, 0}, {8, 0, -1, -1, -1, -1, 1}});
    NomletCollection pop;
    pop.Add(a);
    pop.Add(b);
    TracerModel t;
    t.setType(TracerModel::Type::SenseCells);
    EXPECT_EQ(t.caption(), QStringLiteral("Evolution Tracer 1.0   (Celle Sensoriali Medie)"));
    ASSERT_TRUE(t.tick(pop, 2, false));  // cell 0 never counts; sense 3 of 2 does not
    // a counts one sense cell (cell 1) and b none, so the average is 1 / 2 = 0.5.
    EXPECT_EQ(t.value(357), 0.5);
    EXPECT_EQ(t.traceMax(), 0);  // floor(0.55) and floor(0.45)
    EXPECT_EQ(t.traceMin(), 0);
    EXPECT_TRUE(t.points().empty());  // no range: nothing can be placed
    EXPECT_EQ(t.middleLabel(), QStringLiteral("0"));
    // The CSV keeps the unrounded 0.5 under the type's name, one row per sample, each row ended by
    // CR LF.
    EXPECT_EQ(t.csv(), QStringLiteral("cycle,Celle Sensoriali Medie\r\n0,0.5\r\n"));
}

TEST(Tracer, EachTypeChosenIsASeriesOfItsOwnFromItsCycle) {
    // a: cells 0..2, cell 1 a sense cell of the one sense; b: cells 0..1.
    NomletCollection pop;
    pop.Add(makeNet(
        {{8, 0, -1, -1, -1, -1, 0}, {12, 1, -1, -1, -1, -1, 1}, {8, 0, -1, -1, -1, -1, 2}}));
    pop.Add(makeNet({{8, 0, -1, -1, -1, -1, 0}, {8, 0, -1, -1, -1, -1, 1}}));
    struct Case {
        TracerModel::Type first, second;
        QString header;
        double v1, v2;  // each type's average, smoothed over its own samples only
    };
    // Cells averages last indices 2 and 1 to 1.5. SenseCells averages one and zero sense cells to
    // 0.5. Each case chooses the two types in opposite order.
    const Case cases[] = {
        {TracerModel::Type::Cells, TracerModel::Type::SenseCells,
         QStringLiteral("cycle,Celle Medie VMn,Celle Sensoriali Medie"), 1.5, 0.5},
        {TracerModel::Type::SenseCells, TracerModel::Type::Cells,
         QStringLiteral("cycle,Celle Sensoriali Medie,Celle Medie VMn"), 0.5, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        TracerModel t;
        t.setType(c.first);
        EXPECT_FALSE(t.tick(pop, 1, true, 50));  // paused: before tracing began
        // tick's fourth argument is the cycle count stored beside the sample.
        for (int cycle : {100, 200}) ASSERT_TRUE(t.tick(pop, 1, false, cycle));
        t.setType(c.second);
        // Choosing another type starts an empty series for it: samples counts only the current
        // type's series.
        EXPECT_EQ(t.samples(), 0);
        for (int cycle : {300, 400}) ASSERT_TRUE(t.tick(pop, 1, false, cycle));
        EXPECT_EQ(t.value(357), c.v2);
        // The range follows the current series alone: floor(0.55) = 0 for SenseCells and
        // floor(1.65) = 1 for Cells.
        EXPECT_EQ(t.traceMax(), static_cast<int>(std::floor(c.v2 * 1.1)));
        // Back to the first type: its own column again, a new run in it.
        t.setType(c.first);
        ASSERT_TRUE(t.tick(pop, 1, false, 500));

        const auto n = [](double v) { return QString::number(v); };
        // There is one column per type, in the order the types were first chosen. Each row fills
        // only the column of its own series and leaves the other empty.
        const QString want = c.header + QStringLiteral("\r\n") +
                             QStringLiteral("100,%1,\r\n200,%1,\r\n").arg(n(c.v1)) +
                             QStringLiteral("300,,%1\r\n400,,%1\r\n").arg(n(c.v2)) +
                             QStringLiteral("500,%1,\r\n").arg(n(c.v1));
        EXPECT_EQ(t.csv(), want);
        ASSERT_EQ(t.series().size(), 2u);
        EXPECT_EQ(t.series()[0].type, c.first);
        EXPECT_EQ(t.series()[1].type, c.second);
        // startsRun marks the first sample after a type is chosen. That is the second series'
        // first sample and the first series' sample at 500, but not its sample at 200.
        EXPECT_TRUE(t.series()[1].samples.front().startsRun);
        EXPECT_TRUE(t.series()[0].samples.back().startsRun);
        EXPECT_FALSE(t.series()[0].samples[1].startsRun);
    }
}

TEST(Tracer, ANewWorldsCyclesStartTheSeriesAnew) {
    NomletCollection pop;
    for (int n : {10, 20}) {
        auto c = std::make_shared<NomClass>();
        c->setNcelle(static_cast<int16_t>(n));
        pop.Add(c);
    }
    TracerModel t;
    t.setType(TracerModel::Type::Cells);
    // The average of last indices 10 and 20 is 15.
    t.tick(pop, 0, false, 900);
    t.tick(pop, 0, false, 900);  // a second tick at the same count: one row
    // A cycle count below the last one recorded starts the series anew: the rows for 900 are
    // dropped and only the row for 30 is left.
    t.tick(pop, 0, false, 30);
    EXPECT_EQ(t.csv(), QStringLiteral("cycle,Celle Medie VMn\r\n30,15\r\n"));
}

TEST(Tracer, SamplesKeepTheirCycleCounts) {
    NomletCollection pop;
    for (int n : {10, 20}) {
        auto c = std::make_shared<NomClass>();
        c->setNcelle(static_cast<int16_t>(n));
        pop.Add(c);
    }
    TracerModel t;
    // With no type chosen the legend is empty.
    EXPECT_EQ(t.legend(), QString());
    t.setType(TracerModel::Type::Cells);
    EXPECT_EQ(t.legend(), QStringLiteral("Celle Medie VMn"));
    EXPECT_EQ(t.samples(), 0);
    ASSERT_TRUE(t.tick(pop, 0, false, 120));
    EXPECT_FALSE(t.tick(pop, 0, true, 300));  // paused: nothing recorded
    ASSERT_TRUE(t.tick(pop, 0, false, 480));
    // Samples fill from the right: two samples sit in slots 356 and 357. An empty slot reads cycle
    // 0, as slot 355 shows.
    EXPECT_EQ(t.samples(), 2);
    EXPECT_EQ(t.firstSampled(), 356);
    EXPECT_EQ(t.cycle(357), 480);
    EXPECT_EQ(t.cycle(356), 120);
    EXPECT_EQ(t.cycle(355), 0);
    EXPECT_EQ(t.value(356), 15.0);  // each cycle stays beside its value

    // The count stops at the history's length.
    for (int k = 0; k < TracerModel::kPoints + 5; ++k) t.tick(pop, 0, false, 1000 + k);
    EXPECT_EQ(t.samples(), TracerModel::kPoints);
    EXPECT_EQ(t.firstSampled(), 1);
    EXPECT_EQ(t.cycle(1), 1000 + 5);
    EXPECT_EQ(t.cycle(357), 1000 + TracerModel::kPoints + 4);
}

TEST(CreatureRef, FollowsTheVeryCreatureNotItsNameOrPlace) {
    auto a = std::make_shared<NomClass>();
    a->setName(QStringLiteral("130059"));
    auto b = std::make_shared<NomClass>();
    b->setName(QStringLiteral("7"));
    // Add takes a key as well as the creature; here the key is each creature's name.
    NomletCollection world;
    world.Add(b, b->name());
    world.Add(a, a->name());
    // The reference holds the creature itself. in finds it by identity, and positionIn gives its
    // 1-based place: 2, since a was added second.
    const zo::CreatureRef ref(a);
    EXPECT_EQ(ref.in(world), a);
    EXPECT_EQ(ref.positionIn(world), 2);
    EXPECT_EQ(ref.name(), QStringLiteral("130059"));

    // A new world: the creature is still alive elsewhere, and its place and
    // even its name are taken by others.
    NomletCollection next;
    auto namesake = std::make_shared<NomClass>();
    namesake->setName(QStringLiteral("130059"));
    next.Add(std::make_shared<NomClass>(), QStringLiteral("1"));
    next.Add(namesake, namesake->name());
    // A namesake at the same place is not the referenced creature, so in gives null and positionIn
    // gives 0.
    EXPECT_EQ(ref.in(next), nullptr);
    EXPECT_EQ(ref.positionIn(next), 0);

    // The world emptied: alive, but no longer one of it.
    world.clear();
    // The shared_ptr a still keeps the creature alive, yet the cleared collection no longer yields
    // it.
    EXPECT_EQ(ref.in(world), nullptr);
    // A default-constructed reference is not set.
    EXPECT_FALSE(zo::CreatureRef().isSet());
}
