/*
 * Tests the cross-over law Incrocio, whose settings live in one library-wide Settings that every
 * instance reads and writes. Each Esegui adds 2 to the instance's period counter, drains 1 energy
 * on every second call with the result clamped to -30000..30000, and updates trascorso from the
 * counter; when the counter reaches tempo, the call runs a selection instead. A selection holds
 * two contests, each scoring every creature from a draw and its energy, the second starting from
 * the first winner's score. The creature below the mean then becomes a child with its first cells
 * from the second parent and its other cells and picture from the first; the child may mutate and
 * gets a random place, and all energies restart at tempo. The tests script Random's draws so that
 * each step can be traced.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "LawKit.h"
#include "creature/NomClass.h"
#include "plugins/laws/Talbrino_Incrocio/IncrocioExt.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDraws.h"
#include "tests/support/SliderInput.h"
#include "zo/Failure.h"
#include "zo/Random.h"

using lawkit::genome;
using talbrino_incrocio::DarwinCross;
using talbrino_incrocio::Incrocio;
using talbrino_incrocio::librarySettings;
using talbrino_incrocio::Settings;
using talbrino_incrocio::ZoExt;

namespace {

// Returns cells first..last, inclusive, of a genome() vector, which holds 8 fields per cell in
// cell order.
std::vector<int16_t> cells(const std::vector<int16_t>& g, int first, int last) {
    return {g.begin() + first * 8, g.begin() + (last + 1) * 8};
}

// Settings are library-wide and outlive each test, so every fixture starts from the defaults.
struct CrossingLaw : lawkit::LawWorld {
    CrossingLaw() { librarySettings() = Settings{}; }

    // Creatures join in order, so the first added is Item(1) and takes the first draw of each
    // contest.
    std::shared_ptr<MutationSpy> add(int energy, int ncelle = 5) {
        auto c = spy(energy, ncelle);
        nomlet.Add(c);
        return c;
    }
    // The period and the switches for one selection at the first call.
    void selectAtFirstCall() {
        Settings& s = librarySettings();
        // The counter rises by 2 per call, so tempo 2 is reached on the first call, before any
        // drain.
        s.tempo = 2;
        // With overange 1, a score is the draw times the energy, rounded.
        s.overange = 1;
        // Both switches are off, so mutaz and crossPnt are used as set and take no draws.
        s.randomMutation = 0;
        s.randomCrossPoint = 0;
    }

    Incrocio law;
};

}  // namespace

// Energies 100, 200 and 300 give a mean of 200, so only a is replaced. The child takes cells 0..2,
// up to crossPnt, from the second parent b, and cells 3..5 and the picture from the first parent
// c.
TEST_F(CrossingLaw, ContestsPickParentsAndTheChildTakesCellsFromBoth) {
    selectAtFirstCall();
    librarySettings().crossPnt = 2;
    auto a = add(100), b = add(200), c = add(300);
    const auto gb = genome(*b), gc = genome(*c);
    const zo::Picture cPicture = c->BmpImage();
    // Contest one: 90, 60, 150 (c). Contest two goes on from 150: 99, 160 (b), 30.
    queue({0.9, 0.3, 0.5, 0.99, 0.8, 0.1});
    queue({0.5, 0.5});   // the clone's own energy draws
    queue({0.02});       // no mutation
    queue({0.5, 0.25});  // the place
    law.Esegui(nomlet, sensi);

    const auto ga = genome(*a);
    EXPECT_EQ(cells(ga, 0, 2), cells(gb, 0, 2));
    EXPECT_EQ(cells(ga, 3, 5), cells(gc, 3, 5));
    EXPECT_EQ(a->BmpImage(), cPicture);
    // The place draws scale the 400 x 300 arena: 0.5 x 400 = 200 and 0.25 x 300 = 75, and the
    // child's steps are zeroed.
    EXPECT_EQ(a->Xpos(), 200);
    EXPECT_EQ(a->Ypos(), 75);
    EXPECT_EQ(a->Xstep(), 0);
    EXPECT_EQ(a->Ystep(), 0);
    EXPECT_EQ(a->mutations, 0);
    // b has exactly the mean: kept, like c; everyone restarts with the period.
    EXPECT_EQ(genome(*b), gb);
    for (const auto& s : nomlet) EXPECT_EQ(s->Energia(), 2);
    EXPECT_EQ(law.periodCounter(), 0);
}

// Both contests pick b, so the child copies b's whole genome, and the chance draw 0.5, above 0.03,
// makes it mutate once with mutaz 7 and the law's sense collection.
TEST_F(CrossingLaw, SameParentTwiceGivesItsGenomeAndTheMutationValue) {
    selectAtFirstCall();
    librarySettings().mutaz = 7;
    auto a = add(100), b = add(300);
    const auto gb = genome(*b);
    // Contest one: 50, 150 (b). Contest two: 99, 150: nobody beats 150.
    queue({0.5, 0.5, 0.99, 0.5, 0.5, 0.5, 0.5, 0.1, 0.9});
    law.Esegui(nomlet, sensi);
    EXPECT_EQ(genome(*a), gb);
    EXPECT_EQ(a->mutations, 1);
    EXPECT_EQ(a->mutaValueSeen, 7);
    EXPECT_EQ(a->sensiSeen, &sensi);
    // The place draws 0.1 and 0.9 give 40 and 270.
    EXPECT_EQ(a->Xpos(), 40);
    EXPECT_EQ(a->Ypos(), 270);
    // With randomMutation off, mutaz is left as set.
    EXPECT_EQ(librarySettings().mutaz, 7);
}

// Contests on hand-built populations of three where the first creature is the
// only one below the mean. Overange 1, so a score is the draw times the
// energy, rounded; every draw of the event is scripted. The cross point 2
// makes a child of two different parents show both.
TEST_F(CrossingLaw, ContestsDecideTheParents) {
    struct Case {
        const char* what;
        int energies[3];
        std::vector<double> contests;  // one then two, a draw per creature
        int first, second;             // 0-based parents
    } cases[] = {
        {"contest two goes on from the first parent's 150: 99, 120 and 90 beat nothing",
         {100, 200, 300},
         {0.9, 0.3, 0.5, 0.99, 0.6, 0.3},
         2,
         2},
        {"a tie at 150 keeps the earlier creature",
         {100, 200, 300},
         {0.5, 0.75, 0.5, 0.1, 0.1, 0.1},
         1,
         1},
        {"sums are rounded: 1001 x 0.0625 = 62.5625 scores 63 and beats 62 (1000 x 0.0625, "
         "62.5 to even)",
         {100, 1000, 1001},
         {0.0625, 0.0625, 0.0625, 0.0, 0.0, 0.0},
         2,
         2},
        {"the second parent is the last to raise the score: 160, then 270",
         {100, 200, 300},
         {0.9, 0.3, 0.5, 0.1, 0.8, 0.9},
         2,
         2},
        {"contest two finds a higher score: 160 beats 150",
         {100, 200, 300},
         {0.9, 0.3, 0.5, 0.99, 0.8, 0.1},
         2,
         1},
    };
    // Each case restores the defaults and builds a fresh population of three, so the scripted
    // draws line up.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        librarySettings() = Settings{};
        selectAtFirstCall();
        librarySettings().crossPnt = 2;
        nomlet.clear();
        std::shared_ptr<MutationSpy> c[3];
        for (int i = 0; i < 3; ++i) c[i] = add(k.energies[i]);
        // Read before Esegui, since c[0] is overwritten by the child.
        const auto first = genome(*c[k.first]), second = genome(*c[k.second]);
        const zo::Picture picture = c[k.first]->BmpImage();
        std::vector<double> draws = k.contests;
        // The clone's energy, no mutation (0.02), the place.
        draws.insert(draws.end(), {0.5, 0.5, 0.02, 0.5, 0.25});
        // ScriptedDraws serves exactly these draws, and allTakenExactly then shows that none was
        // skipped and none was extra.
        ScriptedDraws script(draws);
        Incrocio fresh;  // no drain before its first selection
        fresh.Esegui(nomlet, sensi);
        EXPECT_TRUE(script.allTakenExactly());
        const auto child = genome(*c[0]);
        EXPECT_EQ(cells(child, 0, 2), cells(second, 0, 2));
        EXPECT_EQ(cells(child, 3, 5), cells(first, 3, 5));
        // The picture follows the first parent.
        EXPECT_EQ(c[0]->BmpImage(), picture);
        EXPECT_EQ(c[0]->mutations, 0);
    }
}

// The child mutates only when its draw is above 0.03.
TEST_F(CrossingLaw, MutationDrawMustExceedThreePercent) {
    struct Case {
        double draw;
        int mutations;
    } cases[] = {{0.03, 0}, {0.0300001, 1}, {0.0, 0}, {0.99, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.draw);
        librarySettings() = Settings{};
        selectAtFirstCall();
        librarySettings().mutaz = 4;
        nomlet.clear();
        auto a = add(100);
        add(300);
        // Both contests won by the second creature (150), the clone, the chance, the place.
        ScriptedDraws script({0.5, 0.5, 0.5, 0.5, 0.5, 0.5, k.draw, 0.5, 0.5});
        Incrocio fresh;
        fresh.Esegui(nomlet, sensi);
        EXPECT_TRUE(script.allTakenExactly());
        EXPECT_EQ(a->mutations, k.mutations);
        // mutaValueSeen means something only when a mutation took place.
        if (k.mutations) {
            EXPECT_EQ(a->mutaValueSeen, 4);
        }
    }
}

// With overange 0, the first candidate of contest one scores 0 without a draw, and the second
// scores 0.5 x 300 = 150. Contest two's 20 and 30 don't beat 150, so both parents are the second
// creature.
TEST_F(CrossingLaw, NoDrawsForTheFirstCandidateWhenOverangeIsZero) {
    selectAtFirstCall();
    librarySettings().overange = 0;
    add(100);
    add(300);
    // Contest one: the first scores 0 with no draw, then 150. Contest two: 20, 30.
    queue({0.5, 0.2, 0.1, 0.5, 0.5, 0.01, 0.5, 0.5});
    law.Esegui(nomlet, sensi);
    // After meeting 0, the law leaves overange at 1 in the library settings.
    EXPECT_EQ(librarySettings().overange, 1);
    EXPECT_EQ(nomlet.Item(1)->Xpos(), 200);  // the place took the last two draws
    EXPECT_EQ(nomlet.Item(1)->Ypos(), 150);
}

// With 60 cells, the random value draws 0.0, 0.3, 0.6 and 0.99 give 0, 1, 1 and 2. The value is
// written back into the library's mutaz and handed to the mutation.
TEST_F(CrossingLaw, RandomMutationValueIsAPercentageOfTheCells) {
    struct Case {
        double draw;
        int16_t value;
    } cases[] = {{0.0, 0}, {0.3, 1}, {0.6, 1}, {0.99, 2}};
    for (const auto& k : cases) {
        librarySettings() = Settings{};
        selectAtFirstCall();
        librarySettings().randomMutation = 1;
        nomlet.clear();
        auto a = add(100, 60);
        add(300, 60);
        // Every contest draw of 0.5 gives 50 and 150, so the 300-energy creature wins both
        // contests.
        queue({0.5, 0.5, 0.5, 0.5, 0.5, 0.5, k.draw, 0.5, 0.5, 0.5});
        law.Esegui(nomlet, sensi);
        EXPECT_EQ(librarySettings().mutaz, k.value) << k.draw;
        EXPECT_EQ(a->mutaValueSeen, k.value) << k.draw;
        EXPECT_EQ(a->Xpos(), 200);
    }
}

// With randomCrossPoint on, one more draw, taken after the contests, sets the point from the
// second parent's cells.
TEST_F(CrossingLaw, RandomCrossPointFromTheSecondParentsCells) {
    selectAtFirstCall();
    librarySettings().randomCrossPoint = 1;
    auto a = add(100, 10), b = add(200, 10), c = add(300, 10);
    const auto gb = genome(*b), gc = genome(*c);
    // Contest one: 10, 100 (b), 60. Contest two: 10, 20, 270 (c). P = Int(10 * 0.45).
    queue({0.1, 0.5, 0.2, 0.1, 0.1, 0.9, 0.45, 0.5, 0.5, 0.01, 0.5, 0.5});
    law.Esegui(nomlet, sensi);
    const auto ga = genome(*a);
    // Cells 0..4 come from the second parent c, and the rest and the picture from the first parent
    // b.
    EXPECT_EQ(cells(ga, 0, 4), cells(gc, 0, 4));
    EXPECT_EQ(cells(ga, 5, 10), cells(gb, 5, 10));
    EXPECT_EQ(a->BmpImage(), b->BmpImage());
}

// Against tempo 10 the counter goes 2, 4, 6, 8, 10. trascorso reads |Int(100 - (counter + 1) /
// tempo x 100)|, so counter 2 gives 100 - 30 = 70.
TEST_F(CrossingLaw, PeriodAndTrascorso) {
    librarySettings().tempo = 10;
    add(100);
    add(300);
    // In double precision 11 / 10 * 100 is a hair above 110: the last reads 11.
    const int16_t trascorso[] = {70, 50, 30, 10, 11};
    for (int call = 0; call < 5; ++call) {
        law.Esegui(nomlet, sensi);
        EXPECT_EQ(librarySettings().trascorso, trascorso[call]) << call;
        if (call == 3) {
            // Drained on every second call, not yet renewed.
            EXPECT_EQ(nomlet.Item(1)->Energia(), 98);
            EXPECT_EQ(nomlet.Item(2)->Energia(), 298);
            EXPECT_EQ(law.periodCounter(), 8);
        }
    }
    // The fifth call reaches 10: a selection, energies restart at tempo 10, and the counter goes
    // back to 0.
    for (const auto& s : nomlet) EXPECT_EQ(s->Energia(), 10);
    EXPECT_EQ(law.periodCounter(), 0);

    librarySettings().tempo = 1000;
    // 499 calls climb to 998 without selecting. The drain keeps alternating from the calls before,
    // so 250 of them take 1, and trascorso is |Int(100 - 99.9)| = 0.
    for (int call = 1; call < 500; ++call) law.Esegui(nomlet, sensi);
    EXPECT_EQ(law.periodCounter(), 998);
    EXPECT_EQ(librarySettings().trascorso, 0);
    EXPECT_EQ(nomlet.Item(2)->Energia(), 10 - 250);
    // The next call reaches 1000 and restarts everyone at 1000.
    law.Esegui(nomlet, sensi);
    EXPECT_EQ(law.periodCounter(), 0);
    for (const auto& s : nomlet) EXPECT_EQ(s->Energia(), 1000);
}

// A new law's first call does not drain. The second subtracts 1 and clamps to -30000..30000, so
// 32767 becomes 30000 rather than wrapping, and -30000 stays at the bound.
TEST_F(CrossingLaw, DrainClampsInsteadOfWrapping) {
    librarySettings().tempo = 10000;
    const int before[] = {-32768, 32767, 0, 30000, -30000, 30001};
    const int after[] = {-30000, 30000, -1, 29999, -30000, 30000};
    for (int e : before) add(e);
    law.Esegui(nomlet, sensi);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(nomlet.Item(i + 1)->Energia(), before[i]);
    law.Esegui(nomlet, sensi);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(nomlet.Item(i + 1)->Energia(), after[i]) << before[i];
}

// Tempo 0 throws on each call before touching energies or trascorso.
TEST_F(CrossingLaw, PeriodZeroFailsEveryCallAndDoesNothing) {
    librarySettings().tempo = 0;
    librarySettings().trascorso = 42;
    add(100);
    add(300);
    EXPECT_THROW(law.Esegui(nomlet, sensi), zo::Failure);
    EXPECT_THROW(law.Esegui(nomlet, sensi), zo::Failure);
    EXPECT_EQ(nomlet.Item(1)->Energia(), 100);
    EXPECT_EQ(nomlet.Item(2)->Energia(), 300);
    EXPECT_EQ(librarySettings().trascorso, 42);
}

// 16383 calls bring the counter to 32766. The next step passes 32767, yet it still triggers the
// selection and restarts the energy at tempo.
TEST_F(CrossingLaw, PeriodNearTheLimitStillComesRound) {
    librarySettings().tempo = 32767;
    add(100);
    for (int call = 0; call < 16383; ++call) law.Esegui(nomlet, sensi);
    EXPECT_EQ(law.periodCounter(), 32766);
    law.Esegui(nomlet, sensi);
    EXPECT_EQ(law.periodCounter(), 0);
    EXPECT_EQ(nomlet.Item(1)->Energia(), 32767);
}

// An empty population still completes the selection and resets the counter.
TEST_F(CrossingLaw, EmptyPopulationAndNoParentAboveTheStartingScore) {
    selectAtFirstCall();
    law.Esegui(nomlet, sensi);
    EXPECT_EQ(law.periodCounter(), 0);

    Incrocio fresh;  // selects at its first call, before any drain
    auto a = add(-32000), b = add(-31500);
    const auto ga = genome(*a);
    // Scores -31680 and -31468: neither beats -31000, and no parent was chosen before.
    queue({0.99, 0.999});
    // With no parent, the law throws, and neither the drain, the restart at tempo nor the child
    // takes place.
    EXPECT_THROW(fresh.Esegui(nomlet, sensi), zo::Failure);
    EXPECT_EQ(a->Energia(), -32000);
    EXPECT_EQ(b->Energia(), -31500);
    EXPECT_EQ(genome(*a), ga);
}

// GSave writes the first nine fields as 16-bit values in slots 1..9 and leaves later slots alone.
// GLoad reads slots 1, 2, 4, 5, 6 and 9 as text into tempo, mutaz, randomMutation, rndMax, rndMin
// and crossPnt.
TEST_F(CrossingLaw, SavesNineSettingsAndRestoresThemOneByOne) {
    Settings& s = librarySettings();
    s = Settings{1200, 3, 1, 0, 9, 2, 1, 1, 40, 17, 0};
    StateArray out;
    out.resetForSave();
    out[10] = QStringLiteral("lasciato");
    law.GSave(out);
    const int16_t expected[] = {1200, 3, 1, 0, 9, 2, 1, 1, 40};
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(out[i], VARIANT(expected[i - 1])) << i;
    EXPECT_EQ(out[10], VARIANT(QStringLiteral("lasciato")));
    EXPECT_EQ(out[11], VARIANT(int16_t{0}));

    s = Settings{};
    StateArray in;
    // " 3", with a leading space, still reads as 3.
    const char* texts[] = {"1200", " 3", "1", "0", "9", "2", "1", "1", "40", "0", "0", "0"};
    for (int i = 1; i <= 12; ++i) in[i] = QString::fromUtf8(texts[i - 1]);
    law.GLoad(in);
    EXPECT_EQ(s.tempo, 1200);
    EXPECT_EQ(s.mutaz, 3);
    EXPECT_EQ(s.randomMutation, 0);
    EXPECT_EQ(s.rndMax, 9);
    EXPECT_EQ(s.rndMin, 2);
    EXPECT_EQ(s.crossPnt, 40);
    EXPECT_EQ(s.overange, 5);  // not among the saved settings

    s = Settings{};
    // Fields are stored one at a time, so a failing slot 4 stops the load there and leaves it and
    // the later fields at their defaults.
    in[4] = QStringLiteral("sì");
    EXPECT_THROW(law.GLoad(in), zo::Failure);
    EXPECT_EQ(s.tempo, 1200);  // before the failure: stored
    EXPECT_EQ(s.spareA, 1);
    EXPECT_EQ(s.randomMutation, 1);  // the failing one and after: untouched
    EXPECT_EQ(s.rndMax, 4);
    in[4] = QStringLiteral("70000");
    // A number past 16 bits is reported as zo::Overflow.
    EXPECT_THROW(law.GLoad(in), zo::Overflow);
}

// Nome ignores setNome, and the arena size belongs to each instance, while the settings are
// shared, so what one instance loads the other saves.
TEST(IncrocioExt, OneNameAndSettingsSharedByTheLibrary) {
    librarySettings() = Settings{};
    ZoExt one, two;
    EXPECT_EQ(one.Nome(), QStringLiteral("Talbrino Cross-Over 1.0"));
    one.setNome(QStringLiteral("Altro"));
    EXPECT_EQ(one.Nome(), QStringLiteral("Talbrino Cross-Over 1.0"));
    one.setArenaExtX(640);
    one.setArenaExtY(480);
    EXPECT_EQ(one.ArenaExtX(), 640);
    EXPECT_EQ(one.ArenaExtY(), 480);
    EXPECT_EQ(two.ArenaExtX(), 0);

    StateArray in;
    for (int i = 1; i <= 12; ++i) in[i] = QStringLiteral("5");
    one.GLoad(in);
    StateArray out;
    out.resetForSave();
    two.GSave(out);
    EXPECT_EQ(out[1], VARIANT(int16_t{5}));
    librarySettings() = Settings{};
}

// A dialog bound to the library: one dialog over the library's settings,
// whichever instance opens it.
TEST(IncrocioExt, DialogBoundToTheLibrary) {
    // One dialog serves the library through the static ZoExt::dialog(), and its sliders write the
    // shared settings at once.
    Settings& s = librarySettings();
    s = Settings{};
    ZoExt law, other;
    NomletCollection nomlet;
    SensiCollection sensi;
    for (int i = 0; i < 3; ++i) law.Esegui(nomlet, sensi);  // counter 6: |Int(100 - 0.7)| = 99
    EXPECT_EQ(ZoExt::dialog(), nullptr);

    law.Proprietà();
    DarwinCross* d = ZoExt::dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Talbrino Darwin Cross-Over 1.0"));
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    struct Shown {
        ZoSlide* slider;
        const char* caption;
        int max, value;
    } shown[] = {{d->tempo(), "Tempo", 10000, 1000},  {d->trascorso(), "Trascorso", 100, 99},
                 {d->mutaz(), "Mutaz %", 100, 2},     {d->rndMin(), "Rnd Min", 30, 1},
                 {d->rndMax(), "Rnd Max", 30, 4},     {d->overange(), "Overange", 60, 5},
                 {d->crossPnt(), "CrossPnt", 100, 50}};
    for (const auto& k : shown) {
        EXPECT_EQ(k.slider->Text(), QString::fromUtf8(k.caption));
        EXPECT_EQ(k.slider->Max, k.max) << k.caption;
        EXPECT_EQ(k.slider->Value(), k.value) << k.caption;
    }
    EXPECT_EQ(d->randomMutation()->text(), QStringLiteral("Abilita Mutazioni  RND"));
    EXPECT_EQ(d->randomCrossPoint()->text(), QStringLiteral("Abilita CrossPoint RND"));
    EXPECT_TRUE(d->randomMutation()->isChecked());
    EXPECT_TRUE(d->randomCrossPoint()->isChecked());
    // A slider whose random switch is on is disabled, here mutaz and crossPnt, while rndMin and
    // rndMax stay enabled.
    EXPECT_FALSE(d->mutaz()->Enabled());
    EXPECT_TRUE(d->rndMin()->Enabled());
    EXPECT_TRUE(d->rndMax()->Enabled());
    EXPECT_FALSE(d->crossPnt()->Enabled());

    // Sliders write the library's settings at once, for every instance.
    dragSlider(d->tempo(), knobFor(2000, 10000));
    EXPECT_EQ(s.tempo, 2000);
    // Raising rndMin past rndMax pulls rndMax up to it, and lowering rndMax below rndMin pulls
    // rndMin down, so rndMin stays no greater than rndMax either way.
    dragSlider(d->rndMin(), knobFor(10, 30));
    EXPECT_EQ(s.rndMin, 10);
    EXPECT_EQ(s.rndMax, 10);
    EXPECT_EQ(d->rndMax()->Value(), 10);
    dragSlider(d->rndMax(), knobFor(2, 30));
    EXPECT_EQ(s.rndMax, 2);
    EXPECT_EQ(s.rndMin, 2);
    EXPECT_EQ(d->rndMin()->Value(), 2);
    dragSlider(d->overange(), knobFor(20, 60));
    EXPECT_EQ(s.overange, 20);

    // Unchecking both switches clears them in the settings and swaps which sliders are enabled.
    d->randomMutation()->click();
    d->randomCrossPoint()->click();
    EXPECT_EQ(s.randomMutation, 0);
    EXPECT_EQ(s.randomCrossPoint, 0);
    EXPECT_TRUE(d->mutaz()->Enabled());
    EXPECT_FALSE(d->rndMin()->Enabled());
    EXPECT_TRUE(d->crossPnt()->Enabled());
    dragSlider(d->mutaz(), knobFor(40, 100));
    dragSlider(d->crossPnt(), knobFor(60, 100));
    EXPECT_EQ(s.mutaz, 40);
    EXPECT_EQ(s.crossPnt, 60);

    // The indicator follows the law while the dialog is open, past its end too.
    s.tempo = 1;
    // Tempo 1 with other's counter at 2 gives 200, and the indicator takes it even though its
    // maximum is 100.
    other.Esegui(nomlet, sensi);  // |Int(100 - 300)|
    EXPECT_EQ(d->trascorso()->Value(), 200);
    EXPECT_EQ(d->trascorso()->knobX(), 231);
    EXPECT_EQ(d->trascorso()->valueCaption(), QStringLiteral("200"));

    // Opening it from the other instance brings up the same dialog.
    other.Proprietà();
    EXPECT_EQ(ZoExt::dialog(), d);

    QPointer<DarwinCross> first = d;
    // OK deletes the dialog on the next DeferredDelete, after which the QPointer is null.
    d->okButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    s.tempo = 3000;
    // A new dialog reads the settings as they are now, including the last trascorso of 200.
    law.Proprietà();
    ASSERT_NE(ZoExt::dialog(), nullptr);
    EXPECT_EQ(ZoExt::dialog()->tempo()->Value(), 3000);
    EXPECT_FALSE(ZoExt::dialog()->randomMutation()->isChecked());
    EXPECT_EQ(ZoExt::dialog()->trascorso()->Value(), 200);
    // Closing it, flushing the delete and restoring the defaults leave nothing behind for later
    // tests.
    ZoExt::dialog()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s = Settings{};
}
