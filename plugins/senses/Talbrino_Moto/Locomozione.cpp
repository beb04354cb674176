#include "Locomozione.h"

#include <cmath>

#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace talbrino_moto {

const std::array<int32_t, 256>& Locomozione::pushes() const {
    if (pushesSpeed_ != speed) {
        const double s = speed;
        for (int k = 0; k < 256; ++k) {
            const double d = k;
            double v;
            if (d < 64)
                v = std::floor((s / 8) * (d / 10));
            else if (d < 128)
                v = std::floor(((d - 64) / 10) * (s / 8));
            else if (d < 192)
                v = std::floor((s * ((d - 128) / 10)) / 8);
            else
                v = std::floor((((d - 192) / 10) * s) / 8);
            pushes_[static_cast<size_t>(k)] = static_cast<int32_t>(v);
        }
        pushesSpeed_ = speed;
    }
    return pushes_;
}

void Locomozione::Esegui(int16_t sw, _NomClass& creature, uint8_t risultato) const {
    if (risultato == 0) return;
    // floor(sw / 256.0) for a 16-bit word is an arithmetic shift.
    const int d = (sw >> 8) + 128;
    const int push = pushes()[static_cast<size_t>(d)];
    // The steps are read once and written once. A conversion that fails
    // leaves what the steps had become before it, as writing each in turn did.
    const int16_t x0 = creature.Xstep(), y0 = creature.Ystep();
    int16_t x = x0, y = y0;
    auto write = [&] {
        if (x != x0) creature.setXstep(x);
        if (y != y0) creature.setYstep(y);
    };
    try {
        // The sums are exact at full width; the checked conversion fails as before.
        if (d < 64)
            x = zo::toInt16(x - push);
        else if (d < 128)
            x = zo::toInt16(push + x);
        else if (d < 192)
            y = zo::toInt16(y - push);
        else
            y = zo::toInt16(push + y);

        // Compared at full width: a bound of -32768 cannot be negated in 16
        // bits and fails the call instead of wrapping.
        const int m = maxStep;
        if (x > m)
            x = zo::toInt16(m);
        else if (x < -m)
            x = zo::toInt16(-m);
        if (y > m)
            y = zo::toInt16(m);
        else if (y < -m)
            y = zo::toInt16(-m);
    } catch (...) {
        write();
        throw;
    }
    write();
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
