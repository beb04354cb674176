/*
 * Builds the whole workbench, member by member in declaration order: the interface setup first,
 * then the dialogs, the model, the loop, run control, the plug-in catalogue and host, and the main
 * window. The constructor then installs the file, creature-view, recording and experiment commands
 * on the main window. After that, the Startup object's signals drive the rest in steps: status
 * lines go to the splash, plug-ins are discovered and their commands installed, the windows are
 * shown, and the splash closes. start() only stores the file and starts that sequence, so the file
 * is opened at the last step.
 */
#include "Program.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

#include "ExperimentWindow.h"
#include "app/host/Language.h"
#include "app/workbench/FileWiring.h"
#include "app/workbench/HostWindows.h"
#include "app/workbench/Pictures.h"
#include "app/workbench/RecordingWiring.h"
#include "app/workbench/WindowPlaces.h"
#include "zo/Dialogs.h"

namespace zo {

Splash::Splash()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
    setObjectName(QStringLiteral("Splash"));
    // The fixed size matches the backdrop picture drawn for it, so the picture fills the splash
    // exactly.
    setFixedSize(420, 240);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(pictures::backdrop(420, 240, 11)));
    pal.setColor(QPalette::WindowText, QColor(230, 232, 240));
    setPalette(pal);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("ZO2"));
    QFont big(QStringLiteral("Verdana"));
    big.setPointSize(36);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(Startup::kVersion);
    status_ = new QLabel;
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignCenter);
    layout->addWidget(version, 0, Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(status_);
    // The splash is centred on the primary screen; without one it stays where Qt puts it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void Splash::setStatus(const QString& text) {
    status_->setText(text);
}

InterfaceSetup::InterfaceSetup(const QString& programDir) {
    // Names are set only when empty, so a caller that set its own keeps them.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("ZO2"));
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("ZO2"));
    language::install(language::stored(), programDir);
}

Program::Program(const QString& programDir)
    : setup(programDir),
      dialogs(std::make_shared<QtDialogs>()),
      loop(state),
      run(state, loop),
      catalogue(programDir),
      host(state, catalogue),
      main(state, loop, run, programDir) {
    QApplication::setWindowIcon(pictures::appIcon());
    // Registers the shared dialogs; the destructor unregisters them before the members go.
    setDialogs(dialogs);
    dialogs->setParent(&main);
    // The file commands must exist before the experiment window, which is handed *files below.
    files = installFileCommands(main, state, loop, run, catalogue, programDir);
    views = installCreatureViews(main, state, loop);
    installRecordingCommands(main, state, loop);
    installExperimentWindow(main, state, catalogue, *files, programDir);

    QObject::connect(&startup, &Startup::statusChanged, &splash,
                     [this](const QString& text) { splash.setStatus(shownText(text)); });
    QObject::connect(&startup, &Startup::discoverPlugins, &main, [this] {
        // Discovery fills the state's lists of available senses, laws and objects; a library that
        // fails hides the splash before its message shows.
        catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili, state.OggettiDisponibili,
                           [this](const PluginCatalogue::Failure& f) {
                               splash.hide();  // and it stays hidden
                               showMessage(PluginCatalogue::failureText(f.libraryName),
                                           PluginCatalogue::kFailureTitle);
                           });
        // Plug-in commands are installed in the same step, right after discovery.
        installPluginCommands(main, host);
    });
    QObject::connect(&startup, &Startup::showWindows, &main, [this] {
        // A saved place decides between maximized and normal; without one the window is set to the
        // screen's available area and then maximized.
        if (const auto maximized = places::restore(&main, places::kMain)) {
            if (*maximized)
                main.showMaximized();
            else
                main.show();
        } else {
            // Without a window manager maximizing does nothing: fill the screen.
            if (QScreen* screen = QGuiApplication::primaryScreen())
                main.setGeometry(screen->availableGeometry());
            main.showMaximized();
        }
        main.showArena();
    });
    QObject::connect(&startup, &Startup::closeSplash, &splash, [this] {
        splash.close();
        // After the splash, so that no message of the file hides behind it.
        if (!startFile_.isEmpty()) files->openFile(std::exchange(startFile_, QString()));
    });
}

Program::~Program() {
    setDialogs(nullptr);
}

void Program::start(const QString& file) {
    startFile_ = file;
    splash.show();
    startup.start();
}

}  // namespace zo
