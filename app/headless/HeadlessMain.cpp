/*
 * Decides from the command line whether the windowed workbench starts or the work ends in the
 * console, and does that console work. dispatch parses the arguments and prints help, version or a
 * usage error without building any Qt application. For a run or an experiment it selects the
 * offscreen platform, filters Qt's own log output, builds a QGuiApplication and installs the
 * language, then hands off either to experiment::execute or to a HeadlessRun that has console
 * dialogs installed for its whole lifetime.
 */
#include "HeadlessMain.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "ConsoleDialogs.h"
#include "Experiment.h"
#include "HeadlessRun.h"
#include "Options.h"
#include "app/host/Language.h"

namespace zo::headless {

namespace {
// Flushes after every write, so each note appears at once rather than waiting in a buffer behind
// later output.
void print(std::FILE* to, const QString& s) {
    std::fputs(s.toLocal8Bit().constData(), to);
    std::fflush(to);
}

// Debug and info messages are dropped, as is the runtime-directory warning; warnings and worse
// reach standard error with a prefix.
void toolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    print(stderr, QStringLiteral("ZO2 (Qt): ") + text + u'\n');
}
}  // namespace

void installToolkitMessages() {
    qInstallMessageHandler(toolkitMessage);
}

// argc is taken by reference because QGuiApplication keeps a reference to it and may remove the
// toolkit arguments it consumes.
std::optional<int> dispatch(int& argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // Only the base name goes into the usage text: "/opt/zo2/bin/zo2" gives "zo2", and an empty
    // argv gives "zo2" too.
    const QString command =
        argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QStringLiteral("zo2");
    const Parsed parsed = parseArguments(args);
    switch (parsed.action) {
        case Parsed::Action::Workbench:
            // No QGuiApplication has been made here, so the caller is still free to build the
            // workbench's own.
            return std::nullopt;
        case Parsed::Action::Help:
            print(stdout, usage(command));
            return kSuccess;
        case Parsed::Action::Version:
            print(stdout, versionText());
            return kSuccess;
        case Parsed::Action::Error:
            print(stderr, QStringLiteral("ZO2: ") + parsed.error + u'\n' + usage(command));
            return kUsage;
        case Parsed::Action::Run:
        case Parsed::Action::Experiment:
            break;
    }
    const bool experiment = parsed.action == Parsed::Action::Experiment;

    // No window system is needed or touched: pictures are still made and
    // plug-ins may link the widgets for their dialogs, which never open here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application exists, so messages from its construction are filtered as
    // well.
    installToolkitMessages();
    QGuiApplication app(argc, argv);
    // The workbench's settings, so a run follows the language chosen there.
    QGuiApplication::setOrganizationName(QStringLiteral("ZO2"));
    QGuiApplication::setApplicationName(QStringLiteral("ZO2"));
    const QString given = experiment ? parsed.experiment.lang : parsed.options.lang;
    // An empty --lang falls back to the stored choice; a language that cannot be installed only
    // gives a warning and the run goes on.
    const QString lang = given.isEmpty() ? language::stored() : given;
    if (!language::install(lang, QCoreApplication::applicationDirPath()))
        print(stderr,
              QStringLiteral("ZO2: no translation for --lang %1; messages stay in Italian\n")
                  .arg(lang));

    // An experiment returns from here without the console dialogs being installed.
    if (experiment)
        return experiment::execute(parsed.experiment, QCoreApplication::applicationDirPath());

    // The dialogs are installed before the run exists and removed only after the braces below
    // destroy it, so the run never outlives the dialogs it was handed.
    auto dialogs = std::make_shared<ConsoleDialogs>(parsed.options.strict);
    setDialogs(dialogs);
    int status = kSuccess;
    {
        HeadlessRun run(parsed.options, QCoreApplication::applicationDirPath(), dialogs);
        status = run.execute();
    }
    setDialogs(nullptr);
    return status;
}

}  // namespace zo::headless
