#include "Ritmo.h"

#include <cmath>

#include "plugins/senses/common/SameName.h"
#include "zo/NomClassInterface.h"
#include "zo/Random.h"

namespace talbrino_ritmo {

Ritmo::Ritmo() : counter_(static_cast<int16_t>(std::floor(zo::draw() * kPeriod))) {}

void Ritmo::Esegui(int16_t sw, const NomletCollection& nomlet, const _NomClass& creature,
                   uint8_t& risultato) {
    const QString caller = creature.name();
    if (!zo::sense::sameName(caller, lastCaller_)) {
        zo::sense::keepName(lastCaller_, caller);
        ++changes_;
    }
    tick(sw, nomlet, risultato);
}

void Ritmo::EseguiCelle(const int16_t* sw, uint8_t* risultato, int count,
                        const NomletCollection& nomlet, const QString& caller) {
    // The caller is the same for every cell: only the first can change it.
    if (count > 0 && !zo::sense::sameName(caller, lastCaller_)) {
        zo::sense::keepName(lastCaller_, caller);
        ++changes_;
    }
    for (int i = 0; i < count; ++i) tick(sw[i], nomlet, risultato[i]);
}

void Ritmo::tick(int16_t sw, const NomletCollection& nomlet, uint8_t& risultato) {
    risultato = static_cast<uint8_t>((counter_ >> bit_) & 1);
    bit_ = static_cast<uint8_t>(sw & 7);
    // Reached or passed: after creatures leave the world the count of
    // changes may already be past their number, and the clock goes on.
    if (changes_ >= nomlet.Count()) {
        counter_ = static_cast<int16_t>((counter_ + 1) % kPeriod);
        changes_ = 0;
    }
}

void Ritmo::Gsave(StateArray& out) const {
    out[1] = nome;
}

void Ritmo::Gload(const StateArray& in) {
    nome = in[1].toText();
}

}  // namespace talbrino_ritmo
