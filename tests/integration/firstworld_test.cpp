/*
 * Builds a seeded world from the real program libraries. Sixty creatures, one locomotion sense,
 * three foods and a crossover law with its period set to 60 are run for 600 cycles. Positions and
 * wiring are recorded before the run and compared by index afterwards. The test expects that more
 * than ten creatures moved and more than ten were replaced, and that at least one food shows it
 * was eaten.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <vector>

#include "app/core/Population.h"
#include "app/core/SimulationLoop.h"
#include "app/host/PluginCatalogue.h"
#include "tests/support/ImageTestApp.h"
#include "zo/Random.h"

// The first evolving world, with the real plug-in libraries of the program:
// 60 creatures of 61 cells, the locomotion sense, three foods and the
// crossover law with a short period.
TEST(FirstWorld, CreaturesMoveEatAndAreReplacedOverSeveralSelections) {
    // A fixed seed makes the run repeatable; it is cleared at the end.
    zo::Random::instance().setSeed(20261212);

    zo::SimulationState state;
    state.resizeArena(460, 390);
    zo::PluginCatalogue catalogue{QStringLiteral(ZO_PROGRAM_DIR)};
    catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili, state.OggettiDisponibili);

    const auto sense =
        catalogue.create(zo::PluginKind::Sense, QStringLiteral("Talbrino_Moto")).sense;
    ASSERT_TRUE(sense);
    state.SensiCollection.Add(sense);
    const int foodPlaces[][2] = {{200, 170}, {260, 210}, {230, 230}};
    for (const auto& p : foodPlaces) {
        const auto food =
            catalogue.create(zo::PluginKind::Object, QStringLiteral("Talbrino_Cibo")).object;
        ASSERT_TRUE(food);
        food->setMouseX(static_cast<int16_t>(p[0]));
        food->setMouseY(static_cast<int16_t>(p[1]));
        state.OggettiCollection.Add(food);
    }
    const auto law = catalogue.create(zo::PluginKind::Law, QStringLiteral("Talbrino_Incrocio")).law;
    ASSERT_TRUE(law);
    StateArray settings;
    law->GSave(settings);
    // Field 1 is the law's period; saving first keeps the law's other settings when it is loaded
    // back.
    settings[1] = VARIANT(int16_t{60});  // the period
    law->GLoad(settings);
    state.LeggiCollection.Add(law);

    zo::population::seedPopulation(state, {60, 60});
    ASSERT_EQ(state.creatures.count(), 60);
    std::vector<std::pair<int, int>> placesBefore;
    std::vector<DnaArray> genomesBefore;
    for (const auto& c : state.creatures) {
        // Ncelle reports 60, while the genome is compared over cells 0 to 60.
        EXPECT_EQ(c->Ncelle(), 60);
        placesBefore.emplace_back(c->Xpos(), c->Ypos());
        DnaArray dna(0, 2000);
        c->TakeDna(dna);
        genomesBefore.push_back(dna);
    }
    std::vector<std::pair<int, int>> foodBefore;
    for (const auto& f : state.OggettiCollection) foodBefore.emplace_back(f->MouseX(), f->MouseY());

    zo::SimulationLoop loop(state, zo::SimulationLoop::Drive::Manual);
    // The pause tag is cleared and the loop entered before running; graphics are switched off for
    // the run.
    state.PauseTag.clear();
    loop.enter();
    state.setGraphics(false);
    // With a period of 60, 600 cycles hold ten selections.
    ASSERT_EQ(loop.runCycles(600), 600);  // ten selections
    EXPECT_EQ(state.Cicli, 600);
    ASSERT_EQ(state.creatures.count(), 60);

    int moved = 0, replaced = 0, i = 0;
    for (const auto& c : state.creatures) {
        // Creatures are compared by index with the places recorded before the run.
        if (std::pair<int, int>(c->Xpos(), c->Ypos()) != placesBefore[i]) ++moved;
        DnaArray dna(0, 2000);
        c->TakeDna(dna);
        const DnaArray& before = genomesBefore[i];
        // The wiring, not the states (field 8), which change every cycle.
        bool same = true;
        // Fields 0 to 7 of cells 0 to 60 must all match for a creature to count as unchanged.
        for (int cell = 0; same && cell <= 60; ++cell)
            for (int field = 0; same && field < 8; ++field)
                same = dna(field, cell) == before(field, cell);
        if (!same) ++replaced;
        ++i;
    }
    EXPECT_GT(moved, 10);
    EXPECT_GT(replaced, 10);

    // Eating shows on the food: bites taken, or a serving finished and the
    // food jumped elsewhere.
    int eaten = 0, k = 0;
    for (const auto& f : state.OggettiCollection) {
        StateArray s;
        f->Gsave(s);
        const bool jumped = std::pair<int, int>(f->MouseX(), f->MouseY()) != foodBefore[k++];
        // Fields 3 and 4 differ once bites were taken; a moved food counts as a finished serving.
        if (jumped || s[3].toInt16() != s[4].toInt16()) ++eaten;
    }
    EXPECT_GE(eaten, 1);
    zo::Random::instance().clearSeed();
}
