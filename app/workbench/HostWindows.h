#pragma once

#include <QStringList>
#include <QWidget>

#include "app/host/PluginHost.h"

namespace zo {

class MainWindow;

// "Elenco Plug-In disponibili:".
// The libraries that could not be loaded follow, each with its reason.
QWidget* createAvailableList(const QStringList& names, const QStringList& notLoaded = {},
                             QWidget* parent = nullptr);

// Fills the arena pop-up's insertion slots and connects them, the manager
// windows and the list of available plug-ins to the host.
void installPluginCommands(MainWindow& window, PluginHost& host);

}  // namespace zo
