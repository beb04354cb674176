#pragma once

#include <QString>
#include <cmath>
#include <functional>
#include <vector>

#include "NamedSettings.h"

namespace zo {

// A whole-number setting of a plug-in, read and written through its field.
struct WholeSetting {
    QString name;
    int lower;
    int upper;
    std::function<int()> get;
    std::function<void(int)> set;
};

// Named settings over a table of whole-number settings: a plug-in lists its
// table and inherits the rest.
class SettingsTable : public NamedSettings {
  public:
    std::vector<NamedSetting> namedSettings() const override {
        std::vector<NamedSetting> out;
        for (const WholeSetting& s : const_cast<SettingsTable*>(this)->settingsTable())
            out.push_back({s.name, double(s.get()), double(s.lower), double(s.upper), true});
        return out;
    }
    bool setNamedSetting(const QString& name, double value) override {
        for (const WholeSetting& s : settingsTable()) {
            if (s.name != name) continue;
            if (!(value >= s.lower && value <= s.upper) || value != std::floor(value)) return false;
            s.set(static_cast<int>(value));
            return true;
        }
        return false;
    }

  protected:
    virtual std::vector<WholeSetting> settingsTable() = 0;
};

}  // namespace zo
