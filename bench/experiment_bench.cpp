// Wall time of one experiment of eight runs (two values of a setting, four
// repetitions) run by ZO2 --headless --experiment with --jobs 1 (one run after
// another) and with --jobs 2, and their ratio. On an idle machine of two or
// more cores the ratio is near one half; other work on the machine shows in
// it, since these are wall times. It also checks that both wrote the same
// tables.
// Usage: experiment_bench [--cycles N] [--rounds R] [--example NAME]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const QString kProgram = QStringLiteral(ZO_PROGRAM_DIR "/ZO2");

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Seconds of wall time, or a negative number when the run failed.
double runExperiment(const QString& file, const QString& out, int jobs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    p.start(kProgram, {"--headless", "--experiment", file, "--out", out, "--jobs",
                       QString::number(jobs), "--quiet"});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return clock.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int cycles = 4000, rounds = 2;
    QString example = QStringLiteral("Bussola");
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--cycles"))
            cycles = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--example"))
            example = QString::fromLocal8Bit(argv[i + 1]);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.json"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(QStringLiteral(R"({"example": "%1", "cycles": %2, "every": 500,
  "repetitions": 4, "seed": 3, "vary": {"Talbrino_Cibo.Energia": [40, 200]}})")
                    .arg(example)
                    .arg(cycles)
                    .toUtf8());
    }
    std::printf(
        "experiment: example %s, 2 values x 4 repetitions = 8 runs of %d cycles; "
        "%d cores\n",
        qPrintable(example), cycles, QThread::idealThreadCount());
    double best1 = 1e300, best2 = 1e300;
    bool same = true;
    for (int r = 0; r < rounds; ++r) {
        const QString one = dir.filePath(QStringLiteral("one%1").arg(r));
        const QString two = dir.filePath(QStringLiteral("two%1").arg(r));
        const double t1 = runExperiment(file, one, 1);
        const double t2 = runExperiment(file, two, 2);
        if (t1 < 0 || t2 < 0) {
            std::fprintf(stderr, "experiment_bench: a run failed\n");
            return 1;
        }
        same = same && read(one + "/runs.csv") == read(two + "/runs.csv") &&
               read(one + "/summary.csv") == read(two + "/summary.csv");
        std::printf("round %d: --jobs 1 %.2f s, --jobs 2 %.2f s, ratio %.2f\n", r + 1, t1, t2,
                    t2 / t1);
        best1 = std::min(best1, t1);
        best2 = std::min(best2, t2);
    }
    std::printf(
        "best: --jobs 1 %.2f s, --jobs 2 %.2f s, ratio %.2f (target at most 0.60 on an "
        "idle two-core machine); tables %s\n",
        best1, best2, best2 / best1, same ? "identical" : "DIFFER");
    return same ? 0 : 1;
}
