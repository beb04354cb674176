/*
 * Turns the arena into pictures and video. ArenaPicture gives either the live surface or a private
 * redraw, and saveArenaPicture writes one frame as PNG. ArenaRecorder starts an ffmpeg process and
 * listens to cycleDone. On every every_-th cycle it renders a frame into a raw RGB buffer and
 * pipes it to the encoder. finish closes the pipe and waits for the file to be completed. fail
 * tears everything down at once and then shows a message. Both clear recording_ first, so later
 * cycles and the encoder's finished signal do nothing.
 */
#include "ArenaRecorder.h"

#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#include "app/core/WorldDrawing.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {

// Compared without case, so "clip.WEBM" counts as WebM.
bool isWebm(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("webm"), Qt::CaseInsensitive) == 0;
}

// Frames waiting in the pipe before the loop waits for the encoder: enough
// to ride out its bursts, few enough to keep memory flat.
constexpr int kFramesInFlight = 8;
// Bounds each wait on the encoder: starting, draining the pipe and finishing.
constexpr int kEncoderWaitMs = 30000;

}  // namespace

ArenaPicture::ArenaPicture(SimulationState& state, const SimulationLoop& loop)
    : s_(state), loop_(loop) {}

ArenaPicture::~ArenaPicture() = default;

QImage ArenaPicture::render() {
    // With graphics on, the loop has already drawn this cycle on the shared surface.
    if (s_.GraphicsOn == 1) return s_.arena.image();
    const ArenaSurface& arena = s_.arena;
    // The scratch surface is rebuilt only when the arena's size changes. The background is copied
    // only when it differs, and comparing cache keys avoids comparing pixels.
    if (!scratch_ || scratch_->width() != arena.width() || scratch_->height() != arena.height())
        scratch_ = std::make_unique<ArenaSurface>(arena.width(), arena.height());
    if (scratch_->backgroundColour() != arena.backgroundColour())
        scratch_->setBackgroundColour(arena.backgroundColour());
    if (scratch_->backgroundPicture().cacheKey() != arena.backgroundPicture().cacheKey())
        scratch_->setBackgroundPicture(arena.backgroundPicture());
    drawWorld(
        s_, *scratch_,
        BestRing{s_.ShowBest == -1 ? loop_.bestPosition() : 0, SimulationLoop::palette()[12]});
    return scratch_->image();
}

bool saveArenaPicture(SimulationState& state, const SimulationLoop& loop, const QString& path) {
    ArenaPicture frame(state, loop);
    const QImage image = frame.render();
    // A null image returns false without touching the file.
    return !image.isNull() && image.save(path, "PNG");
}

ArenaRecorder::ArenaRecorder(SimulationState& state, SimulationLoop& loop, QObject* parent)
    : QObject(parent), s_(state), loop_(loop), frame_(state, loop) {}

ArenaRecorder::~ArenaRecorder() {
    // Those listening may be half gone (the window that owns us deletes
    // its status bar first).
    blockSignals(true);
    // Quiet: a message dialog here would run the event loop during destruction.
    if (recording_) finish(true);
}

QString ArenaRecorder::encoderProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QSize ArenaRecorder::frameSize(const QString& path, QSize arena) {
    // Zero sides become 1. For an arena of 0x5 a WebM frame is 1x5, while an MP4 frame is rounded
    // up to even sides, 2x6.
    const QSize size(std::max(arena.width(), 1), std::max(arena.height(), 1));
    if (isWebm(path)) return size;
    return QSize((size.width() + 1) / 2 * 2, (size.height() + 1) / 2 * 2);
}

QStringList ArenaRecorder::encoderArguments(const QString& path, QSize frame) {
    // The input is told to be raw rgb24 frames of exactly this size at kFramesPerSecond, read from
    // standard input. -y overwrites an existing file without asking.
    QStringList args = {
        QStringLiteral("-hide_banner"),
        QStringLiteral("-loglevel"),
        QStringLiteral("error"),
        QStringLiteral("-y"),
        QStringLiteral("-f"),
        QStringLiteral("rawvideo"),
        QStringLiteral("-pixel_format"),
        QStringLiteral("rgb24"),
        QStringLiteral("-video_size"),
        QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height()),
        QStringLiteral("-framerate"),
        QString::number(kFramesPerSecond),
        QStringLiteral("-i"),
        QStringLiteral("pipe:0"),
        QStringLiteral("-an"),
    };
    if (isWebm(path))
        args << QStringLiteral("-c:v") << QStringLiteral("libvpx-vp9") << QStringLiteral("-b:v")
             << QStringLiteral("0") << QStringLiteral("-crf") << QStringLiteral("32")
             << QStringLiteral("-deadline") << QStringLiteral("realtime")
             << QStringLiteral("-cpu-used") << QStringLiteral("8") << QStringLiteral("-row-mt")
             << QStringLiteral("1") << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p")
             << QStringLiteral("-f") << QStringLiteral("webm");
    else
        args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
             << QStringLiteral("veryfast") << QStringLiteral("-crf") << QStringLiteral("20")
             << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p")
             << QStringLiteral("-movflags") << QStringLiteral("+faststart") << QStringLiteral("-f")
             << QStringLiteral("mp4");
    // Absolute, so a name that begins with '-' is never read as an option.
    args << QFileInfo(path).absoluteFilePath();
    return args;
}

bool ArenaRecorder::start(const QString& path, int every) {
    // A new start closes any running recording quietly before resetting the counters.
    if (recording_) finish(true);
    failed_ = false;
    path_ = path;
    // For example, 0 becomes 1 and 2000000 becomes kMaxEvery.
    every_ = std::clamp(every, 1, kMaxEvery);
    cycles_ = 0;
    frames_ = 0;

    const QString program = encoderProgram();
    if (program.isEmpty()) {
        fail(kNoEncoderText);
        return false;
    }
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (path.isEmpty() || !folder.isDir() || !folder.isWritable()) {
        fail(shownText(kCannotWriteText).arg(path));
        return false;
    }

    size_ = frameSize(path, QSize(s_.arena.width(), s_.arena.height()));
    // Three bytes per pixel, computed in qsizetype: a 640x480 frame takes 921600 bytes.
    buffer_.resize(qsizetype{size_.width()} * size_.height() * 3);
    encoder_ = std::make_unique<QProcess>();
    encoder_->setProgram(program);
    encoder_->setArguments(encoderArguments(path, size_));
    // Its complaints are kept for nobody: the message says what matters.
    encoder_->setStandardOutputFile(QProcess::nullDevice());
    encoder_->setStandardErrorFile(QProcess::nullDevice());
    encoder_->start();
    if (!encoder_->waitForStarted(kEncoderWaitMs)) {
        fail(kNoEncoderText);
        return false;
    }
    // The encoder going away before it was told to is a failed write.
    connect(encoder_.get(), &QProcess::finished, this, [this] {
        if (recording_) fail(shownText(kWriteFailedText).arg(path_));
    });
    // Frames are requested only from this point on.
    connect(&loop_, &SimulationLoop::cycleDone, this, &ArenaRecorder::cycleDone);
    recording_ = true;
    emit recordingChanged(true);
    return true;
}

void ArenaRecorder::cycleDone() {
    if (!recording_) return;
    // With every_ at 10, frames are written on cycles 10, 20, 30 and so on.
    if (++cycles_ % every_ == 0) writeFrame();
}

void ArenaRecorder::writeFrame() {
    const QImage image = frame_.render();
    // Drawn straight into the pipe's buffer: one pass converts the pixels.
    QImage target(reinterpret_cast<uchar*>(buffer_.data()), size_.width(), size_.height(),
                  size_.width() * 3, QImage::Format_RGB888);
    // The arena changed size while recording, or H.264's even sides: the
    // video keeps its first size, the rest is black.
    if (image.size() != size_) target.fill(Qt::black);
    QPainter p(&target);
    // Source mode copies the pixels as they are instead of blending them over the old buffer.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image);
    p.end();
    // A short write means the pipe is gone, and the recording stops.
    if (encoder_->write(buffer_) != buffer_.size()) {
        fail(shownText(kWriteFailedText).arg(path_));
        return;
    }
    ++frames_;
    // Back-pressure: once more than eight frames are waiting unsent, the loop blocks until the
    // encoder catches up. fail clears recording_, which also ends this wait.
    while (recording_ && encoder_->bytesToWrite() > kFramesInFlight * buffer_.size())
        if (!encoder_->waitForBytesWritten(kEncoderWaitMs)) {
            fail(shownText(kWriteFailedText).arg(path_));
            return;
        }
}

bool ArenaRecorder::stop() {
    // With no recording running, it reports whether the last one failed.
    if (!recording_) return !failed_;
    return finish(false);
}

bool ArenaRecorder::finish(bool quiet) {
    disconnect(&loop_, &SimulationLoop::cycleDone, this, &ArenaRecorder::cycleDone);
    recording_ = false;
    // Cut before closing, so the exit that follows does not reach the finished handler and call
    // fail.
    encoder_->disconnect(this);
    // Closing standard input ends the stream, so the encoder can finish the file.
    encoder_->closeWriteChannel();
    // Success needs a normal exit with code 0 within the wait; anything else kills the process.
    const bool done = encoder_->waitForFinished(kEncoderWaitMs) &&
                      encoder_->exitStatus() == QProcess::NormalExit && encoder_->exitCode() == 0;
    if (!done) encoder_->kill();
    encoder_.reset();
    emit recordingChanged(false);
    if (!done) {
        failed_ = true;
        // Quiet calls, from the destructor and from a restart, record the failure without showing
        // it.
        if (!quiet) showMessage(shownText(kWriteFailedText).arg(path_), kTitle);
    }
    return done;
}

void ArenaRecorder::fail(const QString& text) {
    // Everything is settled before the message: its dialog runs the event
    // loop, and the loop's next cycle must find the recording over.
    const bool wasRecording = recording_;
    disconnect(&loop_, &SimulationLoop::cycleDone, this, &ArenaRecorder::cycleDone);
    recording_ = false;
    failed_ = true;
    // encoder_ is null when start failed before making the process.
    if (encoder_) {
        encoder_->disconnect(this);
        encoder_->kill();
        encoder_->waitForFinished(kEncoderWaitMs);
        // We may be inside one of its signals: it goes once that is over.
        QProcess* gone = encoder_.release();
        gone->setParent(this);
        gone->deleteLater();
    }
    // Signalled only when a recording was really running, not when start was refused.
    if (wasRecording) emit recordingChanged(false);
    showMessage(text, kTitle);
}

}  // namespace zo
