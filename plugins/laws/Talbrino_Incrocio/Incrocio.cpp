/*
 * Runs the crossover law. Each call adds 2 to a period counter, and every second call drains one
 * energy point from each creature. When the counter reaches tempo, each creature below the floored
 * mean energy is rebuilt from two parents picked by contests, and every creature restarts with
 * tempo energy. All instances share the library Settings, while the two DNA buffers hold the
 * parents during a replacement.
 */
#include "Incrocio.h"

#include <algorithm>
#include <cmath>

#include "plugins/laws/common/Darwin.h"
#include "zo/Failure.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"
#include "zo/Random.h"

namespace talbrino_incrocio {

Settings& librarySettings() {
    // Created on the first call and then shared by every instance and by the dialog.
    static Settings settings;
    return settings;
}

Incrocio::Incrocio() : s_(librarySettings()) {}

void Incrocio::Esegui(NomletCollection& nomlet, SensiCollection& sensi) {
    // The counter is added at full width: with a period near the 16-bit
    // limit it saturates and still reaches the period instead of wrapping.
    const int c = period_ + 2;
    period_ = zo::saturate16(c);
    s_.trascorso = zo::darwin::trascorso(c, s_.tempo);

    // half_ runs 1, 0, 1, 0, so the drain happens on every second call and keeps energies within
    // ±30000.
    if (++half_ == 2) {
        half_ = 0;
        for (const auto& creature : nomlet) {
            const int e = std::clamp(creature->Energia() - 1, -kEnergyLimit, kEnergyLimit);
            creature->setEnergia(static_cast<int16_t>(e));
        }
    }

    // With tempo 1000 the counter goes 2, 4, … and reaches 1000 on the 500th call.
    if (c < s_.tempo) return;
    period_ = 0;
    selection(nomlet, sensi);
}

void Incrocio::selection(NomletCollection& nomlet, SensiCollection& sensi) {
    const int n = nomlet.Count();
    if (n == 0) return;
    long long sum = 0;
    for (const auto& creature : nomlet) sum += creature->Energia();
    // For example, energies 2 and 5 give floor(3.5) = 3, so only the creature with 2 is replaced.
    const double mean = std::floor(static_cast<double>(sum) / n);

    zo::reseedFromClock();
    // The parent last chosen in this event stands in when a contest finds none.
    std::shared_ptr<_NomClass> chosen;
    for (int i = 1; i <= n; ++i) {
        const std::shared_ptr<_NomClass> c = nomlet.Item(i);
        if (c->Energia() < mean) replace(*c, nomlet, n, sensi, chosen);
        c->setEnergia(s_.tempo);
    }
}

void Incrocio::contest(const NomletCollection& nomlet, int n, int& best,
                       std::shared_ptr<_NomClass>& chosen) {
    zo::darwin::contest(nomlet, n, s_.overange, best, chosen);
}

void Incrocio::replace(_NomClass& c, const NomletCollection& nomlet, int n, SensiCollection& sensi,
                       std::shared_ptr<_NomClass>& chosen) {
    int best = kStartingBest;
    contest(nomlet, n, best, chosen);
    // Without any parent nothing can be crossed, so the event stops with a failure.
    if (!chosen) throw zo::Failure("no creature scored above the starting score");
    chosen->TakeDna(first_);
    const zo::Picture picture = chosen->BmpImage();
    const std::shared_ptr<_NomClass> firstParent = chosen;

    // The second contest goes on from the first parent's score.
    contest(nomlet, n, best, chosen);
    chosen->TakeDna(second_);
    const std::shared_ptr<_NomClass> secondParent = chosen;

    // When drawn, p is floor(Ncelle × draw). Otherwise crossPnt is used: for example, 50 copies
    // cells 0..50 from the second parent and keeps the rest from the first.
    const int p = s_.randomCrossPoint == 1
                      ? static_cast<int>(std::floor(chosen->Ncelle() * zo::draw()))
                      : s_.crossPnt;
    // Cells 0..p come from the second parent; the buffers end at cell 2000.
    for (int m = 0; m <= std::min(p, kLastCell); ++m)
        for (int l = 0; l < DnaArray::kFields; ++l) first_(l, m) = second_(l, m);

    c.CreaClone(first_);
    // The child gets the first parent's picture, taken before the second contest could change
    // chosen.
    c.setBmpImage(picture);

    if (s_.randomMutation == 1)
        s_.mutaz = zo::darwin::drawnMutationValue(s_.rndMin, s_.rndMax, c.Ncelle());
    bool mutated = false;
    // Mutation happens only when the draw exceeds kMutationChance.
    if (zo::draw() > kMutationChance) {
        c.setMutaValue(s_.mutaz);
        c.Mutazioni(sensi);
        mutated = s_.mutaz != 0;  // a mutation value of 0 changes nothing
    }

    // The child is placed at a random point within the arena extents, standing still.
    c.setXpos(zo::floorToInt16(c.ArenaX_Ext() * zo::draw()));
    c.setYpos(zo::floorToInt16(c.ArenaY_Ext() * zo::draw()));
    c.setXstep(0);
    c.setYstep(0);
    if (births) births->Nascita(c, firstParent.get(), secondParent.get(), mutated);
}

void Incrocio::GSave(StateArray& out) const {
    const int16_t saved[] = {s_.tempo,   s_.mutaz,  s_.spareA, s_.randomMutation,
                             s_.rndMax,  s_.rndMin, s_.spareB, s_.randomCrossPoint,
                             s_.crossPnt};
    // Element 0 is left untouched; the nine settings fill elements 1..9.
    for (int i = 0; i < 9; ++i) out[i + 1] = saved[i];
}

void Incrocio::GLoad(const StateArray& in) {
    int16_t* fields[] = {&s_.tempo,   &s_.mutaz,  &s_.spareA, &s_.randomMutation,
                         &s_.rndMax,  &s_.rndMin, &s_.spareB, &s_.randomCrossPoint,
                         &s_.crossPnt};
    for (int i = 0; i < 9; ++i) *fields[i] = in[i + 1].toInt16();
}

}  // namespace talbrino_incrocio
