// The lineage record: who the laws say the parents are, what the host sees
// for itself, what it keeps, the tree and figures it gives, and its side file.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "EstensioniLeggi.h"
#include "app/core/LineageTree.h"
#include "app/core/Population.h"
#include "app/core/SimulationLoop.h"
#include "app/core/SimulationState.h"
#include "app/creatureviews/TracerModel.h"
#include "app/headless/HeadlessRun.h"
#include "app/headless/Statistics.h"
#include "app/persistence/LineageFile.h"
#include "creature/NomClass.h"
#include "plugins/laws/Talbrino_Incrocio/Incrocio.h"
#include "plugins/laws/Talbrino_Migliori/Migliori.h"
#include "tests/support/CoreTestApp.h"
#include "tests/support/MutationSpy.h"
#include "tests/support/ScriptedDraws.h"
#include "zo/Random.h"

using zo::Lineage;
using zo::LineageNode;
using zo::Origin;

namespace {

// Builds a MutationSpy with the given name, a 400 by 300 arena, ncelle cells and a fresh network
// made with an empty sense collection. It sets the energy last and adds the creature to nomlet
// under its name. The returned pointer lets a test find the same object after a law has remade it.
// The tests expect restart to number creatures 1, 2, 3 in the order they were added.
std::shared_ptr<MutationSpy> creature(NomletCollection& nomlet, const QString& name, int energy,
                                      int ncelle = 5) {
    auto c = std::make_shared<MutationSpy>();
    c->setName(name);
    c->setArenaX_Ext(400);
    c->setArenaY_Ext(300);
    c->setNcelle(static_cast<int16_t>(ncelle));
    SensiCollection none;
    c->CreaNuovo(none);
    c->setEnergia(static_cast<int16_t>(energy));
    nomlet.Add(c, name);
    return c;
}

// Makes 'child' anew from 'parent''s network, as a law does.
void remake(_NomClass& child, _NomClass& parent) {
    // The DNA buffer is sized from the parent's cell count. The child takes that count before
    // CreaClone, so the clone is built with as many cells as the DNA holds. The child object stays
    // the same; only its network changes.
    DnaArray dna(0, parent.Ncelle());
    parent.TakeDna(dna);
    child.setNcelle(parent.Ncelle());
    child.CreaClone(dna);
}

// Gives node ids in the order nodes() walks them. The expected vectors are ascending, so these
// checks also rely on that order.
std::vector<uint64_t> kept(const Lineage& l) {
    std::vector<uint64_t> ids;
    for (const auto& [id, n] : l.nodes()) ids.push_back(id);
    return ids;
}

// Advances the record's clock n times; an n of zero or less does nothing.
void cycles(Lineage& l, int n) {
    for (int i = 0; i < n; ++i) l.cycleDone();
}

struct Record : ::testing::Test {
    // The queued draws live in the Random singleton, so they are cleared both before and after
    // each test to keep one test's script from feeding the next.
    Record() { zo::Random::instance().clearQueuedDraws(); }
    ~Record() override { zo::Random::instance().clearQueuedDraws(); }
    NomletCollection nomlet;
    SensiCollection sensi;
    Lineage lineage;
};

}  // namespace

TEST_F(Record, ACrossoverChildRecordsBothParentsAndTakesNoDraw) {
    // librarySettings returns a reference that outlives the test, so it is reset to defaults
    // before this test sets no random mutation and a fixed crossing point of 2.
    auto& s = talbrino_incrocio::librarySettings();
    s = talbrino_incrocio::Settings{};
    s.tempo = 2;
    s.overange = 1;
    s.randomMutation = 0;
    s.randomCrossPoint = 0;
    s.crossPnt = 2;
    // Energies are 100, 200 and 300, so a is the weakest and the one replaced; restart numbers a,
    // b, c as 1, 2, 3.
    auto a = creature(nomlet, "a", 100), b = creature(nomlet, "b", 200),
         c = creature(nomlet, "c", 300);
    lineage.restart(nomlet);
    ASSERT_EQ(kept(lineage), (std::vector<uint64_t>{1, 2, 3}));

    talbrino_incrocio::Incrocio law;
    // With births set, the law reports each child itself; beginLaw supplies the name the record
    // stamps on those reports.
    law.births = &lineage;
    lineage.beginLaw([] { return QStringLiteral("Incrocio"); });
    // Contest one picks c, contest two b; the clone's energy, no mutation, the place.
    ScriptedDraws draws({0.9, 0.3, 0.5, 0.99, 0.8, 0.1, 0.5, 0.5, 0.02, 0.5, 0.25});
    law.Esegui(nomlet, sensi);
    // This is the host's own look after the law. The law has already reported the child, so this
    // look must change nothing.
    lineage.sync(nomlet, Origin::Born);
    // allTakenExactly fails if the law drew more or fewer numbers than scripted, so recording the
    // birth takes no draw of its own.
    EXPECT_TRUE(draws.allTakenExactly());

    const uint64_t child = lineage.idOf(a.get());
    // The remade network gets the next free id, 4, instead of keeping a's id 1.
    ASSERT_EQ(child, 4u);
    const LineageNode& n = *lineage.node(child);
    EXPECT_EQ(n.parents[0], 3u);  // the picture's parent first
    EXPECT_EQ(n.parents[1], 2u);
    EXPECT_EQ(n.origin, Origin::Born);
    EXPECT_EQ(n.law, QStringLiteral("Incrocio"));
    EXPECT_FALSE(n.mutated);
    // No cycleDone has run, so the clock is at 0 and the birth is stamped with the cycle under
    // way, 1.
    EXPECT_EQ(n.cycle, 1);
    EXPECT_EQ(n.genomeHash, zo::genomeHash(zo::genomeOf(*a)));
    // The creature it replaced left no descendants.
    EXPECT_EQ(kept(lineage), (std::vector<uint64_t>{2, 3, 4}));
}

TEST_F(Record, ABestLawChildRecordsItsParentAndTheMutation) {
    auto& s = talbrino_migliori::librarySettings();
    talbrino_migliori::Migliori law;
    s.tempo = 2;
    s.overange = 1;
    s.randomMutation = 0;
    s.mutaz = 7;
    auto a = creature(nomlet, "a", 250), b = creature(nomlet, "b", 450),
         c = creature(nomlet, "c", 350);
    lineage.restart(nomlet);
    law.births = &lineage;
    lineage.beginLaw([] { return QStringLiteral("Migliori"); });
    // Contest (b), the clone's energy, a mutation, the place, the three restarts.
    ScriptedDraws draws({0.5, 0.5, 0.5, 0.5, 0.5, 0.9, 0.0, 0.999, 0.5, 0.0, 0.999});
    law.Esegui(nomlet, sensi);
    EXPECT_TRUE(draws.allTakenExactly());
    // The spy counts mutations applied to a's network. Exactly one ran, and the record's mutated
    // flag below must agree with it.
    EXPECT_EQ(a->mutations, 1);

    const LineageNode& n = *lineage.node(lineage.idOf(a.get()));
    EXPECT_EQ(n.parents[0], lineage.idOf(b.get()));
    // Zero marks a missing second parent, because this law clones from a single creature.
    EXPECT_EQ(n.parents[1], 0u);
    EXPECT_TRUE(n.mutated);
    EXPECT_EQ(n.law, QStringLiteral("Migliori"));
    // The look after the law finds nothing more to record.
    const uint64_t next = lineage.nextId();
    lineage.sync(nomlet, Origin::Born);
    EXPECT_EQ(lineage.nextId(), next);
}

namespace {

// A law built without the births report: it remakes the first creature from
// the second and tells nobody.
struct SilentLaw : EstensioneLeggi {
    void Esegui(NomletCollection& n, SensiCollection&) override {
        // Items are numbered from 1, so the guard makes sure both the first and the second
        // creature exist. The change goes unreported, which leaves the host to notice the new
        // network itself.
        if (n.Count() >= 2) remake(*n.Item(1), *n.Item(2));
    }
};
// The same with the report, as the host finds it beside the contract.
struct ReportingLaw : EstensioneLeggi, _EstensioneLeggiNascite {
    // The host sets registro through setRegistroNascite. The loop test checks it is null again
    // after the cycle, so the record is handed in only for the call.
    _RegistroNascite* registro = nullptr;
    int reports = 0;
    void setRegistroNascite(_RegistroNascite* r) override { registro = r; }
    void Esegui(NomletCollection& n, SensiCollection&) override {
        if (n.Count() < 2) return;
        remake(*n.Item(1), *n.Item(2));
        if (registro) {
            // Reports the first creature as the child of the second, with no second parent and no
            // mutation.
            registro->Nascita(*n.Item(1), n.Item(2).get(), nullptr, false);
            ++reports;
        }
    }
};

struct LineageInTheLoop : ::testing::Test {
    LineageInTheLoop() {
        s.arena.resize(400, 300);
        s.PauseTag.clear();
        // Three founders of equal energy, which restart numbers 1 to 3.
        for (const char* name : {"a", "b", "c"}) creature(s.creatures.collection(), name, 100);
        s.lineage.restart(s.creatures.collection());
    }
    // Gives the record's id for the creature at 1-based position i.
    uint64_t idOf(int i) { return s.lineage.idOf(s.creatures.item(i).get()); }
    zo::SimulationState s;
    // The loop is declared after s because it is built from it, and members are built in
    // declaration order.
    zo::SimulationLoop loop{s, zo::SimulationLoop::Drive::Manual};
};

}  // namespace

TEST_F(LineageInTheLoop, TheLoopHandsLawsTheRecordAndSeesSilentOnesForItself) {
    auto reporting = std::make_shared<ReportingLaw>();
    reporting->setNome(QStringLiteral("Riferisce"));
    s.LeggiCollection.Add(reporting);
    loop.enter();
    ASSERT_EQ(loop.runCycles(1), 1);
    EXPECT_EQ(reporting->reports, 1);
    EXPECT_EQ(reporting->registro, nullptr);  // taken back after the call
    const LineageNode* child = s.lineage.node(idOf(1));
    ASSERT_NE(child, nullptr);
    // Creature 1 is remade from creature 2 (id 2) and gets id 4. The law name comes from setNome,
    // and the cycle is 1 because this is the first cycle.
    EXPECT_EQ(child->id, 4u);
    EXPECT_EQ(child->parents[0], 2u);
    EXPECT_EQ(child->law, QStringLiteral("Riferisce"));
    EXPECT_EQ(child->cycle, 1);

    // Once the laws are cleared, only the silent law runs for the next two cycles.
    s.LeggiCollection.clear();
    auto silent = std::make_shared<SilentLaw>();
    silent->setNome(QStringLiteral("Muta"));
    s.LeggiCollection.Add(silent);
    ASSERT_EQ(loop.runCycles(2), 2);
    // One child a cycle, each without parents, named after the law.
    EXPECT_EQ(idOf(1), 6u);
    // Cycle 1 gave id 4, and cycles 2 and 3 give 5 and 6. Id 6 is the one creature 1 now carries,
    // stamped with cycle 3 while the clock stands at 3.
    const LineageNode& last = *s.lineage.node(6);
    EXPECT_EQ(last.parents[0], 0u);
    EXPECT_EQ(last.origin, Origin::Born);
    EXPECT_EQ(last.law, QStringLiteral("Muta"));
    EXPECT_EQ(last.cycle, 3);
    EXPECT_EQ(s.lineage.clock(), 3);
}

TEST_F(LineageInTheLoop, InsertionsJoinWithoutParentsAndTheGoneAreDropped) {
    // The inserted creatures take DefaultNcelle, 4 cells. Inserting "2" adds two creatures after
    // the founders, at positions 4 and 5.
    s.DefaultNcelle = 4;
    ASSERT_EQ(zo::population::insertCreatures(s, QStringLiteral("2")), 2);
    for (int i = 4; i <= 5; ++i) {
        const LineageNode& n = *s.lineage.node(idOf(i));
        EXPECT_EQ(n.origin, Origin::Inserted);
        EXPECT_EQ(n.parents[0], 0u);
    }
    // Three founders plus two insertions make five nodes.
    EXPECT_EQ(s.lineage.nodes().size(), 5u);
    // Creature 2 leaves the collection. After one cycle its node, id 2, is gone, because it had no
    // descendants.
    s.creatures.remove(2);
    loop.enter();
    ASSERT_EQ(loop.runCycles(1), 1);
    EXPECT_EQ(kept(s.lineage), (std::vector<uint64_t>{1, 3, 4, 5}));
    // clearsub empties the record along with the state.
    s.clearsub();
    EXPECT_TRUE(s.lineage.isEmpty());
}

namespace {

// Founders a, b, c at cycle 0. In cycle 10 c is remade a child of a, in
// cycle 20 b a child of that one, in cycle 25 a a child of b's new self
// (and of c's): founders b and c leave nothing, a's line runs through c.
struct History : ::testing::Test {
    // c becomes id 4 at cycle 10 and b becomes id 5 at cycle 20. a becomes id 6 at cycle 25, with
    // parents 5 and 4.
    History() {
        a = creature(nomlet, "a", 100);
        b = creature(nomlet, "b", 100);
        c = creature(nomlet, "c", 100);
        lineage.restart(nomlet);
        birth(10, *c, *a, nullptr);
        birth(20, *b, *c, nullptr);
        birth(25, *a, *b, c.get());
    }
    void birth(int cycle, _NomClass& child, _NomClass& parent, _NomClass* other) {
        // Moves the clock to cycle - 1 so the birth is stamped with cycle itself. For birth(20),
        // birth(10) has left the clock at 10, so it takes 9 steps.
        cycles(lineage, static_cast<int>(cycle - 1 - lineage.clock()));
        lineage.beginLaw([] { return QStringLiteral("legge, prova"); });
        remake(child, parent);
        // The child is reported before sync, as a reporting law would, so sync finds nothing
        // unreported. cycleDone then leaves the clock at cycle.
        lineage.Nascita(child, &parent, other, false);
        lineage.sync(nomlet, Origin::Born);
        lineage.cycleDone();
    }
    NomletCollection nomlet;
    std::shared_ptr<MutationSpy> a, b, c;
    Lineage lineage;
};

}  // namespace

TEST_F(History, KeepsOnlyTheAncestorsOfTheLiving) {
    // Id 1 stays as the ancestor of 4, since c was remade from a. Founders 2 and 3 have no living
    // descendants and are dropped. Node 1 is kept but not alive, since a now carries id 6.
    EXPECT_EQ(kept(lineage), (std::vector<uint64_t>{1, 4, 5, 6}));
    EXPECT_EQ(lineage.node(6)->parents[1], 4u);
    EXPECT_FALSE(lineage.node(1)->alive);
    // c dies: still the ancestor of the other two. Then a: a leaf gone.
    nomlet.Remove(3);
    // The origin passed to sync only applies to creatures it finds new, and there are none here.
    lineage.sync(nomlet, Origin::Inserted);
    EXPECT_EQ(kept(lineage), (std::vector<uint64_t>{1, 4, 5, 6}));
    // Positions shift after each removal. Remove(1) takes a (id 6), a leaf, so it is dropped,
    // while 5 keeps 1 and 4 as its ancestors.
    nomlet.Remove(1);
    lineage.sync(nomlet, Origin::Inserted);
    EXPECT_EQ(kept(lineage), (std::vector<uint64_t>{1, 4, 5}));
    // b is now the only creature, at position 1. With b gone nothing living remains, so the record
    // empties.
    nomlet.Remove(1);
    lineage.sync(nomlet, Origin::Inserted);
    EXPECT_TRUE(lineage.isEmpty());
}

TEST_F(History, TheTreeOfTheLivingInNewick) {
    const zo::LineageTree tree = zo::buildTree(lineage);
    // The tree is rooted at node 4, the most recent common ancestor, and follows first parents
    // only, so a hangs under b. A living ancestor shows as a zero-length leaf beside its
    // descendants, and branch lengths are cycle differences. b's node lies 20 - 10 = 10 below c's,
    // and a lies 25 - 20 = 5 below b's.
    EXPECT_EQ(zo::newick(tree), QStringLiteral("(c:0,(b:0,a:5):10);"));
    EXPECT_EQ(tree.mrca(), 4u);
    const zo::LineageFigures f = zo::lineageFigures(lineage, nomlet);
    // Only founder 1 still has living descendants, so there is one founder line.
    EXPECT_EQ(f.founderLines, 1);
    EXPECT_EQ(f.mrcaAge, 15);         // the clock stands at 25
    EXPECT_EQ(f.distinctGenomes, 1);  // every network is a's
    EXPECT_EQ(f.meanDistance, 0);
}

TEST_F(Record, SeparateLinesMeetAtAnUnnamedRootAndNamesAreQuoted) {
    creature(nomlet, "x", 1);
    creature(nomlet, "b c", 1);
    creature(nomlet, "d's", 1);
    lineage.restart(nomlet);
    const zo::LineageTree tree = zo::buildTree(lineage);
    // Names holding a space or an apostrophe are single-quoted, with the apostrophe doubled. Three
    // unrelated lines hang from a root that has no name.
    EXPECT_EQ(zo::newick(tree), QStringLiteral("(x:0,'b c':0,'d''s':0);"));
    EXPECT_EQ(tree.lines, 3);
    // An mrca of 0 means there is none, and mrcaAge is then -1.
    EXPECT_EQ(tree.mrca(), 0u);
    EXPECT_EQ(zo::lineageFigures(lineage, nomlet).mrcaAge, -1);
    lineage.clear();
    // An empty record gives an empty string, not an empty pair of brackets.
    EXPECT_EQ(zo::newick(zo::buildTree(lineage)), QString());
}

TEST(LineageFigures, GenomesCountedAndComparedWordByWord) {
    using G = std::vector<std::vector<int16_t>>;
    struct Case {
        const char* name;
        G genomes;
        int distinct;
        double mean;
    } cases[] = {
        {"identical", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, 1, 0.0},
        // Four pairs across the clusters, three words apart; two within, none.
        {"two clusters", {{1, 2, 3}, {9, 9, 9}, {1, 2, 3}, {9, 9, 9}}, 2, 12.0 / 6},
        // A missing word counts as one: 1, 3 and 3.
        {"all different", {{1, 2, 3}, {1, 2, 4}, {5, 6}}, 3, 7.0 / 3},
        {"one", {{1}}, 1, 0.0},
        {"none", {}, 0, 0.0},
    };
    for (const Case& c : cases) {
        // distinctGenomes counts equal genomes once. meanDistance averages the word-by-word
        // distance over every pair; the two-cluster case has 4 × 3 / 2 = 6 pairs, and 12 / 6 = 2.
        EXPECT_EQ(zo::distinctGenomes(c.genomes), c.distinct) << c.name;
        EXPECT_DOUBLE_EQ(zo::meanDistance(c.genomes), c.mean) << c.name;
    }
    // Above 255 an even spread stands for all: two halves, far apart.
    G many(300, {0});
    for (size_t i = 150; i < 300; ++i) many[i] = {1};
    // The exact mean over all pairs would be 150 × 150 / (300 × 299 / 2) = 22500 / 44850, about
    // 0.502. The bounds leave room for an estimate instead of the exact figure.
    const double spread = zo::meanDistance(many);
    EXPECT_GT(spread, 0.45);
    EXPECT_LT(spread, 0.55);
}

TEST(LineageStatistics, NewColumnsComeAfterTheOldOnes) {
    const QByteArray header = zo::headless::StatsFile::header();
    // The older columns keep their places at the start, and the four lineage figures come last.
    EXPECT_TRUE(header.startsWith(
        "cycle,creatures,energy_mean,energy_min,energy_max,cells_mean,sense_cells_mean,"));
    EXPECT_TRUE(header.endsWith(",distinct_genomes,mean_distance,founder_lines,mrca_age\n"));
    zo::headless::StatsRow row;
    row.distinctGenomes = 2;
    row.meanDistance = 1.5;
    row.founderLines = 1;
    row.mrcaAge = 40;
    // The mean distance is written with three decimals.
    EXPECT_TRUE(zo::headless::StatsFile::line(row).endsWith(",2,1.500,1,40\n"));

    LineageNode n;
    n.id = 7;
    n.parents[0] = 3;
    n.parents[1] = 5;
    n.cycle = 12;
    n.law = QStringLiteral("Legge, \"A\"");
    n.mutated = true;
    n.genomeHash = 0xab;
    // A birth line holds the cycle, then the child, then the parents separated by a space. The law
    // is quoted CSV-style with its quotes doubled, since it holds a comma and quotes. Mutated is
    // written as 1, and the hash as 16 zero-padded hex digits.
    EXPECT_EQ(zo::headless::BirthsFile::line(n),
              QByteArray("12,7,3 5,\"Legge, \"\"A\"\"\",1,00000000000000ab\n"));
}

namespace {

struct SideFile : History {
    SideFile() {
        // Builds on History: its creatures go into a SimulationState, and the record is moved in
        // with them.
        for (const auto& c : nomlet) state.creatures.add(c);
        state.lineage = std::move(lineage);
        world = dir.filePath("mondo.zos");
    }
    QByteArray sideBytes() {
        QFile f(zo::lineagefile::sidePath(world));
        // An absent or unreadable side file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeSide(const QByteArray& bytes) {
        QFile f(zo::lineagefile::sidePath(world));
        // Truncating makes sure shorter damaged contents fully replace what an earlier save wrote.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QTemporaryDir dir;
    zo::SimulationState state;
    QString world;
};

}  // namespace

TEST_F(SideFile, RoundTripsBesideTheWorld) {
    // The side file keeps the world's base name and takes the extension lineage.
    EXPECT_EQ(zo::lineagefile::sidePath(world), dir.filePath("mondo.lineage"));
    ASSERT_TRUE(zo::lineagefile::save(world, state));
    const QByteArray bytes = sideBytes();
    // The header lines end in CRLF. The clock stands at 25, the next id is 7 because ids up to 6
    // are used, and the four kept nodes are 1, 4, 5 and 6.
    EXPECT_TRUE(bytes.startsWith("ZO2 lineage 1\r\nclock 25\r\nnext 7\r\nnodes 4\r\n"));

    zo::SimulationState opened;
    // The loading state gets the same creatures, since load matches the record against the
    // creatures present.
    for (const auto& c : nomlet) opened.creatures.add(c);
    EXPECT_EQ(zo::lineagefile::load(world, opened), zo::lineagefile::Outcome::Loaded);
    EXPECT_EQ(kept(opened.lineage), kept(state.lineage));
    for (const auto& [id, n] : state.lineage.nodes()) {
        const LineageNode& m = *opened.lineage.node(id);
        EXPECT_EQ(m.parents[0], n.parents[0]);
        EXPECT_EQ(m.parents[1], n.parents[1]);
        EXPECT_EQ(m.cycle, n.cycle);
        EXPECT_EQ(m.law, n.law);
        EXPECT_EQ(m.genome, n.genome);
        EXPECT_EQ(m.alive, n.alive);
        // The pictures are compared at a single pixel.
        EXPECT_EQ(m.picture->pixel(3, 3), n.picture->pixel(3, 3));
    }
    EXPECT_EQ(zo::newick(zo::buildTree(opened.lineage)), zo::newick(zo::buildTree(state.lineage)));
    EXPECT_EQ(opened.lineage.nextId(), 7u);
    EXPECT_EQ(opened.lineage.clock(), 25);
    // Written again, the same bytes.
    ASSERT_TRUE(zo::lineagefile::save(world, opened));
    EXPECT_EQ(sideBytes(), bytes);
}

TEST_F(SideFile, AbsentOrAnotherWorldsGivesAFreshRecordAndDamageIsTold) {
    // No side file.
    EXPECT_EQ(zo::lineagefile::load(world, state), zo::lineagefile::Outcome::Fresh);
    // With no side file, load restarts the record from the creatures present, so History's ids 4,
    // 5, 6 give way to 1, 2, 3.
    EXPECT_EQ(kept(state.lineage), (std::vector<uint64_t>{1, 2, 3}));

    ASSERT_TRUE(zo::lineagefile::save(world, state));
    const QByteArray good = sideBytes();
    // Another creature by that name, or one creature fewer: not this world.
    state.creatures.at(2).setName(QStringLiteral("z"));
    EXPECT_EQ(zo::lineagefile::load(world, state), zo::lineagefile::Outcome::Fresh);
    state.creatures.at(2).setName(QStringLiteral("b"));

    QByteArray badHash = good;
    // QByteArray::replace changes every occurrence, so each genome line gains a leading digit and
    // no longer matches its hash.
    badHash.replace("\r\ng ", "\r\ng 1");
    QByteArray dangling = good;
    // Raising next to 9 keeps id 8 in range, so the only fault left is node 2 naming a parent
    // numbered after itself.
    dangling.replace("next 4", "next 9").replace("i 2 0 0", "i 2 8 0");
    const struct {
        const char* name;
        QByteArray bytes;
    } damaged[] = {
        {"cut short", good.left(good.size() / 2)},
        {"not a lineage file", "ZO2 lineage 2\r\n" + good.mid(15)},
        {"a genome that does not match its hash", badHash},
        {"a parent with a later number", dangling},
        {"lines after the end", good + "x\r\n"},
    };
    for (const auto& d : damaged) {
        writeSide(d.bytes);
        // Every damaged file is reported as Damaged and still leaves a fresh record.
        EXPECT_EQ(zo::lineagefile::load(world, state), zo::lineagefile::Outcome::Damaged) << d.name;
        // A fresh record of the creatures there are.
        EXPECT_EQ(kept(state.lineage), (std::vector<uint64_t>{1, 2, 3})) << d.name;
    }
    EXPECT_TRUE(zo::lineagefile::damagedText(world).contains(QStringLiteral("mondo.lineage")));
}

namespace {

// A world of three creatures and a law that remakes the first from the
// second at every cycle and says so.
struct ThreeAndALaw : zo::headless::WorldFiles {
    zo::SimulationState& s;
    explicit ThreeAndALaw(zo::SimulationState& st) : s(st) {}
    Outcome open(const QString&, Kind) override {
        // Ignores the path and kind. It clears the state and builds creatures 1, 2, 3 with a
        // ReportingLaw, so every cycle remakes creature 1 from creature 2.
        s.clearsub();
        for (const char* name : {"1", "2", "3"}) creature(s.creatures.collection(), name, 100);
        auto law = std::make_shared<ReportingLaw>();
        law->setNome(QStringLiteral("Riferisce"));
        s.LeggiCollection.Add(law);
        return Outcome::Loaded;
    }
    // save writes nothing and reports success.
    bool save(const QString&) override { return true; }
    QString examplePath(int) const override { return QString(); }
};

QStringList linesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(LineageRun, BirthsTreeAndStatisticsOfARunWithoutAWindow) {
    QTemporaryDir dir;
    using namespace zo::headless;
    // Runs three cycles without a window and writes statistics, births and the tree into the
    // temporary directory.
    Parsed p = parseArguments({"--headless", "--open", "w", "--cycles", "3", "--quiet", "--stats",
                               dir.filePath("s.csv"), "--births", dir.filePath("b.csv"), "--tree",
                               dir.filePath("t.nwk")});
    ASSERT_EQ(p.action, Parsed::Action::Run) << p.error.toStdString();
    // These console dialogs discard every message. They are installed globally only for the run.
    auto dialogs = std::make_shared<ConsoleDialogs>(false, [](const QString&) {});
    zo::setDialogs(dialogs);
    HeadlessRun run(
        p.options, dir.filePath("none"), dialogs,
        [](zo::SimulationState& s, zo::PluginCatalogue&, const QString&) {
            return std::make_unique<ThreeAndALaw>(s);
        },
        [](const QString&) {});
    ASSERT_EQ(run.execute(), kSuccess);
    zo::setDialogs(nullptr);

    const QStringList births = linesOf(dir.filePath("b.csv"));
    ASSERT_EQ(births.size(), 4);
    EXPECT_EQ(births[0], QStringLiteral("cycle,child,parents,law,mutated,genome_hash"));
    // Every child is an unmutated clone of creature 2, so each birth line carries the hash of
    // creature 2's genome as 16 zero-padded hex digits.
    const QString hash =
        QString::number(zo::genomeHash(zo::genomeOf(*run.state.creatures.item(2))), 16)
            .rightJustified(16, u'0');
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(births[i], QStringLiteral("%1,%2,2,Riferisce,0,%3").arg(i).arg(i + 3).arg(hash));

    // Creature 1 is the third child of 2; 3 has a line of its own.
    EXPECT_EQ(linesOf(dir.filePath("t.nwk")), QStringList{"((2:0,1:3):0,3:0);"});

    const QStringList stats = linesOf(dir.filePath("s.csv"));
    ASSERT_EQ(stats.size(), 3);
    // The first data row is for cycle 0, before any birth, with three creatures.
    EXPECT_TRUE(stats[1].startsWith("0,3,")) << stats[1].toStdString();
    // Three networks at first, two at the end; always two lines, no common ancestor.
    EXPECT_TRUE(stats[1].contains(QRegularExpression(",3,[0-9.]+,3,-1$")))
        << stats[1].toStdString();
    EXPECT_TRUE(stats[2].contains(QRegularExpression(",2,[0-9.]+,2,-1$")))
        << stats[2].toStdString();

    // --births with no value and --tree with an empty value are both refused.
    const QStringList wrong[] = {{"--headless", "--open", "w", "--cycles", "1", "--births"},
                                 {"--headless", "--open", "w", "--cycles", "1", "--tree", ""}};
    for (const QStringList& line : wrong)
        EXPECT_EQ(parseArguments(line).action, Parsed::Action::Error)
            << line.join(' ').toStdString();
}

TEST(LineageTracer, TracesTheRecordsFiguresAsTypes) {
    NomletCollection nomlet;
    auto a = creature(nomlet, "a", 1), b = creature(nomlet, "b", 1), c = creature(nomlet, "c", 1);
    // b is remade from a before restart, so the record starts with three founders and two of them
    // share a network.
    remake(*b, *a);
    Lineage lineage;
    lineage.restart(nomlet);
    cycles(lineage, 7);
    using T = zo::TracerModel::Type;
    const struct {
        T type;
        double value;
    } cases[] = {{T::DistinctGenomes, 2}, {T::FounderLines, 3}, {T::MrcaAge, -1}};
    QStringList legends;
    for (const auto& k : cases) {
        zo::TracerModel t;
        t.setType(k.type);
        ASSERT_TRUE(t.tick(nomlet, 0, false, 7, &lineage));
        EXPECT_EQ(t.value(zo::TracerModel::kPoints), k.value) << t.legend().toStdString();
        legends << t.legend();
    }
    legends.removeDuplicates();
    // Each type has a legend of its own.
    EXPECT_EQ(legends.size(), 3);
    // A and b are alike, c differs from both by the same number of words.
    zo::TracerModel t;
    t.setType(T::MeanDistance);
    ASSERT_TRUE(t.tick(nomlet, 0, false, 7, &lineage));
    const int d = zo::hamming(zo::genomeOf(*a), zo::genomeOf(*c));
    EXPECT_GT(d, 0);
    // The pairs give a–b 0, a–c d and b–c d, so the mean is 2d / 3.
    EXPECT_DOUBLE_EQ(t.value(zo::TracerModel::kPoints), 2.0 * d / 3);
}
