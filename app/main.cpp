#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "Inspection.h"
#include "MainWindow.h"
#include "Pictures.h"
#include "PluginCatalogue.h"
#include "QtDialogs.h"
#include "RunControl.h"
#include "SimulationLoop.h"
#include "SimulationState.h"
#include "zo/Dialogs.h"

namespace {

// The start-up window: a picture, the version and a status line.
class Splash : public QWidget {
  public:
    Splash()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
        setObjectName(QStringLiteral("Splash"));
        setFixedSize(420, 240);
        QPalette pal = palette();
        pal.setBrush(QPalette::Window, QBrush(zo::pictures::backdrop(420, 240, 11)));
        pal.setColor(QPalette::WindowText, QColor(230, 232, 240));
        setPalette(pal);
        setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(QStringLiteral("ZO2"));
        QFont big(QStringLiteral("Verdana"));
        big.setPointSize(36);
        big.setBold(true);
        title->setFont(big);
        auto* version = new QLabel(zo::Startup::kVersion);
        status_ = new QLabel;
        layout->addStretch();
        layout->addWidget(title, 0, Qt::AlignCenter);
        layout->addWidget(version, 0, Qt::AlignCenter);
        layout->addStretch();
        layout->addWidget(status_);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
    }
    void setStatus(const QString& text) { status_->setText(text); }

  private:
    QLabel* status_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZO2"));
    QApplication::setApplicationVersion(zo::Startup::kVersion);
    const QString programDir = QCoreApplication::applicationDirPath();

    auto dialogs = std::make_shared<zo::QtDialogs>();
    zo::setDialogs(dialogs);

    zo::SimulationState state;
    zo::SimulationLoop loop(state);
    zo::RunControl run(state, loop);
    zo::PluginCatalogue catalogue(programDir);
    zo::MainWindow main(state, loop, run, programDir);
    dialogs->setParent(&main);
    zo::installInspection(main, state, loop);

    Splash splash;
    zo::Startup startup;
    QObject::connect(&startup, &zo::Startup::statusChanged, &splash, &Splash::setStatus);
    QObject::connect(&startup, &zo::Startup::discoverPlugins, [&] {
        catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili, state.OggettiDisponibili,
                           [](const zo::PluginCatalogue::Failure& f) {
                               zo::showMessage(zo::PluginCatalogue::failureText(f.libraryName),
                                               zo::PluginCatalogue::kFailureTitle);
                           });
    });
    QObject::connect(&startup, &zo::Startup::showWindows, [&] {
        // Without a window manager maximizing does nothing: fill the screen.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            main.setGeometry(screen->availableGeometry());
        main.showMaximized();
        main.showArena();
    });
    QObject::connect(&startup, &zo::Startup::closeSplash, &splash, &QWidget::close);
    splash.show();
    startup.start();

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
