#include "Locomozione.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plugins/senses/common/SwitchWord.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace talbrino_moto {

void Locomozione::refill() const {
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

namespace {
// A whole number as a 16-bit value; one that does not fit fails as the
// checked conversion does.
inline int16_t fit16(int v) {
    if (v >= -32768 && v <= 32767) return static_cast<int16_t>(v);
    return zo::toInt16(v);
}
// The axis and sign of a push, by the quarter of the word's high byte.
constexpr int kSignX[4] = {-1, 1, 0, 0};
constexpr int kSignY[4] = {0, 0, -1, 1};
}  // namespace

void Locomozione::pushSteps(int16_t sw, int16_t& x, int16_t& y) const {
    const int d = zo::sense::highByte(sw);
    const int push = pushes()[static_cast<size_t>(d)];
    // The quarter of d picks the axis and the sign. Worked out without a
    // branch: the quarters of successive cells follow no pattern, so a guess
    // at them would miss most of the time. The sums are exact at full width;
    // the checked conversion fails as before.
    const int q = d >> 6;
    x = fit16(x + kSignX[q] * push);
    y = fit16(y + kSignY[q] * push);

    // Compared at full width: a bound of -32768 cannot be negated in 16 bits
    // and fails the call instead of wrapping.
    const int m = maxStep;
    if (m >= 0) {
        // The usual bound: a clamp, without a branch on which side a step
        // went past.
        x = static_cast<int16_t>(std::clamp<int>(x, -m, m));
        y = static_cast<int16_t>(std::clamp<int>(y, -m, m));
        return;
    }
    if (x > m)
        x = fit16(m);
    else if (x < -m)
        x = fit16(-m);
    if (y > m)
        y = fit16(m);
    else if (y < -m)
        y = fit16(-m);
}

void Locomozione::push(int16_t sw, _NomClass& creature) const {
    // The steps are read once and written once. A conversion that fails
    // leaves what the steps had become before it, as writing each in turn did.
    const int16_t x0 = creature.Xstep(), y0 = creature.Ystep();
    int16_t x = x0, y = y0;
    auto write = [&] {
        if (x != x0) creature.setXstep(x);
        if (y != y0) creature.setYstep(y);
    };
    try {
        pushSteps(sw, x, y);
    } catch (...) {
        write();
        throw;
    }
    write();
}

void Locomozione::EseguiCelle(const int16_t* sw, const uint8_t* risultato, int count,
                              _NomClass& creature) const {
    const int16_t x0 = creature.Xstep(), y0 = creature.Ystep();
    const int m = maxStep;
    // Steps within the usual bound and pushes small enough that no sum
    // leaves 16 bits: every push is a sum and a clamp, without a check.
    const Run& r = run();
    if (m >= 0 && r.cannotFail && std::abs(x0) <= m && std::abs(y0) <= m) {
        int x = x0, y = y0;
        for (int i = 0; i < count; ++i) {
            const auto d = static_cast<size_t>(zo::sense::highByte(sw[i]));
            // An inactive cell pushes by nothing; no branch on which is which.
            const int on = -static_cast<int>(risultato[i] != 0);
            x = std::clamp(x + (r.dx[d] & on), -m, m);
            y = std::clamp(y + (r.dy[d] & on), -m, m);
        }
        if (x != x0) creature.setXstep(static_cast<int16_t>(x));
        if (y != y0) creature.setYstep(static_cast<int16_t>(y));
        return;
    }
    int16_t x = x0, y = y0;
    auto write = [&] {
        if (x != x0) creature.setXstep(x);
        if (y != y0) creature.setYstep(y);
    };
    try {
        for (int i = 0; i < count; ++i)
            if (risultato[i] != 0) pushSteps(sw[i], x, y);
    } catch (...) {
        write();
        throw;
    }
    write();
}

bool Locomozione::cannotFail() const {
    return run().cannotFail;
}

void Locomozione::fillRun() const {
    const std::array<int32_t, 256>& p = pushes();
    int largest = 0;
    for (size_t d = 0; d < p.size(); ++d) {
        run_.dx[d] = kSignX[d >> 6] * p[d];
        run_.dy[d] = kSignY[d >> 6] * p[d];
        largest = std::max(largest, std::abs(p[d]));
    }
    const int m = maxStep;
    run_.cannotFail = m != -32768 && std::abs(m) + largest <= 32767;
    run_.speed = speed;
    run_.bound = maxStep;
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
