#include "Locomozione.h"

#include <cmath>

#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace talbrino_moto {

void Locomozione::Esegui(int16_t sw, _NomClass& creature, uint8_t risultato) const {
    if (risultato == 0) return;
    const double s = speed;
    const double d = std::floor(sw / 256.0) + 128;
    if (d < 64)
        creature.setXstep(zo::toInt16(creature.Xstep() - std::floor((s / 8) * (d / 10))));
    else if (d < 128)
        creature.setXstep(zo::toInt16(std::floor(((d - 64) / 10) * (s / 8)) + creature.Xstep()));
    else if (d < 192)
        creature.setYstep(zo::toInt16(creature.Ystep() - std::floor((s * ((d - 128) / 10)) / 8)));
    else
        creature.setYstep(zo::toInt16(std::floor((((d - 192) / 10) * s) / 8) + creature.Ystep()));

    // Compared at full width: a bound of -32768 cannot be negated in 16 bits
    // and fails the call instead of wrapping.
    const int m = maxStep;
    if (creature.Xstep() > m)
        creature.setXstep(zo::toInt16(m));
    else if (creature.Xstep() < -m)
        creature.setXstep(zo::toInt16(-m));
    if (creature.Ystep() > m)
        creature.setYstep(zo::toInt16(m));
    else if (creature.Ystep() < -m)
        creature.setYstep(zo::toInt16(-m));
}

void Locomozione::Gsave(StateArray& out) const {
    out[1] = speed;
    out[2] = maxStep;
    out[3] = nome;
}

void Locomozione::Gload(const StateArray& in) {
    speed = in[1].toInt16();
    maxStep = in[2].toInt16();
    nome = in[3].toText();
}

}  // namespace talbrino_moto
