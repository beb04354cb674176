#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: an application without a screen (plug-ins
// build pictures and, on demand, dialogs) and the program folder whose
// plug-in libraries the targets load.
namespace zo::fuzz {

// Created on first use, on the offscreen platform.
void ensureApplication();

// The program folder of this build; ZO_FUZZ_PROGRAM_DIR overrides it.
QString programDir();

// The input as bytes (copied: the readers keep their own).
inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A repeatable seed from the input, so a crash replays with the same draws.
uint64_t seedOf(const uint8_t* data, size_t size);

// Ends the run as a finding: the message and an abort, which libFuzzer
// reports with the input.
[[noreturn]] void finding(const char* what, const QString& detail = QString());

}  // namespace zo::fuzz
