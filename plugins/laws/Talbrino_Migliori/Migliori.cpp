#include "Migliori.h"

#include <algorithm>
#include <cmath>

#include "plugins/laws/common/Darwin.h"
#include "zo/Failure.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"
#include "zo/Random.h"

namespace talbrino_migliori {

namespace {
// Runs one statement of the step; its failure is passed over.
template <typename Statement>
void statement(Statement&& s) {
    try {
        s();
    } catch (const zo::Failure&) {
    }
}
}  // namespace

Settings& librarySettings() {
    static Settings settings;
    return settings;
}

Migliori::Migliori() : s_(librarySettings()) {
    s_ = Settings{};
}

void Migliori::Esegui(NomletCollection& nomlet, SensiCollection& sensi) {
    const int n = nomlet.Count();
    // Added at full width: with a period near the 16-bit limit the counter
    // saturates and still reaches the period instead of wrapping.
    const int c = zo::saturate16(period_ + 2);
    period_ = static_cast<int16_t>(c);
    statement([&] { s_.trascorso = zo::darwin::trascorso(c, s_.tempo + 1.0); });

    for (int i = 1; i <= n; ++i) statement([&] { drain(*nomlet.Item(i)); });

    if (c < s_.tempo) return;
    period_ = 0;
    selection(nomlet, sensi);
}

void Migliori::drain(_NomClass& c) const {
    const int e = c.Energia() - 1;
    if (e > kEnergyLimit)
        c.setEnergia(zo::toInt16(kEnergyLimit + kTopSpread * zo::draw()));
    else
        c.setEnergia(static_cast<int16_t>(std::max(e, -kEnergyLimit)));
}

void Migliori::selection(NomletCollection& nomlet, SensiCollection& sensi) {
    const int n = nomlet.Count();
    int32_t sum = 0;
    for (const auto& creature : nomlet) sum += creature->Energia();
    // With nobody to count the mean cannot be formed and stays 0.
    const int32_t mean =
        n == 0 ? 0 : static_cast<int32_t>(std::floor(static_cast<double>(sum) / n));
    s_.mean = (mean >= 0 ? QStringLiteral(" ") : QString()) + QString::number(mean);

    zo::reseedFromClock();
    // The parent last chosen in this event stands in when a contest finds none.
    std::shared_ptr<_NomClass> chosen;
    for (int i = 1; i <= n; ++i) {
        const std::shared_ptr<_NomClass> c = nomlet.Item(i);
        if (c->Energia() < mean) replace(*c, nomlet, n, sensi, chosen);
        statement([&] { c->setEnergia(zo::toInt16(s_.tempo + s_.tempo * zo::draw() / 30)); });
    }
}

void Migliori::replace(_NomClass& c, const NomletCollection& nomlet, int n, SensiCollection& sensi,
                       std::shared_ptr<_NomClass>& chosen) {
    int best = zo::darwin::kStartingBest;
    statement([&] { zo::darwin::contest(nomlet, n, s_.overange, best, chosen); });
    // Without a parent every statement that needs one is passed over: the
    // child is built from what the buffer last held and stays where it is.
    zo::Picture picture;
    if (chosen) {
        statement([&] { chosen->TakeDna(buffer_); });
        picture = chosen->BmpImage();
    }
    bool cloned = false;
    statement([&] {
        c.CreaClone(buffer_);
        cloned = true;
    });
    if (chosen) c.setBmpImage(picture);

    if (s_.randomMutation == 1)
        statement(
            [&] { s_.mutaz = zo::darwin::drawnMutationValue(s_.rndMin, s_.rndMax, c.Ncelle()); });
    bool mutated = false;
    if (zo::draw() > kMutationChance) {
        c.setMutaValue(s_.mutaz);
        statement([&] {
            c.Mutazioni(sensi);
            mutated = s_.mutaz != 0;  // a mutation value of 0 changes nothing
        });
    }

    if (chosen) {
        statement(
            [&] { c.setXpos(zo::toInt16(chosen->Xpos() + std::floor(zo::draw() * 20) - 10)); });
        statement(
            [&] { c.setYpos(zo::toInt16(chosen->Ypos() + std::floor(zo::draw() * 20) - 10)); });
    }
    c.setXstep(0);
    c.setYstep(0);
    // A clone that failed left the creature as it was: no child.
    if (births && cloned) births->Nascita(c, chosen.get(), nullptr, mutated);
}

void Migliori::GSave(StateArray& out) const {
    const int16_t saved[] = {s_.tempo,  s_.mutaz,  s_.spareA, s_.randomMutation,
                             s_.rndMax, s_.rndMin, s_.spareB};
    for (int i = 0; i < 7; ++i) out[i + 1] = saved[i];
}

void Migliori::GLoad(const StateArray& in) {
    int16_t* fields[] = {&s_.tempo,  &s_.mutaz,  &s_.spareA, &s_.randomMutation,
                         &s_.rndMax, &s_.rndMin, &s_.spareB};
    for (int i = 0; i < 7; ++i) *fields[i] = in[i + 1].toInt16();
}

}  // namespace talbrino_migliori
