#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "EstensioniNascite.h"
#include "zo/Types.h"

namespace talbrino_migliori {

inline const QString kDllName = QStringLiteral("Talbrino_Migliori");
inline const QString kName = QStringLiteral("Talbrino DarwinBest 1.0");
inline const QString kDialogCaption = QStringLiteral("Talbrino Darwin Singlebest 1.0");

// The settings of the library: every instance and the one dialog share them.
struct Settings {
    int16_t tempo = 1000;  // the period; also the base of the energy every creature restarts with
    int16_t mutaz = 2;     // "Mutaz %": the children's mutation value
    int16_t spareA = 1;    // kept in files only
    int16_t randomMutation = 1;          // 1: draw the mutation value for each child
    int16_t rndMax = 12;                 // upper end of the random mutation percentage
    int16_t rndMin = 1;                  // lower end of the random mutation percentage
    int16_t spareB = 1;                  // kept in files only
    int16_t overange = 4;                // draws per score in the parent contest; not saved
    int16_t trascorso = 100;             // the "Trascorso" indicator, written at every call
    QString mean = QStringLiteral("0");  // the "Energia Media" field, written at each selection
};
Settings& librarySettings();

// Renewal by selection of the best: energy drains at every call and, once per
// period, every creature below the mean energy becomes a mutated clone of one
// parent chosen by the energy-weighted contest, placed next to that parent.
// A statement that fails is passed over and the step goes on with the next.
class Migliori {
  public:
    static constexpr int kEnergyLimit = 30000;
    static constexpr double kTopSpread = 500;  // energies above the limit scatter over this much
    static constexpr double kMutationChance = 0.05;
    static constexpr int kFirstCell = -1;
    static constexpr int kLastCell = 2000;

    // Sets the library's settings to their defaults, the indicator to 100.
    Migliori();

    int16_t arenaExtX = 0;
    int16_t arenaExtY = 0;
    // Told of every child with its parent; none tells nobody.
    _RegistroNascite* births = nullptr;

    void Esegui(NomletCollection& nomlet, SensiCollection& sensi);

    // Elements 1..7: the saved settings as 16-bit integers in their order.
    void GSave(StateArray& out) const;
    // Each element is converted and stored at once; one that is no 16-bit
    // number fails the call there.
    void GLoad(const StateArray& in);

    int16_t periodCounter() const { return period_; }
    const DnaArray& buffer() const { return buffer_; }

  private:
    void drain(_NomClass& c) const;
    void selection(NomletCollection& nomlet, SensiCollection& sensi);
    void replace(_NomClass& c, const NomletCollection& nomlet, int n, SensiCollection& sensi,
                 std::shared_ptr<_NomClass>& chosen);

    Settings& s_;
    int16_t period_ = 0;
    DnaArray buffer_{kFirstCell, kLastCell};
};

}  // namespace talbrino_migliori
