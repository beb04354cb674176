// The workbench's "Registra video…" and "Salva immagine arena…" commands,
// driven through the dialog service on a small world with graphics on.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "MediaProbe.h"
#include "app/core/Population.h"
#include "app/core/RunControl.h"
#include "app/media/ArenaRecorder.h"
#include "app/workbench/MainWindow.h"
#include "app/workbench/RecordingWiring.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"

namespace {

class RecordingCommands : public ::testing::Test {
  protected:
    // The dialogs are installed globally before anything asks for one. The loop is entered and
    // unpaused before the commands are wired, and the wiring returns the recorder they drive.
    void SetUp() override {
        zo::setDialogs(dialogs);
        // Odd sides, as the arena often has.
        state.resizeArena(101, 61);
        zo::population::seedPopulation(state, {6, 10});
        loop.enter();
        state.PauseTag.clear();
        recorder = zo::installRecordingCommands(window, state, loop);
    }
    // Taking the scripted dialogs away keeps later tests from getting them.
    void TearDown() override { zo::setDialogs(nullptr); }

    QAction* action(zo::Command command) { return window.action(command); }
    // Recording shows as the status bar label being visible.
    bool marked() { return !window.recordingLabel()->isHidden(); }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Members are built in declaration order. dir comes before the window that takes its path, and
    // state, loop and run come before what is built from them.
    QTemporaryDir dir;
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::SimulationState state;
    zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
    zo::RunControl run{state, loop};
    zo::MainWindow window{state, loop, run, dir.path()};
    zo::ArenaRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(RecordingCommands, MenuStartsToolbarStopsAndTheStatusBarShowsIt) {
    EXPECT_EQ(action(zo::Command::RecordVideo)->text(), QString::fromUtf8("Registra video…"));
    EXPECT_FALSE(marked());
    dialogs->chosenFiles = {path("clip")};  // no extension: MP4
    // One frame every 3 cycles, so 30 cycles give 10 frames.
    dialogs->typed = {QStringLiteral("3")};
    action(zo::Command::RecordVideo)->trigger();
    ASSERT_TRUE(recorder->isRecording()) << "messages: " << dialogs->messages.size();
    // The first input asked for is the interval.
    EXPECT_EQ(dialogs->inputs.at(0).prompt, zo::recording::kEveryPrompt);
    EXPECT_TRUE(action(zo::Command::RecordVideo)->isChecked());
    EXPECT_TRUE(marked());

    EXPECT_EQ(loop.runCycles(30), 30);
    // The toolbar command stops what the menu started and unchecks the menu item.
    action(zo::Command::ToolRecord)->trigger();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_FALSE(action(zo::Command::RecordVideo)->isChecked());
    EXPECT_FALSE(marked());
    EXPECT_TRUE(dialogs->messages.empty());

    const VideoFacts v = probeVideo(path("clip.mp4"));
    EXPECT_EQ(v.codec, QStringLiteral("h264"));
    EXPECT_EQ(v.frames, 10);
    // The 101 by 61 arena comes out as 102 by 62, with each odd side raised by one.
    EXPECT_EQ(v.size, QSize(102, 62));
    // Cycles after the stop record nothing more.
    loop.runCycles(10);
    EXPECT_EQ(probeVideo(path("clip.mp4")).frames, 10);
}

TEST_F(RecordingCommands, RefusalsLeaveTheRunGoingAndNothingRecording) {
    QDir(dir.path()).mkdir(QStringLiteral("empty"));
    const struct {
        const char* what;
        std::optional<QString> file;
        std::optional<QString> every;
        const char* path;  // on the path instead of the real one, when set
        QString message;   // empty: none
    } cases[] = {
        {"file dialog cancelled", std::nullopt, QStringLiteral("10"), nullptr, {}},
        {"interval cancelled", QStringLiteral("a.mp4"), std::nullopt, nullptr, {}},
        {"interval 0", QStringLiteral("a.mp4"), QStringLiteral("0"), nullptr,
         zo::recording::kEveryRefused.arg(zo::ArenaRecorder::kMaxEvery)},
        {"interval not a number", QStringLiteral("a.mp4"), QStringLiteral("dieci"), nullptr,
         zo::recording::kEveryRefused.arg(zo::ArenaRecorder::kMaxEvery)},
        {"no ffmpeg", QStringLiteral("a.mp4"), QStringLiteral("10"), "empty",
         zo::ArenaRecorder::kNoEncoderText},
        {"no such folder", QStringLiteral("nowhere/a.mp4"), QStringLiteral("10"), nullptr,
         zo::ArenaRecorder::kCannotWriteText.arg(path("nowhere/a.mp4"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->messages.clear();
        // A nullopt file answer cancels the file dialog.
        dialogs->chosenFiles = {c.file ? std::optional(dir.filePath(*c.file)) : std::nullopt};
        dialogs->typed = {c.every};
        const QByteArray saved = qgetenv("PATH");
        // For the no-ffmpeg case, PATH points at the empty folder so the encoder is not found. It
        // is restored right after the trigger so later cases and probes still find the tools.
        if (c.path) qputenv("PATH", path(c.path).toLocal8Bit());
        action(zo::Command::RecordVideo)->trigger();
        qputenv("PATH", saved);
        EXPECT_FALSE(recorder->isRecording());
        EXPECT_FALSE(action(zo::Command::RecordVideo)->isChecked());
        EXPECT_FALSE(marked());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs->messages.empty());
        } else {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, c.message);
        }
        // After any refusal the run still advances exactly five cycles.
        const int32_t before = state.Cicli;
        EXPECT_EQ(loop.runCycles(5), 5);
        EXPECT_EQ(state.Cicli, before + 5);
    }
}

// A wrong interval is asked again with what was typed, keeping the file
// chosen; a cancel then still ends the request.
TEST_F(RecordingCommands, AWrongIntervalIsAskedAgainKeepingTheFile) {
    const QString refused = zo::recording::kEveryRefused.arg(zo::ArenaRecorder::kMaxEvery);
    dialogs->chosenFiles = {path("again.mp4")};
    dialogs->typed = {QStringLiteral("0"), QStringLiteral("dieci"), QStringLiteral("4")};
    action(zo::Command::RecordVideo)->trigger();
    ASSERT_TRUE(recorder->isRecording());
    EXPECT_EQ(recorder->path(), path("again.mp4"));
    // The file dialog is asked only once, however many intervals are refused.
    EXPECT_EQ(dialogs->files.size(), 1u);
    ASSERT_EQ(dialogs->inputs.size(), 3u);
    // The first prompt offers 10, and each repeat offers what was typed last.
    EXPECT_EQ(dialogs->inputs[0].initial, QStringLiteral("10"));
    EXPECT_EQ(dialogs->inputs[1].initial, QStringLiteral("0"));
    EXPECT_EQ(dialogs->inputs[2].initial, QStringLiteral("dieci"));
    ASSERT_EQ(dialogs->messages.size(), 2u);
    // "dieci" gets the same refusal as 0.
    EXPECT_EQ(dialogs->messages[1].text, refused);
    loop.runCycles(8);
    action(zo::Command::ToolRecord)->trigger();
    // One frame every 4 cycles, so 8 cycles give 2 frames.
    EXPECT_EQ(probeVideo(path("again.mp4")).frames, 2);

    dialogs->messages.clear();
    dialogs->chosenFiles = {path("none.mp4")};
    // -1 is refused and the second ask is cancelled. That gives one message, no recording and no
    // file left behind.
    dialogs->typed = {QStringLiteral("-1"), std::nullopt};
    action(zo::Command::RecordVideo)->trigger();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(dialogs->messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(path("none.mp4")));
}

TEST_F(RecordingCommands, SavePictureWritesTheArenaAsDrawn) {
    loop.runCycles(3);
    dialogs->chosenFiles = {path("arena")};  // no extension: PNG
    action(zo::Command::SavePicture)->trigger();
    const QImage saved(path("arena.png"));
    ASSERT_FALSE(saved.isNull());
    // Both images are converted to RGB32, so only their pixels are compared, not how they are
    // stored.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              state.arena.image().convertToFormat(QImage::Format_RGB32));

    dialogs->chosenFiles = {path("nowhere/arena.png")};
    // A missing folder gives the picture-failed message, which names the path.
    action(zo::Command::SavePicture)->trigger();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text,
              zo::recording::kPictureFailed.arg(path("nowhere/arena.png")));
}

TEST(RecordingWindow, ClosingTheProgramWhileRecordingWithGraphicsOffFinishesTheVideo) {
    QTemporaryDir dir;
    auto dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::setDialogs(dialogs);
    const QString clip = dir.filePath(QStringLiteral("clip.webm"));
    zo::SimulationState state;
    zo::SimulationLoop loop(state, zo::SimulationLoop::Drive::Manual);
    zo::RunControl run(state, loop);
    {
        // The window lives only in this block. Destroying it while recording must finish the clip
        // so that it can be probed below.
        zo::MainWindow window(state, loop, run, dir.path());
        zo::ArenaRecorder* recorder = zo::installRecordingCommands(window, state, loop);
        state.resizeArena(80, 50);
        zo::population::seedPopulation(state, {4, 10});
        loop.enter();
        state.PauseTag.clear();
        // Graphics off: the frames are drawn from the world all the same.
        state.setGraphics(false);
        dialogs->chosenFiles = {clip};
        // One frame every 2 cycles, so 20 cycles give 10 frames. The webm extension gives vp9, and
        // 80 by 50, being even, is kept as it is.
        dialogs->typed = {QStringLiteral("2")};
        window.action(zo::Command::ToolRecord)->trigger();
        ASSERT_TRUE(recorder->isRecording());
        loop.runCycles(20);
    }
    zo::setDialogs(nullptr);
    const VideoFacts v = probeVideo(clip);
    EXPECT_EQ(v.codec, QStringLiteral("vp9"));
    EXPECT_EQ(v.frames, 10);
    EXPECT_EQ(v.size, QSize(80, 50));
    // The loop drew nothing on the surface, yet the frames show the creatures.
    const QByteArray frames = decodedFrames(clip);
    // At least one full rgb24 frame is needed, 80 × 50 × 3 bytes.
    ASSERT_GE(frames.size(), 80 * 50 * 3);
    const QColor background = state.arena.backgroundColour();
    int drawn = 0;
    // Counts pixels of the first frame whose red, green and blue differences from the background
    // add up to more than 60. More than 20 such pixels means creatures were drawn.
    for (qsizetype i = 0; i < 80 * 50 * 3; i += 3)
        drawn += std::abs(uchar(frames[i]) - background.red()) +
                     std::abs(uchar(frames[i + 1]) - background.green()) +
                     std::abs(uchar(frames[i + 2]) - background.blue()) >
                 60;
    EXPECT_GT(drawn, 20);
}
