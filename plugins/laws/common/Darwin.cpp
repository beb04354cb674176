/*
 * Implements the Darwin laws' shared steps: an energy-weighted draw contest, a drawn mutation
 * size, and the percentage of a period still left.
 */
#include "Darwin.h"

#include <cmath>

#include "zo/Failure.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"
#include "zo/Random.h"

namespace zo::darwin {

void contest(const NomletCollection& nomlet, int n, int16_t& overange, int& best,
             std::shared_ptr<_NomClass>& chosen) {
    for (int j = 1; j <= n; ++j) {
        const std::shared_ptr<_NomClass>& d = nomlet.Item(j);
        int32_t sum = 0;
        // rounds is read before the fix below, so an overange of 0 runs no draws and then divides
        // by 1.
        const int rounds = overange;
        for (int k = 0; k < rounds; ++k) sum = zo::toInt32(sum + d->Energia() * zo::draw());
        if (overange == 0) overange = 1;
        const int score = static_cast<int>(std::floor(static_cast<double>(sum) / overange));
        if (score > best) {
            best = score;
            chosen = d;
        }
    }
}

int16_t drawnMutationValue(int16_t rndMin, int16_t rndMax, int16_t ncelle) {
    const double rm = rndMin, rM = rndMax;
    // With rndMin 2 and rndMax 5 and draws in [0,1), the floor of draw * 3.99 is 0..3, so percent
    // is 2..5. With ncelle 200 and percent 3, the result is 6.
    const double percent = rm + std::floor(zo::draw() * (rM - rm + kWidening));
    return zo::floorToInt16(percent * ncelle / 100);
}

int16_t trascorso(int counter, double period) {
    if (period == 0) throw zo::Failure("the period is 0");
    // For counter 49 and period 200, q is 0.25 and the result is 75.
    const double q = (counter + 1.0) / period;
    return zo::toInt16(std::fabs(std::floor(100.0 - q * 100.0)));
}

}  // namespace zo::darwin
