#pragma once

#include <QString>

namespace zo {

class FileCommands;
class MainWindow;
class PluginCatalogue;
class RunControl;
class SimulationLoop;
class SimulationState;

// Connects the File menu's commands on simulations, universes, genomes and
// examples (and the toolbar buttons that repeat them) to the main window.
// The commands live as long as the window.
FileCommands* installFileCommands(MainWindow& main, SimulationState& state, SimulationLoop& loop,
                                  RunControl& run, PluginCatalogue& catalogue,
                                  const QString& programDir);

}  // namespace zo
