// Cycles per second of the real workbench with 60 creatures of 61 cells,
// graphics on beside graphics off. Prints its figures.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

#include "app/program/Program.h"

namespace {
double cyclesPerSecond(zo::Program& p, int ms) {
    const int32_t start = p.state.Cicli;
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(ms);
    return (p.state.Cicli - start) * 1000.0 / clock.elapsed();
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zo::Program program(QStringLiteral(ZO_PROGRAM_DIR));
    program.main.resize(1024, 768);
    program.main.show();
    program.main.showArena();
    if (!program.run.acceptNewSimulation(QStringLiteral("60"), QStringLiteral("60"))) return 1;
    // As fast as it goes: the user's chosen pace would cap the figures.
    program.run.setSpeed(zo::RunControl::Speed::Max);
    program.run.play();
    QTest::qWait(500);

    program.state.setGraphics(true);
    const double on = cyclesPerSecond(program, 3000);
    program.state.setGraphics(false);
    const double off = cyclesPerSecond(program, 3000);
    std::printf("60 creatures x 61 cells, real workbench (%s)\n",
                qPrintable(QGuiApplication::platformName()));
    std::printf("  graphics on : %10.0f cycles/s\n", on);
    std::printf("  graphics off: %10.0f cycles/s\n", off);
    std::printf("  on / off    : %10.2f\n", off > 0 ? on / off : 0.0);
    return 0;
}
