#pragma once

#include <QString>
#include <cstdint>

#include "plugins/senses/common/SameName.h"
#include "zo/Types.h"

class _NomClass;

namespace talbrino_ritmo {

inline const QString kDllName = QStringLiteral("Talbrino_Ritmo");
inline const QString kDefaultName = QStringLiteral("Talbrino Timer Generator 1.0");

// A clock for the creatures: a counter 0..254 that advances about once per
// cycle, and cells that read one of its low eight bits.
class Ritmo {
  public:
    static constexpr int kPeriod = 255;

    // Starts the counter at a random value.
    Ritmo();

    QString nome = kDefaultName;

    // Sets risultato to the bit the previous call chose, chooses the bit for
    // the next call, and advances the counter once every creature has called
    // (counted as changes of caller).
    void Esegui(int16_t sw, const NomletCollection& nomlet, const _NomClass& creature,
                uint8_t& risultato);
    // One caller's cells in cell order, as Esegui for each in turn.
    void EseguiCelle(const int16_t* sw, uint8_t* risultato, int count,
                     const NomletCollection& nomlet, const QString& caller);

    int16_t counter() const { return counter_; }
    void setCounter(int16_t v) { counter_ = v; }
    uint8_t bitNumber() const { return bit_; }
    int16_t callerChanges() const { return changes_; }

    // 1 display name.
    void Gsave(StateArray& out) const;
    void Gload(const StateArray& in);

  private:
    // The call after the caller was counted.
    void tick(int16_t sw, const NomletCollection& nomlet, uint8_t& risultato);

    int16_t counter_;
    uint8_t bit_ = 0;
    zo::sense::KeptName lastCaller_;
    int16_t changes_ = 0;
};

}  // namespace talbrino_ritmo
