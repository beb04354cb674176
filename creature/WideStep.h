#pragma once

#include <cstdint>

#include "zo/Export.h"

// A network of up to 128 states (the ground cell and cells 0..126) stepped
// 64 cells at a time with byte shuffles, on processors that have them: every
// cell reads only the states of the previous step, so all of them can be
// worked out at once. Per cell, the bytes a step needs: its four inputs as
// state indexes and the four bytes of its widened truth table.
struct alignas(64) WideNet {
    static constexpr int kStates = 128;
    uint8_t in[4][kStates];        // per cell, its inputs' state indexes (0: the ground cell)
    uint8_t table[4][kStates];     // per cell, the bytes of its widened truth table, lowest first
    uint64_t sense[kStates / 64];  // per cell, a bit set for a sense cell
    int chunks = 0;                // 64 cells each
    int held = 0;                  // states held by the network (index 0 the ground cell)
};

// Whether this processor steps a WideNet; false also while steps are kept
// to the plain loop (setWideSteps(false)).
ZO_CREATURE_EXPORT bool wideStepsAvailable();
// Tests and benchmarks compare the two ways of stepping.
ZO_CREATURE_EXPORT void setWideSteps(bool on);
// next[p] for cells p < 64 * w.chunks: a logic cell's next state, a sense
// cell's exclusive-or of its inputs (bytes, as the plain step reads them),
// from the states st[0 .. w.held). Only when wideStepsAvailable().
void wideStep(const WideNet& w, const int16_t* st, int16_t* next);
