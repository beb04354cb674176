#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "app/headless/HeadlessMain.h"
#include "app/program/Program.h"

int main(int argc, char** argv) {
    // Runs without a window, --help, --version and wrong usage end here.
    if (const std::optional<int> status = zo::headless::dispatch(argc, argv)) return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZO2"));
    QApplication::setApplicationVersion(zo::Startup::kVersion);

    // What is left once Qt took its own options: a file to open, if any.
    QString file;
    for (const QString& arg : QCoreApplication::arguments().mid(1))
        if (!arg.startsWith(u'-')) {
            file = arg;
            break;
        }
    zo::Program program(QCoreApplication::applicationDirPath());
    program.start(file);

    // Used by the end-to-end test: quit by itself after this many milliseconds.
    // ZO2_SCREENSHOT saves the screen just before.
    const QByteArray quitAfter = qgetenv("ZO2_QUIT_AFTER_MS");
    if (!quitAfter.isEmpty())
        QTimer::singleShot(quitAfter.toInt(), &app, [&] {
            const QString shot = qEnvironmentVariable("ZO2_SCREENSHOT");
            if (!shot.isEmpty())
                if (QScreen* screen = QGuiApplication::primaryScreen())
                    screen->grabWindow(0).save(shot);
            QApplication::exit(0);
        });
    return app.exec();
}
