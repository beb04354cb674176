/*
 * Runs ffprobe and ffmpeg, found on the search path, to check videos the tests write. mediaTool
 * finds a tool and fails the current test if it is missing. runTool runs a tool and returns its
 * standard output only when it exits with 0 within 120 seconds. probeVideo reads the first video
 * stream's codec, size and frame count. decodedFrames returns the decoded pixels.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// What ffprobe and ffmpeg say of a video: the set-up script installs both.
struct VideoFacts {
    QString codec;
    QSize size;
    // The defaults, -1 frames, an empty codec and an empty size, are what the caller gets when
    // probing fails.
    int frames = -1;
};

inline QString mediaTool(const char* name) {
    const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
    EXPECT_FALSE(tool.isEmpty()) << name << " is not on the path (scripts/setup.sh installs it)";
    return tool;
}

inline QByteArray runTool(const char* name, const QStringList& args) {
    QProcess p;
    p.start(mediaTool(name), args);
    // A run that does not finish in time, or exits with non-zero, yields empty bytes.
    if (!p.waitForFinished(120000)) return {};
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

inline VideoFacts probeVideo(const QString& path) {
    const QStringList line =
        QString::fromUtf8(
            runTool("ffprobe",
                    {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                     "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", path}))
            .trimmed()
            .split(u',');
    VideoFacts f;
    // Empty output splits into a single field, so any failure leaves the defaults.
    if (line.size() != 4) return f;
    f.codec = line[0];
    f.size = QSize(line[1].toInt(), line[2].toInt());
    f.frames = line[3].toInt();
    return f;
}

// Every decoded frame as raw RGB, one after the other.
inline QByteArray decodedFrames(const QString& path) {
    return runTool("ffmpeg",
                   {"-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "pipe:1"});
}
