#pragma once

#include <QString>
#include <vector>

#include "zo/Export.h"

namespace zo {

// One setting a plug-in's dialog shows, by the name the dialog gives it (in
// the program's own language, whatever language the dialog is shown in).
struct NamedSetting {
    QString name;
    double value = 0;
    double lower = 0;
    double upper = 0;
    bool whole = true;  // only whole numbers
};

// Beside the three plug-in contracts: what a plug-in offers when its settings
// may be read and changed by name, without its dialog. The host asks each
// instance for it (dynamic_cast); a plug-in without it works as before.
class ZO_SHARED_EXPORT NamedSettings {
  public:
    virtual ~NamedSettings();

    // Every setting its dialog shows, in the dialog's order, with its value now.
    virtual std::vector<NamedSetting> namedSettings() const = 0;
    // Sets the setting of that name (as listed) to 'value', with whatever the
    // dialog does when the user moves it there. False, changing nothing, for
    // an unknown name or a value outside the listed bounds.
    virtual bool setNamedSetting(const QString& name, double value) = 0;
};

// The interface of a plug-in instance, or null when it has none.
template <typename Plugin>
NamedSettings* namedSettingsOf(Plugin* plugin) {
    return dynamic_cast<NamedSettings*>(plugin);
}

}  // namespace zo
