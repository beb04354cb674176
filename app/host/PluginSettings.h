#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "NamedSettings.h"
#include "PluginCatalogue.h"
#include "app/core/SimulationState.h"
#include "zo/Arrays.h"

namespace zo {

// One plug-in instance in the world, as a setting can address it.
struct PluginInWorld {
    PluginKind kind;
    QString library;                 // the library it was made from
    QString instance;                // its name as the world lists it
    NamedSettings* named = nullptr;  // null for a plug-in without named settings
    std::function<void(StateArray&)> save;
    std::function<void(StateArray&)> load;
};

// Every plug-in in the world: senses, objects, then laws, each in insertion order.
std::vector<PluginInWorld> pluginsInWorld(SimulationState& state, const PluginCatalogue& catalogue);

// "PLUGIN.SETTING=VALUE" taken apart; the setting's name follows the last dot.
struct SettingAssignment {
    QString plugin;
    QString setting;
    QString value;
};
std::optional<SettingAssignment> parseAssignment(const QString& text);

// Sets PLUGIN.SETTING to VALUE in every plug-in that PLUGIN names: a library
// (each of its instances in the world) or one instance by its name. SETTING
// is a named setting (its name as listed, or the same without regard to case
// and spaces) or "#N", the position of a number in the plug-in's saved state.
// Returns one line saying what was wrong, changing nothing; empty on success.
QString applySetting(SimulationState& state, const PluginCatalogue& catalogue,
                     const SettingAssignment& assignment);

}  // namespace zo
