#pragma once

#include <cstdint>

#include "zo/Export.h"

// A network of up to 128 states (the ground cell and cells 0..126) stepped
// 64 cells at a time with byte shuffles, on processors that have them: every
// cell reads only the states of the previous step, so all of them can be
// worked out at once. Per cell, the bytes a step needs: its four inputs as
// state indexes and the four bytes of its widened truth table. The sense
// cells are gathered for their senses, and their answers put back, with the
// same registers' compress and expand.
struct alignas(64) WideNet {
    static constexpr int kStates = 128;
    uint8_t in[4][kStates];     // per cell, its inputs' state indexes (0: the ground cell)
    uint8_t table[4][kStates];  // per cell, the bytes of its widened truth table, lowest first
    // The sense cells again in the order the senses take them (op k): by
    // sense, each sense's in cell order.
    uint8_t senseCell[kStates];    // op k's cell
    uint8_t senseSlot[kStates];    // per sense cell, its op
    int16_t senseWord[kStates];    // op k's switch word
    uint8_t groupEnd[kStates];     // per sense, the op after its last
    uint64_t sense[kStates / 64];  // per cell, a bit set for a sense cell
    int chunks = 0;                // 64 cells each
    int held = 0;                  // states held by the network (index 0 the ground cell)
    int senseOps = 0;
    int groups = 0;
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

// A step whose sense cells go to their senses: the step as above, its states
// as bytes into states[0 .. 64 * w.chunks), then, in op order, the ops whose
// exclusive-or is not 0 or whose sense takes its inactive cells too (keep,
// per sense) gathered: their words into sw, their exclusive-ors into r, a
// bit per op gathered into called, and per sense the number gathered up to
// its last op into upTo. sw and r have room for 128 each.
void wideGather(const WideNet& w, const int16_t* st, const uint8_t* keep, uint8_t* states,
                int16_t* sw, uint8_t* r, uint64_t called[2], uint8_t* upTo);
// After the senses: each gathered op's cell takes its state from r, the
// other sense cells 0, and next[p] for p < 64 * w.chunks every cell's state.
// Returns whether a word in sw differs from its op's.
bool wideScatter(const WideNet& w, const uint8_t* states, const uint64_t called[2],
                 const uint8_t* r, const int16_t* sw, int16_t* next);
