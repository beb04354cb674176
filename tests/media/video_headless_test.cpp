// Recording a run without a window: the real program folder's plug-ins and
// examples, the run driver of ZO2 --headless, and ffmpeg.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "MediaProbe.h"
#include "app/headless/ConsoleDialogs.h"
#include "app/headless/HeadlessRun.h"
#include "app/headless/Options.h"
#include "app/media/ArenaRecorder.h"

using namespace zo::headless;

namespace {

class VideoRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "video_headless_test";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }

    // Bussola, seeded, with whatever the test adds.
    Options bussola(int64_t cycles) const {
        Options o;
        o.source = Options::Source::Example;
        o.example = 1;
        o.cycles = cycles;
        o.seed = 3;
        o.quiet = true;
        return o;
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Runs with its own console dialogs; what they showed lands in 'shown'.
    std::unique_ptr<HeadlessRun> run(const Options& o, int* status) {
        auto dialogs =
            std::make_shared<ConsoleDialogs>(o.strict, [this](const QString& s) { shown += s; });
        zo::setDialogs(dialogs);
        auto r = std::make_unique<HeadlessRun>(o, QStringLiteral(ZO_PROGRAM_DIR), dialogs,
                                               programFiles, [](const QString&) {});
        *status = r->execute();
        zo::setDialogs(nullptr);
        return r;
    }

    QByteArray read(const QString& p) const {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString shown;
};

// Puts a folder of our choosing in place of the path for one test.
class PathOverride {
  public:
    explicit PathOverride(const QString& folder) : saved_(qgetenv("PATH")) {
        qputenv("PATH", folder.toLocal8Bit());
    }
    ~PathOverride() { qputenv("PATH", saved_); }

  private:
    QByteArray saved_;
};

}  // namespace

TEST_F(VideoRun, BussolaRecordsAFrameEveryTenCyclesAtTheArenasSize) {
    Options o = bussola(600);
    o.video = path("out.mp4");
    o.videoEvery = 10;
    o.snapshot = path("last.png");
    int status = -1;
    const auto r = run(o, &status);
    ASSERT_EQ(status, kSuccess) << shown.toStdString();
    EXPECT_EQ(r->cyclesDone(), 600);
    EXPECT_EQ(r->state.GraphicsOn, 0) << "recording must not switch the graphics on";

    const QSize arena(r->state.arena.width(), r->state.arena.height());
    const VideoFacts v = probeVideo(o.video);
    EXPECT_EQ(v.codec, QStringLiteral("h264"));
    EXPECT_NEAR(v.frames, 60, 1);
    // H.264 wants even sides: an odd side gets one more line.
    EXPECT_EQ(v.size, QSize((arena.width() + 1) / 2 * 2, (arena.height() + 1) / 2 * 2));

    const QImage last(o.snapshot);
    ASSERT_FALSE(last.isNull());
    EXPECT_EQ(last.size(), arena);

    // With graphics off the frames are drawn from the world, so the
    // creatures move between the first frame and the last.
    const QByteArray frames = decodedFrames(o.video);
    const qsizetype frame = qsizetype{v.size.width()} * v.size.height() * 3;
    ASSERT_EQ(frames.size(), frame * v.frames);
    EXPECT_NE(frames.left(frame), frames.right(frame));
    // The last frame is the world at the end, as the snapshot shows it: the
    // drawn pixels have the same colours, give or take the encoder's loss
    // (averaged, as H.264 smears colour over 2 x 2 pixels).
    const QImage lastFrame(
        reinterpret_cast<const uchar*>(frames.constData()) + frame * (v.frames - 1), v.size.width(),
        v.size.height(), v.size.width() * 3, QImage::Format_RGB888);
    double pictured[3] = {}, encoded[3] = {};
    int drawn = 0;
    for (int y = 0; y < last.height(); ++y)
        for (int x = 0; x < last.width(); ++x) {
            const QColor a = last.pixelColor(x, y);
            if (a == r->state.arena.backgroundColour()) continue;
            const QColor b = lastFrame.pixelColor(x, y);
            ++drawn;
            pictured[0] += a.red(), pictured[1] += a.green(), pictured[2] += a.blue();
            encoded[0] += b.red(), encoded[1] += b.green(), encoded[2] += b.blue();
        }
    ASSERT_GT(drawn, 100) << "the snapshot shows little but the background";
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(pictured[c] / drawn, encoded[c] / drawn, 20.0) << "channel " << c;
}

TEST_F(VideoRun, RecordingLeavesTheSavedWorldByteForByte) {
    // VP9 for a .webm name, which keeps odd sides; an interval that does
    // not divide the run.
    Options plain = bussola(200);
    plain.save = path("plain.zos");
    Options recorded = plain;
    recorded.save = path("recorded.zos");
    recorded.video = path("out.webm");
    recorded.videoEvery = 7;
    int status = -1;
    const auto a = run(plain, &status);
    ASSERT_EQ(status, kSuccess) << shown.toStdString();
    const auto b = run(recorded, &status);
    ASSERT_EQ(status, kSuccess) << shown.toStdString();

    const QByteArray saved = read(plain.save);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(saved == read(recorded.save)) << "a recorded run saved another world";

    const VideoFacts v = probeVideo(recorded.video);
    EXPECT_EQ(v.codec, QStringLiteral("vp9"));
    EXPECT_NEAR(v.frames, 200 / 7, 1);
    EXPECT_EQ(v.size, QSize(b->state.arena.width(), b->state.arena.height()));
}

TEST_F(VideoRun, AMissingOrFailingEncoderStopsTheVideoNotTheRun) {
    // An "ffmpeg" that takes a little of the pipe and then gives up.
    QDir(dir.path()).mkdir(QStringLiteral("broken"));
    const QString quitter = path("broken/ffmpeg");
    {
        QFile f(quitter);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nhead -c 100000 >/dev/null\nexit 1\n");
    }
    QFile::setPermissions(quitter,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir(dir.path()).mkdir(QStringLiteral("empty"));

    const struct {
        const char* path;
        bool strict;
        int status;
        int64_t cycles;
        QString message;
    } cases[] = {
        // Without the encoder the run goes on and saves; the exit status
        // says the video is missing.
        {"empty", false, kOutput, 300, zo::ArenaRecorder::kNoEncoderText},
        // Under --strict the message ends the run before its first cycle.
        {"empty", true, kInput, 0, zo::ArenaRecorder::kNoEncoderText},
        {"broken", false, kOutput, 300, QStringLiteral("Registrazione interrotta")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.strict ? " strict" : ""));
        shown.clear();
        QFile::remove(path("end.zos"));
        Options o = bussola(300);
        o.video = path("out.mp4");
        o.videoEvery = 1;
        o.save = path("end.zos");
        o.strict = c.strict;
        int status = -1;
        std::unique_ptr<HeadlessRun> r;
        {
            const PathOverride only(path(c.path));
            r = run(o, &status);
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(r->cyclesDone(), c.cycles);
        EXPECT_TRUE(shown.contains(zo::ArenaRecorder::kTitle + QStringLiteral(": ")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.message.section(u'\n', 0, 0))) << shown.toStdString();
        EXPECT_EQ(QFile::exists(o.save), !c.strict);
    }
}

TEST(VideoOptions, CommandLines) {
    auto parse = [](const char* line) {
        return parseArguments(QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts));
    };
    Parsed p = parse("--headless --example Bussola --cycles 600 --video out.mp4 --snapshot a.png");
    ASSERT_EQ(p.action, Parsed::Action::Run) << p.error.toStdString();
    EXPECT_EQ(p.options.video, QStringLiteral("out.mp4"));
    EXPECT_EQ(p.options.videoEvery, 10);
    EXPECT_EQ(p.options.snapshot, QStringLiteral("a.png"));
    p = parse("--headless --example Bussola --cycles 6 --video=o.webm --video-every=3");
    ASSERT_EQ(p.action, Parsed::Action::Run) << p.error.toStdString();
    EXPECT_EQ(p.options.videoEvery, 3);

    const struct {
        const char* line;
        const char* reason;
    } wrong[] = {
        {"--headless --example Bussola --cycles 6 --video-every 3",
         "--video-every goes with --video"},
        {"--headless --example Bussola --cycles 6 --video o.mp4 --video-every 0",
         "--video-every needs a whole number from 1"},
        {"--headless --example Bussola --cycles 6 --video=", "--video needs a file name"},
        {"--headless --example Bussola --cycles 6 --snapshot=", "--snapshot needs a file name"},
        {"--video o.mp4", "--video needs --headless"},
    };
    for (const auto& w : wrong) {
        p = parse(w.line);
        EXPECT_EQ(p.action, Parsed::Action::Error) << w.line;
        EXPECT_TRUE(p.error.startsWith(QString::fromUtf8(w.reason)))
            << w.line << " -> " << p.error.toStdString();
    }
    for (const char* option : {"--video ", "--video-every ", "--snapshot "})
        EXPECT_TRUE(usage().contains(QString::fromLatin1(option))) << option;
}
