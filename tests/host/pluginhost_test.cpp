/*
 * Drives PluginHost against a folder holding one counting sense, one law and one object, each of
 * which reports how often its dialog was opened. Pop-up inserts number a sense after adding it and
 * open its dialog. Manager-window inserts number from zero before adding and open nothing. Laws
 * appear as the one available instance each time they are inserted. A last test runs the real
 * program libraries to check that each slot's library, caption and available instance agree with
 * what the catalogue creates.
 */
#include "app/host/PluginHost.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "tests/support/ImageTestApp.h"

using zo::PluginHost;
using zo::PluginKind;

namespace {

// Reads the dialog count that the counting plug-ins write into field 0 of their saved state; laws
// name this save GSave, senses and objects Gsave.
template <typename P>
int dialogsOf(P& plugin) {
    StateArray out;
    if constexpr (std::is_same_v<P, _EstensioneLeggi>)
        plugin.GSave(out);
    else
        plugin.Gsave(out);
    return out[0].toInt16();
}

// A program folder with one sense, one law and one object library.
struct Host : ::testing::Test {
    zo::SimulationState state;
    zo::PluginCatalogue catalogue{QStringLiteral(ZO_TEST_HOST_DIR)};
    // Declared after state and catalogue, which it is given, so both are built before it.
    PluginHost host{state, catalogue};

    Host() {
        // The arena is sized before any insert, so the law test can expect 300 by 200.
        state.resizeArena(300, 200);
        const auto failures = catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili,
                                                 state.OggettiDisponibili);
        EXPECT_TRUE(failures.empty());
    }
};

}  // namespace

TEST_F(Host, PopupSensesAreNewInstancesNumberedAfterAddingWithTheirDialogOpened) {
    EXPECT_EQ(host.availableNames(PluginKind::Sense), QStringList{QStringLiteral("Conta")});
    ASSERT_TRUE(host.insertSense(1));
    ASSERT_TRUE(host.insertSense(1));
    // Slots are 1-based over the available list, which holds one sense here.
    EXPECT_FALSE(host.insertSense(2));  // no such slot
    EXPECT_EQ(host.insertedNames(PluginKind::Sense),
              (QStringList{QStringLiteral("Conta  [1]"), QStringLiteral("Conta  [2]")}));
    // Each pop-up insert creates its own instance, distinct from the available one.
    EXPECT_NE(state.SensiCollection.Item(1), state.SensiCollection.Item(2));
    EXPECT_NE(state.SensiCollection.Item(1), state.SensiDisponibili.Item(1));
    // One dialog open means the pop-up insert opened it exactly once.
    EXPECT_EQ(dialogsOf(*state.SensiCollection.Item(1)), 1);
    EXPECT_EQ(state.SensiDisponibili.Item(1)->Nome(), QStringLiteral("Conta"));  // untouched
}

TEST_F(Host, LawsAreTheAvailableInstanceItselfSharedByEveryAppearance) {
    ASSERT_TRUE(host.insertLaw(1));
    ASSERT_TRUE(host.managerInsert(PluginKind::Law, 1));
    ASSERT_EQ(state.LeggiCollection.Count(), 2);
    // Both inserts put in the same object as the available law, so one dialog counter serves every
    // appearance.
    EXPECT_EQ(state.LeggiCollection.Item(1), state.LeggiDisponibili.Item(1));
    EXPECT_EQ(state.LeggiCollection.Item(2), state.LeggiDisponibili.Item(1));
    EXPECT_EQ(host.insertedNames(PluginKind::Law),
              (QStringList{QStringLiteral("Regola"), QStringLiteral("Regola")}));
    auto& law = *state.LeggiDisponibili.Item(1);
    EXPECT_EQ(dialogsOf(law), 1);  // the pop-up opens it, the window does not
    host.properties(PluginKind::Law, 1);
    EXPECT_EQ(dialogsOf(law), 2);
    // A law inserted while the world runs knows the arena at once.
    EXPECT_EQ(law.ArenaExtX(), 300);
    EXPECT_EQ(law.ArenaExtY(), 200);

    host.remove(PluginKind::Law, 1);
    EXPECT_EQ(state.LeggiCollection.Count(), 1);
    EXPECT_EQ(state.LeggiDisponibili.Count(), 1);
}

TEST_F(Host, PlacementArmsAndEveryPressPlacesANumberedObject) {
    // Slot 2 does not exist, so placement stays unarmed at 0.
    EXPECT_FALSE(host.armPlacement(2));
    EXPECT_EQ(state.PlacementArmed, 0);
    ASSERT_TRUE(host.armPlacement(1));
    EXPECT_EQ(state.PlacementArmed, 1);
    EXPECT_EQ(state.OggettiCollection.Count(), 0);  // nothing yet
    const double presses[][2] = {{10.5, 20.5}, {11.5, 30}, {40, 50}};
    for (const auto& p : presses) ASSERT_TRUE(host.placeObject(p[0], p[1]));
    ASSERT_EQ(state.OggettiCollection.Count(), 3);
    EXPECT_EQ(host.insertedNames(PluginKind::Object),
              (QStringList{QStringLiteral("Sasso  [1]"), QStringLiteral("Sasso  [2]"),
                           QStringLiteral("Sasso  [3]")}));
    const auto& first = *state.OggettiCollection.Item(1);
    // Coordinates round half to even: 10.5 gives 10, 20.5 gives 20, and 11.5 gives 12.
    EXPECT_EQ(first.MouseX(), 10);  // halves to even
    EXPECT_EQ(first.MouseY(), 20);
    EXPECT_EQ(state.OggettiCollection.Item(2)->MouseX(), 12);
    // Each press places another object without re-arming.
    EXPECT_EQ(state.PlacementArmed, 1);  // stays armed
}

TEST_F(Host, ManagerWindowsNumberBeforeAddingAndRemoveByLine) {
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(host.managerInsert(PluginKind::Sense, 1));
    EXPECT_EQ(host.insertedNames(PluginKind::Sense),
              (QStringList{QStringLiteral("Conta  [0]"), QStringLiteral("Conta  [1]")}));
    EXPECT_EQ(dialogsOf(*state.SensiCollection.Item(1)), 0);
    host.properties(PluginKind::Sense, 1);
    EXPECT_EQ(dialogsOf(*state.SensiCollection.Item(2)), 1);

    // Lines -1 and 5 lie outside the two entries, so these calls change nothing.
    host.remove(PluginKind::Sense, -1);  // no line selected
    host.properties(PluginKind::Sense, -1);
    host.remove(PluginKind::Sense, 5);
    EXPECT_EQ(state.SensiCollection.Count(), 2);
    host.remove(PluginKind::Sense, 0);
    EXPECT_EQ(host.insertedNames(PluginKind::Sense), QStringList{QStringLiteral("Conta  [1]")});

    ASSERT_TRUE(host.managerInsert(PluginKind::Object, 1));
    EXPECT_EQ(host.insertedNames(PluginKind::Object), QStringList{QStringLiteral("Sasso  [0]")});
    host.removeAll(PluginKind::Object);
    EXPECT_EQ(state.OggettiCollection.Count(), 0);
    // Only one object slot exists.
    EXPECT_FALSE(host.managerInsert(PluginKind::Object, 2));

    EXPECT_EQ(host.availableList(),
              (QStringList{QStringLiteral("HostSenso"), QStringLiteral("Regola"),
                           QStringLiteral("HostOggetto")}));
}

// Runs discovery on the real program folder. It expects no failures and one available entry for
// every library file listed in each kind's folder.
TEST(RealPlugins, EveryLibraryOfTheProgramIsFoundWithoutFailure) {
    zo::SimulationState state;
    zo::PluginCatalogue catalogue{QStringLiteral(ZO_PROGRAM_DIR)};
    const auto failures = catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili,
                                             state.OggettiDisponibili);
    for (const auto& f : failures) ADD_FAILURE() << f.libraryName.toStdString();
    const auto files = [&](PluginKind kind) {
        return static_cast<int>(zo::PluginCatalogue::listLibraries(catalogue.folder(kind)).size());
    };
    EXPECT_EQ(state.SensiDisponibili.Count(), files(PluginKind::Sense));
    EXPECT_EQ(state.LeggiDisponibili.Count(), files(PluginKind::Law));
    EXPECT_EQ(state.OggettiDisponibili.Count(), files(PluginKind::Object));
    EXPECT_GE(state.SensiDisponibili.Count() + state.LeggiDisponibili.Count() +
                  state.OggettiDisponibili.Count(),
              4);

    // Every slot names the library, the entry and the caption of one plug-in.
    PluginHost host{state, catalogue};
    for (PluginKind kind : {PluginKind::Sense, PluginKind::Law, PluginKind::Object}) {
        const QStringList captions = host.availableNames(kind);
        for (int slot = 1; slot <= captions.size(); ++slot) {
            // For each 1-based slot, slotAt must name a library that the catalogue can create, and
            // the made plug-in's name must equal the caption.
            const PluginHost::Slot s = host.slotAt(kind, slot);
            EXPECT_EQ(s.caption, captions[slot - 1]);
            const auto made = catalogue.create(kind, s.library);
            ASSERT_FALSE(made.isNull()) << s.library.toStdString();
            const QString madeName = made.sense ? made.sense->Nome()
                                     : made.law ? made.law->Nome()
                                                : made.object->Name();
            EXPECT_EQ(madeName, s.caption);
            // Only sense slots carry a sense pointer, which is the available instance itself; for
            // laws and objects it is null.
            EXPECT_EQ(s.available.sense.get(), kind == PluginKind::Sense
                                                   ? state.SensiDisponibili.Item(slot).get()
                                                   : nullptr);
        }
        // Slot 0 and the slot just past the end both give an empty Slot.
        for (int outside : {0, int(captions.size()) + 1}) {
            const PluginHost::Slot s = host.slotAt(kind, outside);
            EXPECT_TRUE(s.available.isNull() && s.library.isEmpty() && s.caption.isEmpty());
        }
    }
}
