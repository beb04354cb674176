#pragma once

#include <vector>

#include "zo/SettingsTable.h"

namespace zo::darwin {

// The named settings of a Darwin law's dialog over its library's settings:
// the shared sliders, then 'own' (the law's sliders), then the random
// mutation box (0 or 1). "Trascorso" only shows what the law writes, so it is
// no setting.
template <typename Settings>
std::vector<WholeSetting> darwinSettings(Settings& s, const QString& mutationCaption,
                                         std::vector<WholeSetting> own = {}) {
    auto field = [](const QString& name, int upper, int16_t& f) {
        return WholeSetting{name, 0, upper, [&f] { return int{f}; },
                            [&f](int v) { f = static_cast<int16_t>(v); }};
    };
    std::vector<WholeSetting> out = {
        field(QStringLiteral("Tempo"), 10000, s.tempo),
        field(QStringLiteral("Mutaz %"), 100, s.mutaz),
        // As in the dialog, the range stays a range: one end takes the other along.
        {QStringLiteral("Rnd Min"), 0, 30, [&s] { return int{s.rndMin}; },
         [&s](int v) {
             s.rndMin = static_cast<int16_t>(v);
             if (s.rndMax < s.rndMin) s.rndMax = s.rndMin;
         }},
        {QStringLiteral("Rnd Max"), 0, 30, [&s] { return int{s.rndMax}; },
         [&s](int v) {
             s.rndMax = static_cast<int16_t>(v);
             if (s.rndMax < s.rndMin) s.rndMin = s.rndMax;
         }},
        field(QStringLiteral("Overange"), 60, s.overange),
    };
    for (auto& o : own) out.push_back(std::move(o));
    out.push_back(field(mutationCaption, 1, s.randomMutation));
    return out;
}

}  // namespace zo::darwin
