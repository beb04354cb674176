// Fixed-seed runs of the real program give the same bytes, build after build:
// the four examples and a world with every plug-in, each run for a few
// thousand cycles, their saved world and statistics hashed and compared with
// the hashes kept below. Keeping the lineage record draws nothing and
// changes no creature, so it leaves them as they were.
//
// A change that alters a hash must be meant. When it is, run this test, take
// the table it prints on failure, paste it over the one below and say in the
// commit why the worlds changed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "tests/support/CoreTestApp.h"

namespace {

const QString kProgram = QStringLiteral(ZO_PROGRAM_DIR "/ZO2");
const QString kData = QStringLiteral(ZO_HEADLESS_DATA);

struct World {
    const char* name;
    QStringList source;  // what the run opens
    const char* world;   // SHA-256 of the saved simulation
    const char* stats;   // SHA-256 of the statistics
};

// The sanitizer build runs fewer cycles, with hashes of its own; every build
// of the same sources must agree on both tables.
#ifdef ZO_SANITIZED
constexpr int kCycles = 1000;
const World kWorlds[] = {
    {"Bussola",
     {"--example", "Bussola"},
     "72502a49f1f92517f7de16877acaf0cab7b9840ed84bb712707c59b53d5bf676",
     "3bac3d0a2ee2e07f454d3b03376b4081470010653122e85379f85954357aeb31"},
    {"Visiva",
     {"--example", "Visiva"},
     "ba323003b098107a6ce1583fb0b0b2bf49eeeaa4e61d4ef0453fb5aeca29ac4b",
     "9cbaa183153edbbe11f27ee70d53636fbfc854db0cd5e56f91eaebe2bfa4fd31"},
    {"Predatori",
     {"--example", "Predatori"},
     "e67b61628dcc0add3014e0dbdd3894700c92555f1f8975b284bd184c5d493fd2",
     "a3944b936aa7383b966c93489cf0c6f6bab14cefe0925b7f94dad81c504ceb16"},
    {"Riconosci",
     {"--example", "Riconosci"},
     "b612b5549ed4a1f47285e4a57e73585b4bc45e356f33bc6fad5bf3ec9b500434",
     "fd847385fccb746125ab86aa55cf28e3a64ae005918143d172ad673b91fed37b"},
    {"all13",
     {"--universe", kData + "/all13.zou", "--creatures", "30", "--cells", "30"},
     "c4f808b7048a07ba09a437e1fc925b3bc2b5da3b2d0342720c5e5000ff9237ec",
     "944d764db7d3f9ed2a4372d7919119cde84c0dc8fc43126f64b81ea5b1aba632"},
};
#else
constexpr int kCycles = 5000;
const World kWorlds[] = {
    {"Bussola",
     {"--example", "Bussola"},
     "6e7dddd0a4e1d7dd7c88ba7ec01c57bf0a077e3d1f1c1c160049219dda5049e1",
     "8b069fbb7f91dbde9a3e5421154c0e16b2f4636b8a253d6ce7eb966db0cbede7"},
    {"Visiva",
     {"--example", "Visiva"},
     "aa412289b81fe16928def1355bdfa55b51d9f900de9be8475ecc0f59ea490a89",
     "eb23f8d6510fc0e1ceca1cdf95e87648952df0886d21bc5afb14c9881991cb54"},
    {"Predatori",
     {"--example", "Predatori"},
     "907bcb065f681bf9892eabe33e27eeb088ccba96845a88743e798458f5da3a1e",
     "9c2ef65bf0efcd735058a16c26c4409e5b434de5ac155465cb595019fbbca96c"},
    {"Riconosci",
     {"--example", "Riconosci"},
     "cbbc50c6a8e1cb4251f74e3ee59c72dce752e246bd3d4a6fb74aea31e184f5d3",
     "2036f5c28ccf0321a18bc3f6b4dde5bd5c20cc74fcc2fcfebdc2485c0850a212"},
    {"all13",
     {"--universe", kData + "/all13.zou", "--creatures", "30", "--cells", "30"},
     "f7818485d626fbd2edcbce1fb36d84e48cc164b03ed91ac5c9afa9b4861dac66",
     "8bb4a81ed3c01415460ffecdaaec7d48cdb09cf40565478f63cb2c59910c7f22"},
};
#endif

QByteArray sha256(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// The statistics pinned are their first seven columns: later columns were
// added after the hashes were taken, and hash on their own.
constexpr int kPinnedColumns = 7;
QByteArray pinnedColumns(const QByteArray& csv) {
    QList<QByteArray> lines = csv.split('\n');
    for (QByteArray& l : lines) l = l.split(',').mid(0, kPinnedColumns).join(',');
    return lines.join('\n');
}

class Determinism : public ::testing::Test {
  protected:
    QTemporaryDir dir;
};

}  // namespace

TEST_F(Determinism, FixedSeedRunsGiveThePinnedBytes) {
    ASSERT_TRUE(dir.isValid());
    // The worlds run side by side, each in a program of its own: the plug-in
    // libraries keep settings between the worlds of one process.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const World& w : kWorlds) {
        const QString base = dir.filePath(QString::fromUtf8(w.name));
        QStringList args{"--headless"};
        args << w.source << "--cycles" << QString::number(kCycles) << "--every"
             << "100"
             << "--seed"
             << "20261213"
             << "--save" << base + ".zos"
             << "--stats" << base + ".csv"
             << "--strict"
             << "--quiet";
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p->setProcessEnvironment(env);
        p->start(kProgram, args);
        runs.push_back(std::move(p));
    }

    std::string table;
    bool same = true;
    for (size_t i = 0; i < runs.size(); ++i) {
        const World& w = kWorlds[i];
        QProcess& p = *runs[i];
        ASSERT_TRUE(p.waitForFinished(240000)) << w.name;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << w.name;
        EXPECT_EQ(p.exitCode(), 0) << w.name << "\n" << p.readAllStandardError().toStdString();
        const QString base = dir.filePath(QString::fromUtf8(w.name));
        QFile csv(base + ".csv");
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << w.name;
        const QList<QByteArray> lines = csv.readAll().split('\n');
        csv.seek(0);
        // Header, cycle 0, every hundredth cycle, an empty piece after the last line.
        ASSERT_EQ(lines.size(), 3 + kCycles / 100) << w.name;
        // The population is still there at the end.
        EXPECT_FALSE(lines[lines.size() - 2].split(',').value(1) == "0") << w.name;

        const QByteArray world = sha256(base + ".zos");
        const QByteArray stats =
            QCryptographicHash::hash(pinnedColumns(csv.readAll()), QCryptographicHash::Sha256)
                .toHex();
        ASSERT_FALSE(world.isEmpty()) << w.name;
        EXPECT_EQ(world, QByteArray(w.world)) << w.name << ": the saved world changed";
        EXPECT_EQ(stats, QByteArray(w.stats)) << w.name << ": the statistics changed";
        same = same && world == w.world && stats == w.stats;
        table += std::string("    ") + w.name + ": \"" + world.toStdString() + "\",\n        \"" +
                 stats.toStdString() + "\"\n";
    }
    if (!same) ADD_FAILURE() << "The hashes of this build (" << kCycles << " cycles):\n" << table;
}
