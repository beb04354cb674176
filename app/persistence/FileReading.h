#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zo {

// Every file the workbench opens is read through here, so that a device, a
// pipe or a runaway file cannot take all the memory.
namespace FileReading {

// Default ceiling: the largest world a file can legally hold (255 creatures
// of 900 cells) saves to about 14 MB, 19 MB with every number at its widest.
inline constexpr qint64 kDefaultLimit = 64 * 1024 * 1024;
// Environment variable that replaces the ceiling, in bytes.
inline constexpr const char* kLimitVariable = "ZO_MAX_FILE_BYTES";

qint64 limit();

QString notAFileText(const QString& path);
QString openFailedText(const QString& path);
QString tooLargeText(const QString& path, qint64 size, qint64 limit);

// Why the file cannot be read whole, or an empty text when it can be tried;
// looks at the file without opening it, so a pipe does not block.
QString refusal(const QString& path);

// The whole file, or nothing with the reason (the text to show) in *problem.
std::optional<QByteArray> readWhole(const QString& path, QString* problem = nullptr);

}  // namespace FileReading

}  // namespace zo
