#pragma once

#include <cstdint>
#include <memory>

#include "zo/Types.h"

class _NomClass;

// The steps the Darwin laws have in common.
namespace zo::darwin {

inline constexpr int kStartingBest = -31000;
inline constexpr double kWidening = 0.99;

// The energy-weighted contest over creatures 1..n: a creature's score is the
// floor of the mean of 'overange' draws of its energy, each sum rounded to an
// integer. A score above 'best' raises it and makes that creature 'chosen', so
// ties keep the earlier creature and 'chosen' is left alone when nobody beats
// 'best'. An 'overange' of 0 scores the first candidate 0 and becomes 1.
void contest(const NomletCollection& nomlet, int n, int16_t& overange, int& best,
             std::shared_ptr<_NomClass>& chosen);

// The drawn mutation value: a whole percentage from rndMin to rndMax (one
// draw) applied to the cell count. Fails when the result does not fit.
int16_t drawnMutationValue(int16_t rndMin, int16_t rndMax, int16_t ncelle);

// What is left of the period, in percent: |Int(100 - ((counter + 1) / period) * 100)|.
// Fails on a period of 0 and when the value does not fit in 16 bits.
int16_t trascorso(int counter, double period);

}  // namespace zo::darwin
