/*
 * Opens each of the four example simulations from the real program folder through FileCommands,
 * with the plug-ins the catalogue finds there, just as the menu does. The scripted dialogs are
 * installed for the whole test, so any message that opening shows is collected instead of
 * blocking, and each one fails the case. Each example is compared with a table of sense, object
 * and law names. The test then checks that it waits paused in the loop with a population, plays
 * fifty cycles, requires most creatures to have changed place and pauses again before the next
 * example.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include "app/persistence/FileCommands.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"

// The example simulations of the program folder, opened with the real
// plug-ins as the "Esempi" menu opens them.
namespace {

// Senses are listed in collection order, one name per entry, so a plug-in used by two senses would
// appear twice.
QStringList dllNames(const SensiCollection& c) {
    QStringList names;
    for (const auto& p : c) names << p->DllName();
    return names;
}
// Several objects can come from one plug-in, so duplicates are dropped; removeDuplicates keeps
// each name's first position, so the order still follows the collection.
QStringList dllNames(const OggettiCollection& c) {
    QStringList names;
    for (const auto& p : c) names << p->DllName();
    names.removeDuplicates();
    return names;
}

}  // namespace

TEST(Examples, EachOpensWithoutAMessageAndItsPopulationIsAtWork) {
    auto dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::setDialogs(dialogs);
    zo::SimulationState state;
    zo::SimulationLoop loop(state, zo::SimulationLoop::Drive::Manual);
    zo::RunControl run(state, loop);
    // Unlike the other persistence tests, the catalogue searches the real program folder, so these
    // cases depend on the plug-ins shipped there.
    zo::PluginCatalogue catalogue(QStringLiteral(ZO_PROGRAM_DIR));
    catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili, state.OggettiDisponibili);
    zo::HeadlessArenaFrame frame(state);
    frame.setOuterSize(7140, 6170);
    zo::FileCommands commands(state, loop, run, catalogue, frame, QStringLiteral(ZO_PROGRAM_DIR));

    const QString crossover = QStringLiteral("Talbrino Cross-Over 1.0");
    const QString best = QStringLiteral("Talbrino DarwinBest 1.0");
    // Indexed by example number minus one: themes[0] describes example 1.
    const struct {
        QStringList senses;
        QStringList objects;
        QString law;
    } themes[] = {
        {{"Talbrino_Moto", "Talbrino_Bussola2D"}, {"Talbrino_Cibo"}, crossover},
        {{"Talbrino_Moto", "Talbrino_Vista"}, {"Talbrino_Cibo", "Talbrino_Veleno"}, crossover},
        {{"Talbrino_Moto", "Talbrino_Vista"}, {"Talbrino_Cibo", "Talbrino_Cacciatore"}, best},
        {{"Talbrino_Moto", "Talbrino_Radar", "Talbrino_Raggio"}, {"Talbrino_Cibo"}, crossover},
    };
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(commands.examplePath(n).toStdString());
        commands.openExample(n);
        // Every message raised while opening becomes a failure carrying its title and text;
        // clearing afterwards keeps one example's messages from being blamed on the next.
        for (const auto& m : dialogs->messages)
            ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
        dialogs->messages.clear();
        const auto& theme = themes[n - 1];
        EXPECT_EQ(dllNames(state.SensiCollection), theme.senses);
        EXPECT_EQ(dllNames(state.OggettiCollection), theme.objects);
        ASSERT_EQ(state.LeggiCollection.Count(), 1);
        EXPECT_EQ(state.LeggiCollection.Item(1)->Nome(), theme.law);
        ASSERT_GT(state.creatures.count(), 0);
        EXPECT_TRUE(loop.isRunning());
        EXPECT_EQ(state.PauseTag, QStringLiteral("1"));

        // Played, the evolved creatures move at once.
        std::vector<std::pair<int, int>> before;
        // Positions are stored in iteration order and compared below by 1-based item index, which
        // relies on iteration following that index order.
        for (const auto& c : state.creatures) before.emplace_back(c->Xpos(), c->Ypos());
        ASSERT_TRUE(run.play());
        EXPECT_EQ(loop.runCycles(50), 50);
        int moved = 0;
        for (int i = 1; i <= state.creatures.count(); ++i) {
            const auto& c = state.creatures.item(i);
            moved +=
                before[static_cast<size_t>(i - 1)] != std::pair<int, int>(c->Xpos(), c->Ypos());
        }
        // Strictly more than half: with 10 creatures, 10 / 2 = 5, so at least 6 must have moved.
        EXPECT_GT(moved, state.creatures.count() / 2);
        run.pause();
    }
    zo::setDialogs(nullptr);
}
