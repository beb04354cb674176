#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace zo {

// The creature properties window's energy box: the number at the start of
// the text, kept within +-31000 so that it always fits the creature.
struct EnergyEdit {
    static constexpr int kLimit = 31000;

    // The text the box shows instead, when the value was out of bounds.
    std::optional<QString> replacement;
    // The energy for the creature: the value rounded, halves to even.
    int16_t energia = 0;

    static EnergyEdit of(const QString& text);
};

}  // namespace zo
