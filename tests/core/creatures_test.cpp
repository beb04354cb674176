#include "app/core/Creatures.h"

#include <gtest/gtest.h>

#include "creature/NomClass.h"
#include "tests/support/CoreTestApp.h"
#include "zo/Failure.h"

namespace {

std::shared_ptr<NomClass> named(const QString& name) {
    auto c = std::make_shared<NomClass>();
    c->setName(name);
    return c;
}

QStringList names(const zo::Creatures& creatures) {
    QStringList out;
    for (const auto& c : creatures) out << c->name();
    return out;
}

}  // namespace

TEST(Creatures, RemovalMovesTheLaterOnesUpAndTheirNamesFollow) {
    zo::Creatures creatures;
    for (const char* n : {"Alfa", "beta", "Gamma", "delta"}) creatures.add(named(n));
    // What a plug-in holds is the population itself, not a copy of it.
    const NomletCollection& seen = creatures.collection();

    creatures.remove(2);
    EXPECT_EQ(names(creatures), (QStringList{"Alfa", "Gamma", "delta"}));
    EXPECT_EQ(creatures.count(), 3);
    EXPECT_EQ(seen.Count(), 3);
    EXPECT_EQ(creatures.find(QStringLiteral("BETA")), nullptr);
    EXPECT_EQ(creatures.indexOf(QStringLiteral("beta")), 0);
    EXPECT_EQ(creatures.indexOf(QStringLiteral("gamma")), 2);
    EXPECT_EQ(creatures.indexOf(QStringLiteral("DELTA")), 3);
    EXPECT_EQ(creatures.at(3).name(), QStringLiteral("delta"));
    EXPECT_EQ(creatures.find(QStringLiteral("Delta")), seen.Item(3));

    // The last one, then the first: what is left is still found.
    creatures.remove(3);
    creatures.remove(1);
    EXPECT_EQ(names(creatures), QStringList{"Gamma"});
    EXPECT_EQ(creatures.indexOf(QStringLiteral("gamma")), 1);
    EXPECT_FALSE(creatures.contains(QStringLiteral("alfa")));
    EXPECT_THROW(creatures.remove(2), zo::OutOfRange);

    // Emptied, every name is free again.
    creatures.clear();
    EXPECT_TRUE(creatures.isEmpty());
    creatures.add(named(QStringLiteral("gamma")));
    EXPECT_EQ(creatures.indexOf(QStringLiteral("GAMMA")), 1);
}

TEST(Creatures, AddRefusesANameTakenInAnyCaseAndNoCreature) {
    zo::Creatures creatures;
    auto first = named(QStringLiteral("Nomlet"));
    creatures.add(first);
    EXPECT_THROW(creatures.add(named(QStringLiteral("NOMLET"))), zo::Failure);
    EXPECT_THROW(creatures.add(nullptr), zo::Failure);
    EXPECT_EQ(creatures.count(), 1);
    EXPECT_EQ(creatures.find(QStringLiteral("nomlet")), first);

    // Unnamed creatures, as a file may hold, all join and none is found by name.
    creatures.add(named(QString()));
    creatures.add(named(QString()));
    EXPECT_EQ(creatures.count(), 3);
    EXPECT_EQ(creatures.indexOf(QString()), 0);

    // A creature renamed later is found under the name it joined with.
    first->setName(QStringLiteral("Altro"));
    EXPECT_EQ(creatures.indexOf(QStringLiteral("nomlet")), 1);
    EXPECT_EQ(creatures.indexOf(QStringLiteral("altro")), 0);
}

TEST(Creatures, PositionsRunFromOneToTheCountAndAnEmptyEntryFails) {
    zo::Creatures creatures;
    creatures.add(named(QStringLiteral("a")));
    // Only a plug-in, through the collection it is handed, can leave one empty.
    creatures.collection().Add(nullptr);
    EXPECT_EQ(creatures.count(), 2);
    EXPECT_EQ(creatures.at(1).name(), QStringLiteral("a"));
    EXPECT_THROW(creatures.at(0), zo::OutOfRange);
    EXPECT_THROW(creatures.at(3), zo::OutOfRange);
    EXPECT_THROW(creatures.at(2), zo::Failure);
    EXPECT_EQ(creatures.item(2), nullptr);
    EXPECT_EQ(creatures.indexOf(&creatures.at(1)), 1);
}
