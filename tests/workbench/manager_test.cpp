/*
 * Tests for the window that lists the senses, laws or objects inserted into a simulation, driven
 * through a PluginHost over a SimulationState whose plug-ins come from a PluginCatalogue. Each
 * test inserts from the window's slot menu or straight through the host, then compares the
 * window's list lines with the state's collections. The collections are indexed from 1 while list
 * rows start at 0, so row n shows Item(n + 1). Several tests read the first value a plug-in's
 * Gsave writes as a count of how often its properties were opened.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "app/workbench/HostWindows.h"
#include "app/workbench/ManagerWindow.h"
#include "tests/support/GuiTestApp.h"

using zo::ManagerWindow;
using zo::PluginKind;

namespace {

QStringList lines(const ManagerWindow& w) {
    QStringList out;
    for (int i = 0; i < w.list()->count(); ++i) out << w.list()->item(i)->text();
    return out;
}

QStringList slotCaptions(const ManagerWindow& w) {
    QStringList out;
    // The slot captions are the entries of the submenu under the first action of modifica().
    for (QAction* a : w.modifica()->actions().value(0)->menu()->actions()) out << a->text();
    return out;
}

struct Managers : ::testing::Test {
    zo::SimulationState state;
    // Each test's fixture discovers the test plug-in folder, filling the state's available senses,
    // laws and objects that the window offers.
    zo::PluginCatalogue catalogue{QStringLiteral(ZO_TEST_HOST_DIR)};
    zo::PluginHost host{state, catalogue};
    Managers() {
        catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili,
                           state.OggettiDisponibili);
    }
};

}  // namespace

TEST_F(Managers, EqualLawLinesAreOneInstanceAndRemoveTakesTheSelectedAppearance) {
    // The law added before the window opens is listed as an empty line at row 0, so the two
    // inserted ones land at rows 1 and 2.
    state.LeggiCollection.Add(std::make_shared<EstensioneLeggi>());  // another law first
    ManagerWindow w(PluginKind::Law, host);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Leggi inserite."));
    EXPECT_EQ(slotCaptions(w), QStringList{QStringLiteral("Regola")});
    w.insertSlot(1);
    w.insertSlot(1);
    EXPECT_EQ(lines(w),
              (QStringList{QString(), QStringLiteral("Regola"), QStringLiteral("Regola")}));
    // Inserting the same law slot twice adds one shared instance twice, unlike the senses below.
    EXPECT_EQ(state.LeggiCollection.Item(2), state.LeggiCollection.Item(3));

    w.removeSelected();  // nothing selected
    EXPECT_EQ(state.LeggiCollection.Count(), 3);
    // Row 2 is the second appearance, the collection's Item(3); what remains at Item(2) is still
    // the available law itself.
    w.list()->setCurrentRow(2);
    w.removeSelected();
    EXPECT_EQ(lines(w), (QStringList{QString(), QStringLiteral("Regola")}));
    ASSERT_EQ(state.LeggiCollection.Count(), 2);
    EXPECT_EQ(state.LeggiCollection.Item(2), state.LeggiDisponibili.Item(1));
}

TEST_F(Managers, SensesNumberFromZeroAndTheListRefreshesOnlyOnOpening) {
    ManagerWindow w(PluginKind::Sense, host);
    w.insertSlot(1);
    w.insertSlot(1);
    EXPECT_EQ(lines(w), (QStringList{QStringLiteral("Conta  [0]"), QStringLiteral("Conta  [1]")}));
    // Inserting through the host leaves the open list unchanged until refresh() reads the
    // collection again.
    host.insertSense(1);  // from the arena pop-up
    EXPECT_EQ(w.list()->count(), 2);
    w.refresh();
    EXPECT_EQ(w.list()->count(), 3);
    w.removeAll();
    EXPECT_EQ(w.list()->count(), 0);
    EXPECT_EQ(state.SensiCollection.Count(), 0);
}

TEST(ManagersWithoutLibraries, OfferOnlyVuotoWhichInsertsNothing) {
    QTemporaryDir empty;
    zo::SimulationState state;
    zo::PluginCatalogue catalogue(empty.path());
    zo::PluginHost host(state, catalogue);
    catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili, state.OggettiDisponibili);
    ManagerWindow w(PluginKind::Sense, host);
    EXPECT_EQ(slotCaptions(w), QStringList{QStringLiteral("Vuoto")});
    // Triggering the only entry, the empty one, adds nothing, and placement cannot be armed for
    // slot 1.
    w.modifica()->actions().value(0)->menu()->actions().value(0)->trigger();
    EXPECT_EQ(state.SensiCollection.Count(), 0);
    EXPECT_EQ(w.list()->count(), 0);
    EXPECT_FALSE(host.armPlacement(1));
    EXPECT_EQ(state.PlacementArmed, 0);
}

TEST_F(Managers, EnterOnALineOpensItsPropertiesAsADoubleClickDoes) {
    ManagerWindow w(PluginKind::Sense, host);
    w.insertSlot(1);
    w.insertSlot(1);
    w.show();
    w.list()->setFocus();
    w.list()->setCurrentRow(1);
    auto openings = [&](int line) {
        StateArray out;
        state.SensiCollection.Item(line + 1)->Gsave(out);
        return out[0].toInt32();
    };
    const int first = openings(0), second = openings(1);
    // Row 1 is current, so Return opens the second sense alone; Up then moves to row 0 and keypad
    // Enter opens the first.
    QTest::keyClick(w.list(), Qt::Key_Return);
    EXPECT_EQ(openings(1), second + 1);
    EXPECT_EQ(openings(0), first);
    QTest::keyClick(w.list(), Qt::Key_Up);
    QTest::keyClick(w.list(), Qt::Key_Enter);
    EXPECT_EQ(openings(0), first + 1);
}

TEST_F(Managers, AfterInsertsAndRemovalsEachLineOpensItsOwnPlugin) {
    ManagerWindow w(PluginKind::Sense, host);
    auto openings = [&](int position) {
        StateArray out;
        state.SensiCollection.Item(position)->Gsave(out);
        return out[0].toInt32();
    };
    w.insertSlot(1);      // line 0
    host.insertSense(1);  // from the arena while the window is open
    w.insertSlot(1);      // the list shows all three now
    ASSERT_EQ(w.list()->count(), 3);
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(w.list()->item(line)->text(), state.SensiCollection.Item(line + 1)->Nome());
    // Removing row 0 shifts the other rows up; the loop checks that each remaining row still names
    // and opens the collection entry at row + 1.
    w.list()->setCurrentRow(0);
    w.removeSelected();
    ASSERT_EQ(state.SensiCollection.Count(), 2);
    for (int line = 0; line < 2; ++line) {
        EXPECT_EQ(w.list()->item(line)->text(), state.SensiCollection.Item(line + 1)->Nome());
        const int before = openings(line + 1);
        w.list()->setCurrentRow(line);
        w.openSelected();
        EXPECT_EQ(openings(line + 1), before + 1) << line;
    }
}
