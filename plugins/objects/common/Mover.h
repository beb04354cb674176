#pragma once

#include <QString>
#include <cstdint>

#include "zo/Picture.h"
#include "zo/Types.h"

namespace zo::mover {

// What a moving object keeps and saves: its place, the energy it gives or
// takes per creature in reach, and its speed.
struct Mover {
    Mover(QString displayName, int16_t defaultEnergy)
        : name(std::move(displayName)), energy(defaultEnergy) {}

    QString name;
    int16_t mouseX = 0;
    int16_t mouseY = 0;
    int16_t energy;
    int16_t speed = 2;

    // 1 MouseY, 2 MouseX, 3 speed, 4 energy, 5 display name.
    void Gsave(StateArray& out) const;
    void Gload(const StateArray& in);
};

// What tells the moving objects' libraries apart, besides their step.
struct Traits {
    QString dllName;
    int32_t id;
    QString dialogCaption;
    QString energyCaption;
    int16_t energyMax;
    zo::Picture (*picture)();
};

}  // namespace zo::mover
