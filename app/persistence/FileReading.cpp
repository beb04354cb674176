/*
 * Reads files whole under a byte ceiling. refusal inspects the path without opening it. readWhole
 * then opens and reads the file, checking the ceiling again against the bytes actually read. Every
 * refusal comes back as a ready message built by the text functions.
 */
#include "FileReading.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace zo::FileReading {

// Read again on each call; an unparsable, zero or negative ZO_MAX_FILE_BYTES falls back to the 64
// MiB default, while "1000" sets a 1000-byte ceiling.
qint64 limit() {
    bool ok = false;
    const qint64 set = qEnvironmentVariable(kLimitVariable).toLongLong(&ok);
    return ok && set > 0 ? set : kDefaultLimit;
}

QString notAFileText(const QString& path) {
    return QCoreApplication::translate("Message", "%1 non è un file ordinario: non è stato aperto.")
        .arg(path);
}

QString openFailedText(const QString& path) {
    return QCoreApplication::translate("Message", "Non è stato possibile aprire il file %1.")
        .arg(path);
}

QString tooLargeText(const QString& path, qint64 size, qint64 limit) {
    return QCoreApplication::translate(
               "Message",
               "Il file %1 è troppo grande (%2 byte, al massimo %3): non è stato "
               "aperto.")
        .arg(path)
        .arg(size)
        .arg(limit);
}

QString refusal(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QString();  // the open will tell
    if (!info.isFile()) return notAFileText(path);
    if (info.size() > limit()) return tooLargeText(path, info.size(), limit());
    return QString();
}

std::optional<QByteArray> readWhole(const QString& path, QString* problem) {
    auto refuse = [&](const QString& why) -> std::optional<QByteArray> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    if (const QString why = refusal(path); !why.isEmpty()) return refuse(why);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(openFailedText(path));
    // The file may have grown since it was looked at: never read past the limit.
    const qint64 max = limit();
    // Asking for one byte more than allowed reveals an overflow: with a 10-byte limit a 10-byte
    // file yields 10 bytes and passes, an 11-byte one yields 11 and is refused.
    QByteArray bytes = file.read(std::min(file.size(), max) + 1);
    while (bytes.size() <= max && !file.atEnd()) {
        // Further reads come in pieces of at most 1 MiB and stop as soon as one byte past the
        // limit is in.
        const QByteArray more = file.read(std::min<qint64>(max + 1 - bytes.size(), 1 << 20));
        if (more.isEmpty()) break;
        bytes += more;
    }
    if (bytes.size() > max) return refuse(tooLargeText(path, file.size(), max));
    return bytes;
}

}  // namespace zo::FileReading
