// The workbench started with a file: that world is open once the start-up
// sequence ends, and a file it cannot read gives the Open command's message.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "app/media/ArenaRecorder.h"
#include "app/program/Program.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

const QString kProgramDir = QStringLiteral(ZO_PROGRAM_DIR);
const QString kData = QStringLiteral(ZO_HEADLESS_DATA);

class StartFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    }

    // The real start-up sequence, its timer's ticks given by hand.
    void start(const QString& file) {
        program = std::make_unique<zo::Program>(kProgramDir);
        zo::setDialogs(dialogs);
        program->start(file);
        for (int i = 0; i < 3; ++i) program->startup.tick();
        ASSERT_TRUE(program->started());
    }
    QString caption() const { return program->main.arenaSubWindow()->windowTitle(); }

    QTemporaryDir settings;
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    std::unique_ptr<zo::Program> program;
};

TEST_F(StartFile, ASimulationOrAUniverseIsOpenAfterStartUp) {
    start(kData + QStringLiteral("/tiny.zos"));
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
    EXPECT_TRUE(caption().contains(QStringLiteral("tiny.zos"))) << caption().toStdString();
    EXPECT_GT(program->state.creatures.count(), 0);
    EXPECT_EQ(program->state.PauseTag, QStringLiteral("1"));  // waits, as Apri leaves it
    EXPECT_EQ(program->main.document().name(), QStringLiteral("tiny.zos"));

    start(kData + QStringLiteral("/small.zou"));
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(caption().contains(QStringLiteral("small.zou"))) << caption().toStdString();
    EXPECT_EQ(program->state.creatures.count(), 0);
    EXPECT_GT(program->state.LeggiCollection.Count() + program->state.SensiCollection.Count(), 0);
}

// Each file that cannot be read says at start what Apri says of it, and
// leaves the world as Apri leaves it.
TEST_F(StartFile, AnUnreadableFileGivesApriSMessage) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.zos"));
    const QString folder = dir.filePath(QStringLiteral("folder.zos"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString foreign = dir.filePath(QStringLiteral("foreign.zos"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a world\r\n");
    f.close();
    const QString universeAsSimulation = dir.filePath(QStringLiteral("universe.zos"));
    ASSERT_TRUE(QFile::copy(kData + QStringLiteral("/small.zou"), universeAsSimulation));

    struct Seen {
        std::vector<QString> messages;
        QString caption;
        int creatures;
    };
    auto seen = [this] {
        Seen s{{}, caption(), program->state.creatures.count()};
        for (const auto& m : dialogs->messages) s.messages.push_back(m.title + u'|' + m.text);
        dialogs->messages.clear();
        return s;
    };
    for (const QString& path : {missing, folder, foreign, universeAsSimulation}) {
        SCOPED_TRACE(path.toStdString());
        start(path);
        const Seen atStart = seen();
        ASSERT_FALSE(atStart.messages.empty());
        EXPECT_EQ(atStart.creatures, 0);

        start(QString());
        ASSERT_TRUE(dialogs->messages.empty());
        dialogs->chosenFiles = {path};
        program->main.action(zo::Command::OpenSimulation)->trigger();
        const Seen byApri = seen();
        EXPECT_EQ(byApri.messages, atStart.messages);
        EXPECT_EQ(byApri.caption, atStart.caption);
        EXPECT_EQ(byApri.creatures, atStart.creatures);
    }
}

// A world with a texture background: the arena's picture saved by the
// workbench and the one a run without a window takes are the same pixels.
TEST_F(StartFile, TheArenaPictureIsTheSameWithAndWithoutAWindow) {
    QTemporaryDir dir;
    QFile source(kData + QStringLiteral("/tiny.zos"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = source.readAll().split('\n');
    ASSERT_EQ(lines[8], QByteArray(" 0 \r"));  // the background's texture field
    lines[8] = " 3 \r";
    const QString world = dir.filePath(QStringLiteral("textured.zos"));
    QFile copy(world);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(lines.join('\n'));
    copy.close();

    start(world);
    ASSERT_TRUE(dialogs->messages.empty());
    ASSERT_FALSE(program->state.arena.backgroundPicture().isNull());
    const QString shown = dir.filePath(QStringLiteral("workbench.png"));
    ASSERT_TRUE(zo::saveArenaPicture(program->state, program->loop, shown));

    const QString taken = dir.filePath(QStringLiteral("headless.png"));
    QProcess run;
    run.start(
        kProgramDir + QStringLiteral("/ZO2"),
        {QStringLiteral("--headless"), QStringLiteral("--open"), world, QStringLiteral("--cycles"),
         QStringLiteral("0"), QStringLiteral("--quiet"), QStringLiteral("--snapshot"), taken});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    // The workbench's surface is what its arena window's frame leaves, a
    // little smaller than the file's; the part both show is the same.
    const QImage a = QImage(shown).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(taken).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(a.isNull() || b.isNull());
    const QRect both = a.rect().intersected(b.rect());
    ASSERT_GT(both.width() * both.height(), a.width() * a.height() * 3 / 4);
    EXPECT_EQ(a.copy(both), b.copy(both));
}

}  // namespace
