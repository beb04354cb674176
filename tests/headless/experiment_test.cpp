// The experiment file, the order of its runs and the tables merged from them.
#include "app/headless/Experiment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <set>

#include "tests/support/CoreTestApp.h"

namespace {

using zo::headless::Experiment;

// Tests for reading an experiment file, numbering its runs, and merging the per-run statistics
// tables into a runs table and a summary table. Each file is parsed with fromJson, with world and
// universe names resolved against the ZO_HEADLESS_DATA folder. The tests then check, in order: the
// one-line error for each bad field; the run order and seed derived from a run number; the options
// a run is given; that asRun reads back unchanged; and that mergeRuns and summaryStatistics build
// the expected tables.
const QString kData = QStringLiteral(ZO_HEADLESS_DATA);

// World and universe names in every case are looked up in kData, which is why "nowhere.zos" fails
// with "no file" while "tiny.zos" and "small.zou" are found.
std::optional<Experiment> parse(const QByteArray& json, QString* error) {
    return Experiment::fromJson(json, kData, error);
}

TEST(ExperimentFile, EachWrongFieldIsNamedInOneLine) {
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"world": "tiny.zos", "cycles": 10, )", "not valid JSON"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"cycles": 10, "repetitions": 1})", "\"world\""},
        {R"({"world": "nowhere.zos", "cycles": 10, "repetitions": 1})", "\"world\": no file"},
        {R"({"world": "tiny.zos", "example": "Bussola", "cycles": 10, "repetitions": 1})",
         "exactly one of"},
        {R"({"example": "Altrove", "cycles": 10, "repetitions": 1})", "\"example\" is one of"},
        {R"({"world": "tiny.zos", "cycles": 10, "repetitions": 0})", "\"repetitions\" must be"},
        {R"({"world": "tiny.zos", "cycles": 10})", "\"repetitions\" is required"},
        {R"({"world": "tiny.zos", "repetitions": 2})", "\"cycles\" is required"},
        {R"({"world": "tiny.zos", "cycles": 2.5, "repetitions": 2})", "\"cycles\" must be"},
        {R"({"world": "tiny.zos", "cycles": 10, "every": 0, "repetitions": 2})", "\"every\""},
        {R"({"world": "tiny.zos", "cycles": 10, "repetitions": 2, "repetition": 2})",
         "unknown field \"repetition\""},
        {R"({"world": "tiny.zos", "cycles": 10, "repetitions": 1, "vary": {"Tempo": [1]}})",
         "\"vary.Tempo\" is no PLUGIN.SETTING"},
        {R"({"world": "tiny.zos", "cycles": 10, "repetitions": 1, "vary": {"A.B": []}})",
         "\"vary.A.B\" has no values"},
        {R"({"world": "tiny.zos", "cycles": 10, "repetitions": 1, "vary": {"A.B": ["x"]}})",
         "\"vary.A.B\" lists numbers only"},
        {R"({"world": "tiny.zos", "cycles": 10, "repetitions": 1,
             "vary": {"A.B": {"from": 5, "to": 1, "step": 1}}})",
         "\"vary.A.B\" needs \"step\" above 0"},
        {R"({"world": "tiny.zos", "cycles": 10, "repetitions": 1, "vary": {"cells": [1]}})",
         "\"cells\" goes with \"universe\""},
        {R"({"universe": "small.zou", "cells": 30, "cycles": 10, "repetitions": 1})",
         "\"universe\" needs \"creatures\""},
        {R"({"universe": "small.zou", "cells": 30, "cycles": 10, "repetitions": 1,
             "vary": {"creatures": [0, 10]}})",
         "\"vary.creatures\": 0 is not a whole number from 1 to 255"},
    };
    // Each case must fail, and its error must contain the expected text on a single line, so a
    // front end can print it as one line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        QString error;
        EXPECT_FALSE(parse(c.json, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
        // Checks that the message has no line break, so even errors nested inside "vary" read as
        // one line.
        EXPECT_FALSE(error.contains(u'\n'));
    }
}

// Two values of Energia, three of Tempo (500 to 1500 in steps of 500) and one of creatures give 2
// × 3 × 1 = 6 combinations; with three repetitions that is 18 runs.
TEST(ExperimentFile, RunsGoByCombinationThenRepetitionWithOneSeedPerRepetition) {
    QString error;
    const auto x = parse(R"({"universe": "small.zou", "cells": 30, "cycles": 100,
        "repetitions": 3, "seed": 7,
        "vary": {"Talbrino_Incrocio.Tempo": {"from": 500, "to": 1500, "step": 500},
                 "Talbrino_Cibo.Energia": [100, 200.5], "creatures": [10]}})",
                         &error);
    ASSERT_TRUE(x) << error.toStdString();
    // The varied settings by name; the last changes fastest.
    ASSERT_EQ(x->varied().size(), 3u);
    // Keys come back sorted by byte order, so the upper-case "T" names come before "creatures",
    // and the last key changes fastest.
    EXPECT_EQ(x->varied()[0].key, QStringLiteral("Talbrino_Cibo.Energia"));
    EXPECT_EQ(x->varied()[2].key, QStringLiteral("creatures"));
    EXPECT_EQ(x->varied()[1].values, QStringList({"500", "1000", "1500"}));
    EXPECT_EQ(x->combinations(), 6);
    EXPECT_EQ(x->runs(), 18);

    // Runs count from 1 and repetitions change fastest: run 8 is (8-1)/3+1 = combination 3 and
    // (8-1)%3+1 = repetition 2. Combination 3 is index 2, which gives Energia index 0 (100), Tempo
    // index 2 (1500) and creatures 10.
    const Experiment::Run r = x->run(8);  // combination 3, repetition 2
    EXPECT_EQ(r.combination, 3);
    EXPECT_EQ(r.repetition, 2);
    EXPECT_EQ(r.values, QStringList({"100", "1500", "10"}));
    // Run 18 is combination 6, index 5: Energia index 5/3 = 1 (200.5) and Tempo index 5%3 = 2
    // (1500).
    EXPECT_EQ(x->run(18).values, QStringList({"200.5", "1500", "10"}));
    const auto o = x->optionsFor(r, QStringLiteral("s.csv"));
    // Only the plug-in settings become --set assignments; "creatures" goes to its own option, and
    // cells and cycles come from the file.
    EXPECT_EQ(o.sets, QStringList({"Talbrino_Cibo.Energia=100", "Talbrino_Incrocio.Tempo=1500"}));
    EXPECT_EQ(o.creatures, 10);
    EXPECT_EQ(o.cells, 30);
    EXPECT_EQ(o.cycles, 100);
    EXPECT_EQ(*o.seed, r.seed);

    // The same draws for every combination, other draws for another repetition.
    std::set<uint64_t> seeds;
    // A run's seed depends only on the base seed and its repetition, so the 18 runs share just
    // three seeds.
    for (int k = 1; k <= x->runs(); ++k) {
        EXPECT_EQ(x->run(k).seed, Experiment::seedOf(7, x->run(k).repetition));
        seeds.insert(x->run(k).seed);
    }
    EXPECT_EQ(seeds.size(), 3u);
    EXPECT_NE(Experiment::seedOf(7, 1), Experiment::seedOf(8, 1));

    // The file as run reads back as the same experiment, wherever it is.
    const auto again = Experiment::fromJson(x->asRun(), QStringLiteral("/"), &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->asRun(), x->asRun());
    EXPECT_EQ(again->run(8).values, r.values);
}

// Two values times two repetitions make four runs; the tables map run numbers 1 to 4 to their CSV
// text.
TEST(ExperimentTables, SummaryHoldsMeanSampleDeviationAndRangePerCombinationAndCycle) {
    QString error;
    const auto x = parse(R"({"world": "tiny.zos", "cycles": 10, "repetitions": 2,
        "vary": {"Talbrino_Cibo.Energia": [100, 200]}})",
                         &error);
    ASSERT_TRUE(x) << error.toStdString();
    const QByteArray header = "cycle,creatures,energy_mean\n";
    // Combination 2's second repetition ended before cycle 10.
    const std::map<int, QByteArray> tables = {
        {1, header + "0,4,10.000\n10,2,20.000\n"},
        {2, header + "0,6,14.000\n10,4,30.000\n"},
        {3, header + "0,5,1.500\n10,3,7.000\n"},
        {4, header + "0,1,2.500\n"},
    };
    // With no "seed" in the file, the expected seeds are seedOf(1, repetition).
    const auto m = zo::headless::mergeRuns(*x, tables, &error);
    ASSERT_EQ(error, QString());
    const uint64_t s1 = Experiment::seedOf(1, 1), s2 = Experiment::seedOf(1, 2);
    const QByteArray runs =
        "run,repetition,seed,Talbrino_Cibo.Energia,cycle,creatures,energy_mean\n"
        "1,1," +
        QByteArray::number(qulonglong(s1)) +
        ",100,0,4,10.000\n"
        "1,1," +
        QByteArray::number(qulonglong(s1)) +
        ",100,10,2,20.000\n"
        "2,2," +
        QByteArray::number(qulonglong(s2)) +
        ",100,0,6,14.000\n"
        "2,2," +
        QByteArray::number(qulonglong(s2)) +
        ",100,10,4,30.000\n"
        "3,1," +
        QByteArray::number(qulonglong(s1)) +
        ",200,0,5,1.500\n"
        "3,1," +
        QByteArray::number(qulonglong(s1)) +
        ",200,10,3,7.000\n"
        "4,2," +
        QByteArray::number(qulonglong(s2)) + ",200,0,1,2.500\n";
    // Each row of the runs table gets the run, repetition, seed and varied value put in front of
    // it, in run order.
    EXPECT_EQ(m.runs, runs);
    // By hand: creatures 4 and 6 give mean 5, sd sqrt(2) = 1.414; energies 10
    // and 14 give 12 and sqrt(8) = 2.828; 20 and 30 give 25 and 7.071.
    EXPECT_EQ(m.summary,
              "combination,Talbrino_Cibo.Energia,cycle,runs,creatures_mean,creatures_sd,"
              "creatures_min,creatures_max,energy_mean_mean,energy_mean_sd,energy_mean_min,"
              "energy_mean_max\n"
              "1,100,0,2,5.000,1.414,4,6,12.000,2.828,10,14\n"
              "1,100,10,2,3.000,1.414,2,4,25.000,7.071,20,30\n"
              "2,200,0,2,3.000,2.828,1,5,2.000,0.707,1.5,2.5\n"
              "2,200,10,1,3.000,0.000,3,3,7.000,0.000,7,7\n");
    // Statistic names are read from the summary header by stripping the "_mean" suffix, so
    // "energy_mean_mean" gives "energy_mean".
    EXPECT_EQ(zo::headless::summaryStatistics(m.summary),
              QStringList({"creatures", "energy_mean"}));

    // A table with other columns is refused.
    auto odd = tables;
    // Run 4 has a header that differs from the other runs, so the merge fails and the error names
    // that run.
    odd[4] = "cycle,creatures\n0,1\n";
    zo::headless::mergeRuns(*x, odd, &error);
    EXPECT_TRUE(error.contains(QStringLiteral("run 4"))) << error.toStdString();
}

}  // namespace
