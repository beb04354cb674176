/*
 * Tests population set-up and growth: parsing a creature count and cell count from text, seeding a
 * simulation state, inserting more creatures from a dialog answer or a given string, resolving
 * clashing names, and detecting creatures without sense cells. Each test runs on a fixture that
 * installs scripted dialogs, seeds the random generator and sizes the arena to 400 by 300. The
 * tests then check the recorded dialog messages and inputs alongside the resulting state. Teardown
 * clears the dialogs and the random generator's queue and seed, so no test sees another's draws.
 */
#include "app/core/Population.h"

#include <gtest/gtest.h>

#include <QSet>
#include <cmath>

#include "Doubles.h"
#include "app/core/RunControl.h"
#include "app/core/SimulationLoop.h"
#include "tests/support/CoreTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"
#include "zo/Random.h"

using namespace coretest;
namespace pop = zo::population;

namespace {

class PopulationTest : public ::testing::Test {
  protected:
    // Dialogs go in first so any warning raised during a test is recorded. Seed 5 makes the draws
    // repeatable, and the 400 by 300 arena puts the centre at (200, 150), which the position
    // checks use.
    void SetUp() override {
        zo::setDialogs(dialogs);
        zo::Random::instance().setSeed(5);
        s.arena.resize(400, 300);
    }
    // The dialogs and random generator are process-wide, so leaving a queued draw or seed behind
    // would change the results of the next test.
    void TearDown() override {
        zo::setDialogs(nullptr);
        zo::Random::instance().clearQueuedDraws();
        zo::Random::instance().clearSeed();
    }
    // Every creature's name finds it at its own position, and no two names
    // differ only in case.
    void expectConsistent() {
        QSet<QString> keys;
        // Creature indices run from 1 to count inclusive.
        for (int i = 1; i <= s.creatures.count(); ++i) {
            EXPECT_EQ(s.creatures.indexOf(s.creatures.at(i).name()), i);
            keys.insert(s.creatures.at(i).name().toCaseFolded());
        }
        // The folded set is smaller than the count exactly when two names differ only in case.
        EXPECT_EQ(keys.size(), s.creatures.count());
    }
    // The test reads what this records (messages, inputs) and feeds it answers through typed.
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::SimulationState s;
};

}  // namespace

TEST_F(PopulationTest, DefaultsMakeSixtyCreaturesOfSixtyOneCellsNearTheCentre) {
    s.SensiCollection.Add(std::make_shared<EstensioneSensi>());
    auto kept = std::make_shared<EstensioneOggetti>();
    s.OggettiCollection.Add(kept);
    // The result is tested for presence, so refused input gives an empty result instead of a
    // population.
    const auto p = pop::readNewPopulation(QStringLiteral("60"), QStringLiteral("60"));
    ASSERT_TRUE(p);
    pop::seedPopulation(s, *p);

    EXPECT_EQ(s.creatures.count(), 60);
    EXPECT_EQ(s.DefaultNcelle, 60);
    expectConsistent();
    QSet<int16_t> pictures;
    for (int i = 1; i <= 60; ++i) {
        const auto& c = s.creatures.at(i);
        EXPECT_EQ(c.Ncelle(), 60);
        EXPECT_EQ(c.ArenaX_Ext(), 400);
        EXPECT_EQ(c.ArenaY_Ext(), 300);
        // Seeded creatures start with energy between 31000 and 31300, unlike inserted ones.
        EXPECT_GE(c.Energia(), 31000);
        EXPECT_LE(c.Energia(), 31300);
        // Within 20 of the arena centre: 400/2 = 200 and 300/2 = 150.
        EXPECT_LE(std::abs(c.Xpos() - 200), 20);
        EXPECT_LE(std::abs(c.Ypos() - 150), 20);
        bool isNumber = false;
        const int n = c.name().toInt(&isNumber);
        // Seeded names are whole numbers from 0 up to 299999.
        EXPECT_TRUE(isNumber && n >= 0 && n < 300000) << c.name().toStdString();
        // A random stock picture each.
        ASSERT_FALSE(c.BmpNum().isEmpty());
        pictures.insert(c.BmpNum().toInt16());
    }
    // With 60 creatures, more than one distinct picture shows the picture is drawn per creature
    // rather than fixed.
    EXPECT_GT(pictures.size(), 1u);
    EXPECT_EQ(s.OggettiCollection.Item(1), kept);  // the world's plug-ins stay
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(PopulationTest, RefusedEntriesAreReportedAndChangeNothing) {
    static const std::string beyondAnyNumber(400, '9');
    // As the " 12.5xyz" / "3.5" case shows, leading spaces and trailing text are ignored and
    // halves round to even, so 12.5 gives 12 and 3.5 gives 4. Both bounds (0..255 and 0..899) are
    // inclusive.
    struct Case {
        const char* count;
        const char* cells;
        const char* text;  // nullptr: accepted
        int expectCount, expectCells;
    } cases[] = {
        {"60", "60", nullptr, 60, 60},
        {"255", "899", nullptr, 255, 899},
        {"0", "0", nullptr, 0, 0},
        {"abc", "60", "Il numero di creature deve essere compreso tra 0 e 255.", 0, 0},
        {"", "60", "Il numero di creature deve essere compreso tra 0 e 255.", 0, 0},
        {"60", "", "Il numero di celle di calcolo deve essere compreso tra 0 e 899.", 0, 0},
        {"60", "x1", "Il numero di celle di calcolo deve essere compreso tra 0 e 899.", 0, 0},
        {" 12.5xyz", "3.5", nullptr, 12, 4},
        {"256", "60", "Il numero di creature deve essere compreso tra 0 e 255.", 0, 0},
        {"-1", "60", "Il numero di creature deve essere compreso tra 0 e 255.", 0, 0},
        {"99999999999", "60", "Il numero di creature deve essere compreso tra 0 e 255.", 0, 0},
        {beyondAnyNumber.c_str(), "60", "Il numero di creature deve essere compreso tra 0 e 255.",
         0, 0},
        {"60", beyondAnyNumber.c_str(),
         "Il numero di celle di calcolo deve essere compreso tra 0 e 899.", 0, 0},
        {"60", "900", "Il numero di celle di calcolo deve essere compreso tra 0 e 899.", 0, 0},
        {"60", "-1", "Il numero di celle di calcolo deve essere compreso tra 0 e 899.", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.count) + " / " + k.cells);
        // Cleared per case so the single-message check below counts only this case's warning.
        dialogs->messages.clear();
        const auto p =
            pop::readNewPopulation(QString::fromUtf8(k.count), QString::fromUtf8(k.cells));
        if (!k.text) {
            ASSERT_TRUE(p);
            EXPECT_EQ(p->count, k.expectCount);
            EXPECT_EQ(p->ncelle, k.expectCells);
            EXPECT_TRUE(dialogs->messages.empty());
        } else {
            EXPECT_FALSE(p);
            // A refused pair yields exactly one warning, titled "Attenzione" with an Ok button.
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(k.text));
            EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Attenzione"));
            EXPECT_EQ(dialogs->messages[0].buttons, zo::Buttons::Ok);
        }
    }
}

TEST_F(PopulationTest, InsertionAppendsCreaturesWithLowEnergy) {
    // The brace pair is {count, cells}, and it also sets the default cell count that insertion
    // uses.
    pop::seedPopulation(s, {60, 60});
    dialogs->typed = {QStringLiteral("3")};
    // The return value is how many creatures were added, here taken from the one typed answer.
    EXPECT_EQ(pop::insertCreatures(s), 3);
    ASSERT_EQ(dialogs->inputs.size(), 1u);
    EXPECT_EQ(dialogs->inputs[0].prompt, QStringLiteral("Numero di creature:"));
    EXPECT_EQ(dialogs->inputs[0].title, QStringLiteral("Inserisci unità..."));
    EXPECT_EQ(s.creatures.count(), 63);
    expectConsistent();
    for (int i = 61; i <= 63; ++i) {
        // Inserted creatures start at -20000 energy, far below the seeded range.
        EXPECT_EQ(s.creatures.at(i).Energia(), -20000);
        // New creatures take the cell count from the earlier seeding, 60.
        EXPECT_EQ(s.creatures.at(i).Ncelle(), 60);
        EXPECT_LE(std::abs(s.creatures.at(i).Xpos() - 200), 20);
    }

    // Two and a half rounds to the even neighbour.
    EXPECT_EQ(pop::insertCreatures(s, QStringLiteral("2.5")), 2);
    EXPECT_EQ(s.creatures.count(), 65);
    expectConsistent();
}

TEST_F(PopulationTest, RefusedOrEmptyInsertionsChangeNothing) {
    pop::seedPopulation(s, {4, 10});
    struct Case {
        // nullopt stands for a cancelled dialog, which is distinct from an empty answer.
        std::optional<QString> answer;
        const char* text;  // nullptr: no message
    } cases[] = {
        {std::nullopt, nullptr},  // cancelled
        {QString(), nullptr},
        {QStringLiteral("nessuna"),
         "Il numero di creature da inserire deve essere compreso tra 0 e 255."},
        {QStringLiteral("0.4"), nullptr},
        {QStringLiteral("-1"),
         "Il numero di creature da inserire deve essere compreso tra 0 e 255."},
        {QStringLiteral("256"),
         "Il numero di creature da inserire deve essere compreso tra 0 e 255."},
        {QString(400, u'9'), "Il numero di creature da inserire deve essere compreso tra 0 e 255."},
    };
    // Cancel, empty text and "0.4" (rounding to 0) return 0 with no warning; the other answers
    // return 0 with a warning. The population stays at 4 either way.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answer ? k.answer->toStdString() : "cancelled");
        dialogs->messages.clear();
        dialogs->typed = {k.answer};
        EXPECT_EQ(pop::insertCreatures(s), 0);
        EXPECT_EQ(s.creatures.count(), 4);
        if (k.text) {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(k.text));
        } else {
            EXPECT_TRUE(dialogs->messages.empty());
        }
    }

    // A population may not outgrow its 16-bit count; a cell count read from
    // a file that no network can have is refused too.
    zo::SimulationState crowded;
    // 32700 creatures plus 68 would reach 32768, one past the 32767 limit.
    for (int i = 1; i <= 32700; ++i) {
        auto c = std::make_shared<NomClass>();
        c->setName(QString::number(i));
        crowded.creatures.add(c);
    }
    EXPECT_EQ(pop::insertCreatures(crowded, QStringLiteral("68")), 0);
    EXPECT_EQ(dialogs->messages.back().text,
              QStringLiteral("La simulazione non può contenere più di 32767 creature."));
    EXPECT_EQ(crowded.creatures.count(), 32700);
    // 900 is just past the inclusive 0..899 cell range, so even inserting one creature is refused.
    s.DefaultNcelle = 900;
    EXPECT_EQ(pop::insertCreatures(s, QStringLiteral("1")), 0);
    EXPECT_EQ(dialogs->messages.back().text,
              QStringLiteral("Il numero di celle di calcolo deve essere compreso tra 0 e 899."));
    EXPECT_EQ(s.creatures.count(), 4);
}

TEST_F(PopulationTest, AnInsertedNameThatClashesCountsUpUntilFree) {
    s.DefaultNcelle = 5;
    // Names 3000 and 3001 are taken before insertion.
    for (const char* key : {"3000", "3001"}) {
        auto c = std::make_shared<NomClass>();
        c->setName(QString::fromUtf8(key));
        s.creatures.add(c);
    }
    // The creature's energy draw, then its name draw: 0.1 x 30000.
    zo::Random::instance().queueDraws({0.5, 0.1});
    // The drawn name 3000 clashes, then 3001 clashes, so counting up settles on 3002.
    ASSERT_EQ(pop::insertCreatures(s, QStringLiteral("1")), 1);
    // The new creature is appended after the two existing ones, so it sits at index 3.
    EXPECT_EQ(s.creatures.at(3).name(), QStringLiteral("3002"));
    EXPECT_EQ(s.creatures.indexOf(QStringLiteral("3002")), 3);
    expectConsistent();
}

TEST_F(PopulationTest, InsertedNamesCarryDecimals) {
    pop::seedPopulation(s, {1, 3});
    // 0.123456789 x 30000 = 3703.70367, which the name keeps to three decimals.
    zo::Random::instance().queueDraws({0.5, 0.123456789});
    ASSERT_EQ(pop::insertCreatures(s, QStringLiteral("1")), 1);
    EXPECT_EQ(s.creatures.at(2).name(), QStringLiteral("3703.704"));
}

TEST_F(PopulationTest, APopulationMadeWithoutSensesHasNoSenseCells) {
    // With no creatures there is nothing lacking, so the check reports false.
    EXPECT_FALSE(pop::lacksSenseCells(s));  // no creatures: nothing to say
    pop::seedPopulation(s, {20, 60});
    EXPECT_TRUE(pop::lacksSenseCells(s));
    // Without any sense plug-in in the world, every creature gets zero sense cells.
    for (int i = 1; i <= s.creatures.count(); ++i) EXPECT_EQ(pop::senseCells(s.creatures.at(i)), 0);
    // Made after a sense is in the world, the creatures get sense cells.
    s.SensiCollection.Add(std::make_shared<EstensioneSensi>());
    // Seeding after a sense plug-in is added gives creatures that do have sense cells.
    pop::seedPopulation(s, {20, 60});
    EXPECT_FALSE(pop::lacksSenseCells(s));
}
