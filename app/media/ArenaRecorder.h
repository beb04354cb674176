#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/core/ArenaSurface.h"
#include "app/core/SimulationLoop.h"
#include "app/core/SimulationState.h"

class QProcess;

namespace zo {

// The arena as a picture, whatever the graphics switch says. Only reads the
// world: a frame changes nothing a run computes.
class ArenaPicture {
  public:
    ArenaPicture(SimulationState& state, const SimulationLoop& loop);
    ~ArenaPicture();

    // With graphics on, the surface as this cycle drew it. With graphics off
    // the loop leaves the surface alone, so the world is drawn afresh on a
    // surface of our own: background, objects, creatures and their rings
    // (the best creature's in one colour: its blinking colour comes from the
    // run's random numbers).
    QImage render();

  private:
    SimulationState& s_;
    const SimulationLoop& loop_;
    std::unique_ptr<ArenaSurface> scratch_;
};

// Writes the arena's picture as PNG; false when the file cannot be written.
bool saveArenaPicture(SimulationState& state, const SimulationLoop& loop, const QString& path);

// Records the arena as a video: a frame every K cycles of the loop, piped as
// raw RGB to an ffmpeg process (H.264 in MP4, or VP9 for a ".webm" name).
// A missing encoder or a failed write shows a message through the dialog
// service and stops the recording; the loop is never held up by it.
class ArenaRecorder : public QObject {
    Q_OBJECT
  public:
    static inline const QString kTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Registra video"));
    static inline const QString kNoEncoderText = QString::fromUtf8(QT_TRANSLATE_NOOP(
        "Message", "Impossibile registrare il video: il programma ffmpeg non è installato."));
    static inline const QString kCannotWriteText =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Impossibile scrivere il video\n%1"));
    static inline const QString kWriteFailedText = QStringLiteral(QT_TRANSLATE_NOOP(
        "Message", "Registrazione interrotta: impossibile scrivere il video\n%1"));
    static constexpr int kDefaultEvery = 10;
    static constexpr int kMaxEvery = 1000000;
    static constexpr int kFramesPerSecond = 25;

    ArenaRecorder(SimulationState& state, SimulationLoop& loop, QObject* parent = nullptr);
    // Closes a recording in progress, without messages.
    ~ArenaRecorder() override;

    // The encoder found on the path; empty when there is none.
    static QString encoderProgram();
    // The frame size for a video of that name and an arena of that size:
    // H.264 needs even sides, so an odd side gets one more (black) line.
    static QSize frameSize(const QString& path, QSize arena);
    static QStringList encoderArguments(const QString& path, QSize frame);

    // Starts a recording of one frame every 'every' cycles from now on;
    // false, after a message, when it cannot start.
    bool start(const QString& path, int every = kDefaultEvery);
    // Ends the recording and closes the file; false, after a message, when
    // the video could not be finished.
    bool stop();

    bool isRecording() const { return recording_; }
    // True once a recording was refused or broken off, until the next start.
    bool hasFailed() const { return failed_; }
    QString path() const { return path_; }
    int every() const { return every_; }
    int frames() const { return frames_; }
    QSize frameSize() const { return size_; }

  signals:
    void recordingChanged(bool recording);

  private:
    void cycleDone();
    void writeFrame();
    bool finish(bool quiet);
    void fail(const QString& text);

    SimulationState& s_;
    SimulationLoop& loop_;
    ArenaPicture frame_;
    std::unique_ptr<QProcess> encoder_;
    QString path_;
    QSize size_;
    QByteArray buffer_;
    int every_ = kDefaultEvery;
    int64_t cycles_ = 0;
    int frames_ = 0;
    bool recording_ = false;
    bool failed_ = false;
};

}  // namespace zo
