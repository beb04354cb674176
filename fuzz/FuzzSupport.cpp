/*
 * Helpers the fuzz targets share: a screenless Qt application made once, the program folder, a
 * seed hashed from the input, and a finding that prints its message and aborts.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace zo::fuzz {

void ensureApplication() {
    // An existing application is kept, so repeated calls create only one.
    if (QApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, since QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
}

QString programDir() {
    const QByteArray env = qgetenv("ZO_FUZZ_PROGRAM_DIR");
    // An unset or empty variable falls back to the folder fixed at build time.
    return env.isEmpty() ? QStringLiteral(ZO_PROGRAM_DIR) : QString::fromLocal8Bit(env);
}

uint64_t seedOf(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Empty input returns the starting value unchanged.
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

void finding(const char* what, const QString& detail) {
    std::fprintf(stderr, "FINDING: %s %s\n", what, detail.toLocal8Bit().constData());
    std::abort();
}

}  // namespace zo::fuzz
