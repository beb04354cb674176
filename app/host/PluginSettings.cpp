/*
 * Changes a setting of plug-ins in the world from a text assignment. pluginsInWorld wraps each
 * non-null sense, object and law with its library, display name, named-settings interface and
 * closures over its save and load. parseAssignment splits the text into plugin, setting and value.
 * applySetting matches targets by library name, regardless of case, or by exact instance name, and
 * checks the value against every target. Only then does it write, either through the named setting
 * or by changing one position of the saved state and loading it back. Every failure comes back as
 * a text.
 */
#include "PluginSettings.h"

#include <cmath>
#include <limits>

namespace zo {

std::vector<PluginInWorld> pluginsInWorld(SimulationState& s, const PluginCatalogue& catalogue) {
    std::vector<PluginInWorld> out;
    for (const auto& p : s.SensiCollection) {
        if (!p) continue;
        // Each closure captures p, so it calls that plug-in's own save and load.
        out.push_back({PluginKind::Sense, p->DllName(), p->Nome(), namedSettingsOf(p.get()),
                       [p](StateArray& a) { p->Gsave(a); }, [p](StateArray& a) { p->Gload(a); }});
    }
    for (const auto& p : s.OggettiCollection) {
        if (!p) continue;
        out.push_back({PluginKind::Object, p->DllName(), p->Name(), namedSettingsOf(p.get()),
                       [p](StateArray& a) { p->Gsave(a); }, [p](StateArray& a) { p->Gload(a); }});
    }
    // A law in the world is the available instance of its library.
    for (const auto& p : s.LeggiCollection) {
        if (!p) continue;
        // A law's library comes from its position among the available laws. If it is not found
        // there, indexOf gives 0 and libraryOf returns an empty name.
        const QString library =
            catalogue.libraryOf(PluginKind::Law, s.LeggiDisponibili.indexOf(p.get()));
        out.push_back({PluginKind::Law, library, p->Nome(), namedSettingsOf(p.get()),
                       [p](StateArray& a) { p->GSave(a); }, [p](StateArray& a) { p->GLoad(a); }});
    }
    return out;
}

// Splits at the first '=' and at the last '.' before it. For example, "Lamp 1.Power=5" gives
// plugin "Lamp 1", setting "Power", value "5", and "a.b.c=x=y" gives "a.b", "c", "x=y".
std::optional<SettingAssignment> parseAssignment(const QString& text) {
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0) return std::nullopt;
    const QString target = text.left(eq);
    const qsizetype dot = target.lastIndexOf(u'.');
    // Rejects an empty plugin name (a dot at 0) and an empty setting name (a dot at the end).
    if (dot <= 0 || dot == target.size() - 1) return std::nullopt;
    return SettingAssignment{target.left(dot), target.mid(dot + 1), text.mid(eq + 1)};
}

namespace {

// Drops every whitespace character, then case-folds, so "Max Speed" and "maxspeed" compare equal.
QString folded(const QString& name) {
    QString out;
    for (QChar c : name)
        if (!c.isSpace()) out += c;
    return out.toCaseFolded();
}

// The listed name that 'asked' means: the same name, or failing that the only
// one equal without regard to case and spaces.
QString settingName(const std::vector<NamedSetting>& list, const QString& asked) {
    // An exact name wins. Otherwise, two or more loose matches give an empty name, which callers
    // treat as an unknown setting.
    for (const auto& s : list)
        if (s.name == asked) return s.name;
    QString found;
    for (const auto& s : list) {
        if (folded(s.name) != folded(asked)) continue;
        if (!found.isEmpty()) return QString();
        found = s.name;
    }
    return found;
}

QString listed(const std::vector<NamedSetting>& list) {
    QStringList names;
    for (const auto& s : list) names << s.name;
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}

// Shows up to 10 significant digits, so a bound like 0.1 is not printed with binary noise.
QString number(double v) {
    return QString::number(v, 'g', 10);
}

}  // namespace

QString applySetting(SimulationState& state, const PluginCatalogue& catalogue,
                     const SettingAssignment& a) {
    const QString what = a.plugin + u'.' + a.setting;
    bool ok = false;
    // Surrounding spaces are allowed. A NaN or an infinite value is refused like text that is not
    // a number.
    const double value = a.value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QStringLiteral("%1 needs a number, not '%2'").arg(what, a.value);

    std::vector<PluginInWorld> targets;
    // One assignment can reach several plug-ins, for example every instance made from one library.
    for (auto& p : pluginsInWorld(state, catalogue))
        if (p.library.compare(a.plugin, Qt::CaseInsensitive) == 0 || p.instance == a.plugin)
            targets.push_back(std::move(p));
    if (targets.empty()) return QStringLiteral("no plug-in '%1' in the world").arg(a.plugin);

    // Every target is checked before any changes.
    const bool byPosition = a.setting.startsWith(u'#');
    int position = 0;
    if (byPosition) {
        // "#3" selects position 3, which must lie from 1 to StateArray::kUpper.
        position = a.setting.mid(1).toInt(&ok);
        if (!ok || position < 1 || position > StateArray::kUpper)
            return QStringLiteral("%1: a position in the saved state is #1 to #%2")
                .arg(what)
                .arg(StateArray::kUpper);
        // The value must be whole with a magnitude of at most 32767, so the int16_t cast below is
        // exact. -32768 is refused.
        if (value != std::floor(value) || std::abs(value) > std::numeric_limits<int16_t>::max())
            return QStringLiteral("%1 is a whole number from -32767 to 32767, not %2")
                .arg(what, a.value);
        for (const auto& p : targets) {
            // Saves each target's state only to check that the chosen position holds a number;
            // nothing is written yet.
            StateArray saved;
            saved.resetForSave();
            p.save(saved);
            if (!saved[position].isNumber())
                return QStringLiteral("%1: value %2 of %3's saved state is no number")
                    .arg(what, a.setting, p.instance);
        }
    } else {
        for (const auto& p : targets) {
            if (!p.named)
                return QStringLiteral(
                           "%1: %2 has no named settings; give the position of a value "
                           "in its saved state, as %3.#1")
                    .arg(what, p.instance, a.plugin);
            const auto list = p.named->namedSettings();
            const QString name = settingName(list, a.setting);
            if (name.isEmpty())
                return QStringLiteral("%1: %2 has no setting '%3' (its settings: %4)")
                    .arg(what, p.instance, a.setting, listed(list));
            // Bounds and wholeness are checked only for the entry whose name settingName resolved.
            for (const auto& s : list) {
                if (s.name != name) continue;
                if (value < s.lower || value > s.upper)
                    return QStringLiteral("%1 is from %2 to %3, not %4")
                        .arg(what, number(s.lower), number(s.upper), a.value);
                if (s.whole && value != std::floor(value))
                    return QStringLiteral("%1 is a whole number, not %2").arg(what, a.value);
            }
        }
    }

    // Write phase. If a load throws, the loop ends with an error and targets already handled keep
    // the new value. The named path resolves the setting name again here.
    for (const auto& p : targets) {
        if (byPosition) {
            StateArray saved;
            saved.resetForSave();
            p.save(saved);
            // The value was checked as whole and within the int16_t range, so this cast loses
            // nothing.
            saved[position] = ::VARIANT(static_cast<int16_t>(value));
            try {
                p.load(saved);
            } catch (...) {
                return QStringLiteral("%1: %2 does not accept %3").arg(what, p.instance, a.value);
            }
        } else if (!p.named->setNamedSetting(settingName(p.named->namedSettings(), a.setting),
                                             value)) {
            return QStringLiteral("%1: %2 does not accept %3").arg(what, p.instance, a.value);
        }
    }
    // An empty text means every target took the value.
    return QString();
}

}  // namespace zo
