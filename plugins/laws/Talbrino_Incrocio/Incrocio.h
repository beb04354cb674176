#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "EstensioniNascite.h"
#include "zo/Types.h"

namespace talbrino_incrocio {

inline const QString kDllName = QStringLiteral("Talbrino_Incrocio");
inline const QString kName = QStringLiteral("Talbrino Cross-Over 1.0");
inline const QString kDialogCaption = QStringLiteral("Talbrino Darwin Cross-Over 1.0");

// The settings of the library: every instance and the one dialog share them.
struct Settings {
    int16_t tempo = 1000;          // the period; also the energy every creature restarts with
    int16_t mutaz = 2;             // "Mutaz %": the children's mutation value
    int16_t spareA = 1;            // kept in files only
    int16_t randomMutation = 1;    // 1: draw the mutation value for each child
    int16_t rndMax = 4;            // upper end of the random mutation percentage
    int16_t rndMin = 1;            // lower end of the random mutation percentage
    int16_t spareB = 1;            // kept in files only
    int16_t randomCrossPoint = 1;  // 1: draw the cross point
    int16_t crossPnt = 50;         // the cross point when it is not drawn
    int16_t overange = 5;          // draws per score in the parent contest; not saved
    int16_t trascorso = 0;         // the "Trascorso" indicator, written at every call
};
Settings& librarySettings();

// Renewal by crossover: a slow drain of energy and, once per period, every
// creature below the mean energy replaced by a mutated child of two parents
// chosen by an energy-weighted contest.
class Incrocio {
  public:
    static constexpr int kEnergyLimit = 30000;
    static constexpr int kStartingBest = -31000;
    static constexpr double kMutationChance = 0.03;
    static constexpr double kWidening = 0.99;
    static constexpr int kFirstCell = -1;
    static constexpr int kLastCell = 2000;

    Incrocio();

    int16_t arenaExtX = 0;
    int16_t arenaExtY = 0;
    // Told of every child with its two parents; none tells nobody.
    _RegistroNascite* births = nullptr;

    void Esegui(NomletCollection& nomlet, SensiCollection& sensi);

    // Elements 1..9: the saved settings as 16-bit integers in their order.
    void GSave(StateArray& out) const;
    // Each element is converted and stored at once; one that is no 16-bit
    // number fails the call there.
    void GLoad(const StateArray& in);

    int16_t periodCounter() const { return period_; }
    int16_t halfRateCounter() const { return half_; }
    const DnaArray& childBuffer() const { return first_; }
    const DnaArray& secondParentBuffer() const { return second_; }

  private:
    void selection(NomletCollection& nomlet, SensiCollection& sensi);
    void contest(const NomletCollection& nomlet, int n, int& best,
                 std::shared_ptr<_NomClass>& chosen);
    void replace(_NomClass& c, const NomletCollection& nomlet, int n, SensiCollection& sensi,
                 std::shared_ptr<_NomClass>& chosen);

    Settings& s_;
    int16_t period_ = 0;
    int16_t half_ = 0;
    DnaArray first_{kFirstCell, kLastCell};
    DnaArray second_{kFirstCell, kLastCell};
};

}  // namespace talbrino_incrocio
