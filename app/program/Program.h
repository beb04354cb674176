#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

#include "app/core/RunControl.h"
#include "app/core/SimulationLoop.h"
#include "app/core/SimulationState.h"
#include "app/creatureviews/windows/CreatureViews.h"
#include "app/host/PluginCatalogue.h"
#include "app/host/PluginHost.h"
#include "app/persistence/FileCommands.h"
#include "app/workbench/MainWindow.h"
#include "app/workbench/QtDialogs.h"

namespace zo {

// The start-up window: a picture, the version and a status line.
class Splash : public QWidget {
    Q_OBJECT
  public:
    Splash();
    void setStatus(const QString& text);

  private:
    QLabel* status_;
};

// The settings' names and the interface's language (the program's texts
// and Qt's own), set before any window is built.
struct InterfaceSetup {
    explicit InterfaceSetup(const QString& programDir);
};

// The whole workbench: the model, the loop, the plug-ins and the windows,
// the creature windows among them, started through the splash sequence.
// Used by main(), the end-to-end test and the workbench benchmark, so all
// run the same program.
class Program {
  public:
    explicit Program(const QString& programDir);
    ~Program();
    // A file given here (a simulation or a universe) is opened once the
    // plug-ins are known and the windows shown, as the File menu opens it.
    void start(const QString& file = QString());
    bool started() const { return startup.ticks() >= 3; }

    InterfaceSetup setup;
    std::shared_ptr<QtDialogs> dialogs;
    SimulationState state;
    SimulationLoop loop;
    RunControl run;
    PluginCatalogue catalogue;
    PluginHost host;
    MainWindow main;
    Splash splash;
    Startup startup;
    CreatureViews* views;  // owned by the main window
    FileCommands* files;   // owned by the main window

  private:
    QString startFile_;
};

}  // namespace zo
