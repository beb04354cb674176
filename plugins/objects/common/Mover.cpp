/*
 * Copies a moving object's place, speed, energy and display name to and from state slots 1 to 5,
 * using the same slot for each value in both directions.
 */
#include "Mover.h"

namespace zo::mover {

void Mover::Gsave(StateArray& out) const {
    out[1] = mouseY;
    out[2] = mouseX;
    out[3] = speed;
    out[4] = energy;
    out[5] = name;
}

void Mover::Gload(const StateArray& in) {
    mouseY = in[1].toInt16();
    mouseX = in[2].toInt16();
    speed = in[3].toInt16();
    energy = in[4].toInt16();
    name = in[5].toText();
}

}  // namespace zo::mover
