#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "zo/Types.h"

class _NomClass;

namespace talbrino_moto {

inline const QString kDllName = QStringLiteral("Talbrino_Moto");
inline const QString kDefaultName = QStringLiteral("Talbrino Locomozione 1.0");
inline const QString kDialogCaption = QStringLiteral("Talbrino Locomozione Lineare 1.0");

// Linear locomotion: each active cell pushes the creature's step of this
// cycle in one of four directions and keeps it within the maximum step.
class Locomozione {
  public:
    QString nome = kDefaultName;
    int16_t speed = 11;    // scale of a push; "Velocità" 0..50
    int16_t maxStep = 40;  // bound on |Xstep| and |Ystep|; "Massima" 0..100

    // One push. The high byte of the cell's word picks the direction (by
    // quarter) and the size; an inactive cell (risultato 0) does nothing.
    // Fails, changing nothing more, when a step would not fit in 16 bits.
    void Esegui(int16_t sw, _NomClass& creature, uint8_t risultato) const {
        // Most calls find the cell inactive: they return without a call.
        if (risultato != 0) push(sw, creature);
    }

    // The pushes of one creature's cells in cell order, as Esegui for each
    // in turn: the steps are read once and written once.
    void EseguiCelle(const int16_t* sw, const uint8_t* risultato, int count,
                     _NomClass& creature) const;
    // Whether no push can fail from steps that start at 0 and change by
    // pushes alone: the bound fits in 16 bits with the largest push beyond it.
    bool cannotFail() const;

    // 1 speed, 2 maximum step, 3 display name.
    void Gsave(StateArray& out) const;
    void Gload(const StateArray& in);

  private:
    void push(int16_t sw, _NomClass& creature) const;
    // One push on the steps x and y; fails as push does, x and y as far as
    // they got.
    void pushSteps(int16_t sw, int16_t& x, int16_t& y) const;
    // The size of a push for each d (0..255) at one speed: the floors of the
    // real products, which exact integer division does not always match
    // (Int(0.7 * 90) is 62, not 63), worked out once per speed.
    const std::array<int32_t, 256>& pushes() const {
        if (pushesSpeed_ != speed) refill();
        return pushes_;
    }
    void refill() const;
    mutable std::array<int32_t, 256> pushes_{};
    // No 16-bit speed: worked out on first use, whatever the speed.
    mutable int32_t pushesSpeed_ = -1 - 32768;

    // For a run of cells: each d's push along each axis, signed, and whether
    // no push can fail, at one speed and bound, worked out when either changes.
    struct Run {
        std::array<int32_t, 256> dx{}, dy{};
        bool cannotFail = false;
        int32_t speed = -1 - 32768, bound = -1 - 32768;  // no setting: worked out on first use
    };
    const Run& run() const {
        if (run_.speed != speed || run_.bound != maxStep) fillRun();
        return run_;
    }
    void fillRun() const;
    mutable Run run_;
};

}  // namespace talbrino_moto
