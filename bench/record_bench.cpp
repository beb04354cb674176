// What recording the arena costs a run without a window: the Bussola
// example, seeded, run for a number of cycles without a video and with one
// frame every 10 cycles (H.264 and VP9), through the run driver of
// ZO2 --headless. Figures are the best of several rounds: wall-clock cycles
// per second (the run waits when the encoder falls behind) and this
// process's processor time per cycle (drawing the frames and piping them;
// the encoder's own work is in its process).
// Usage: record_bench [--rounds N] [--cycles C]
#include <time.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/headless/ConsoleDialogs.h"
#include "app/headless/HeadlessMain.h"
#include "app/headless/HeadlessRun.h"
#include "app/media/ArenaRecorder.h"

using namespace zo::headless;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Figures {
    double wallRate = 0;  // cycles per second
    double cpuPerCycle = 1e9;
    int frames = 0;
};

Figures measure(const QString& video, int64_t cycles, int rounds) {
    Figures best;
    for (int r = 0; r < rounds; ++r) {
        QTemporaryDir dir;
        Options o;
        o.source = Options::Source::Example;
        o.example = 1;
        o.cycles = cycles;
        o.seed = 1;
        o.quiet = true;
        auto dialogs = std::make_shared<ConsoleDialogs>(false);
        zo::setDialogs(dialogs);
        {
            HeadlessRun run(o, QStringLiteral(ZO_PROGRAM_DIR), dialogs, programFiles,
                            [](const QString&) {});
            if (run.prepare() != kSuccess) {
                std::fprintf(stderr, "record_bench: Bussola did not load\n");
                std::exit(1);
            }
            zo::ArenaRecorder recorder(run.state, run.loop);
            if (!video.isEmpty() && !recorder.start(dir.filePath(video), 10)) std::exit(1);
            QElapsedTimer wall;
            wall.start();
            const double cpu0 = cpuSeconds();
            run.runCycles();
            if (recorder.isRecording() && !recorder.stop()) std::exit(1);
            const double seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
            const double cpu = cpuSeconds() - cpu0;
            best.wallRate =
                std::max(best.wallRate, static_cast<double>(run.cyclesDone()) / seconds);
            best.cpuPerCycle =
                std::min(best.cpuPerCycle, cpu / static_cast<double>(run.cyclesDone()));
            best.frames = recorder.frames();
        }
        zo::setDialogs(nullptr);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3;
    int64_t cycles = 3000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--cycles") == 0) cycles = std::max(10, std::atoi(argv[i + 1]));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    installToolkitMessages();
    QGuiApplication app(argc, argv);

    std::printf("Bussola, %lld cycles, best of %d rounds\n", static_cast<long long>(cycles),
                rounds);
    const Figures plain = measure(QString(), cycles, rounds);
    std::printf("  no video               %9.1f cycles/s  %7.1f us/cycle in process\n",
                plain.wallRate, plain.cpuPerCycle * 1e6);
    for (const char* name : {"out.mp4", "out.webm"}) {
        const Figures f = measure(QString::fromLatin1(name), cycles, rounds);
        std::printf(
            "  %-8s every 10      %9.1f cycles/s  %7.1f us/cycle in process"
            "  (%d frames, %.0f%% of the rate without)\n",
            name, f.wallRate, f.cpuPerCycle * 1e6, f.frames, 100.0 * f.wallRate / plain.wallRate);
    }
    return 0;
}
