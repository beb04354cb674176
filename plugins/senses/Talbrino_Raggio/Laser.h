#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "plugins/senses/common/BeamMemo.h"
#include "plugins/senses/common/RankSets.h"
#include "plugins/senses/common/SwitchWord.h"
#include "zo/NearGrid.h"
#include "zo/Types.h"

class _NomClass;

namespace talbrino_raggio {

inline const QString kDllName = QStringLiteral("Talbrino_Raggio");
inline const QString kDefaultName = QStringLiteral("Talbrino Laser 1.0");
inline const QString kDialogCaption = QStringLiteral("Talbrino Laser 1.0");

// The settings of the library: every instance and the one dialog share them.
struct Settings {
    int16_t absorbed = 14;  // gained by the shooter per creature hit; a fifth of it is the cost
    int16_t lost = 14;      // lost by each creature hit
};
Settings& librarySettings();

// The beam pictures by direction: down and up 1 x 20, right and left 20 x 1.
const std::array<zo::Picture, 4>& beamPictures();

// What a shot costs: a fifth of the energy absorbed, rounded down, as
// floor(absorbed / 5.0) gives it for every 16-bit value.
inline int shotCost(int16_t absorbed) {
    return absorbed >= 0 ? absorbed / 5 : -((4 - absorbed) / 5);
}

// The laser: an active cell fires a short beam in one of four directions;
// every other creature in it loses energy and the shooter gains energy for
// each one hit, after paying for the shot. Each shot queues a picture of its
// beam until the host draws them.
class Laser {
  public:
    // Rows the queue holds between two draws. Shots beyond them still take
    // effect; only their pictures are left out.
    static constexpr int kQueueRows = 2000;

    struct Shot {
        zo::Picture picture;
        int16_t x = 0;
        int16_t y = 0;
    };

    // Sets the library's settings to their defaults.
    Laser();

    QString nome = kDefaultName;

    // One shot by 'shooter' when the cell is active.
    void Esegui(int16_t sw, const NomletCollection& nomlet, _NomClass& shooter, uint8_t risultato);
    // The shots of one creature's cells in cell order, as Esegui for each in
    // turn; the shooter's name and place are the ones given.
    void EseguiCelle(const int16_t* sw, const uint8_t* risultato, int count,
                     const NomletCollection& nomlet, _NomClass& shooter, const QString& name, int x,
                     int y);

    // The pictures queued since the host last drew them.
    int16_t count() const { return static_cast<int16_t>(queued_); }
    Shot shot(int row) const;
    void clear() { queued_ = 0; }
    // Rows 1..count into the host's array, as many as it has rows for.
    void GetImage(ImageArray& image) const;

    // 1 display name, 2 lost, 3 absorbed (the last two for the whole library).
    void Gsave(StateArray& out) const;
    void Gload(const StateArray& in);

  private:
    // Who shoots, from where, among whom: the same for all of one creature's shots.
    struct Shooter {
        const NomletCollection& nomlet;
        _NomClass& s;
        const QString* name;  // read when first needed unless given
        int x, y;
        const zo::CreatureGrid* grid;  // the loop's, when it holds
        int energy;                    // the shooter's, as the shots left it
    };
    // Hands the shooter's energy back to it, whatever happens (a creature's
    // setters do not throw).
    struct KeepEnergy {
        Shooter& from;
        int16_t was;
        explicit KeepEnergy(Shooter& f) : from(f), was(static_cast<int16_t>(f.energy)) {}
        ~KeepEnergy();
        KeepEnergy(const KeepEnergy&) = delete;
        KeepEnergy& operator=(const KeepEnergy&) = delete;
    };
    // One shot.
    void fire(int16_t sw, Shooter& from);
    void queue(int beam, int x, int y);
    // The loop's grid of these creatures, when it holds.
    static const zo::CreatureGrid* loopGrid(const NomletCollection& nomlet);

    // A queued shot keeps the number of its beam's picture: the pictures are
    // the library's and outlive the queue.
    struct Queued {
        uint8_t beam;
        int16_t x;
        int16_t y;
    };

    Settings& s_;
    // Room for every row from the start: a shot only writes its row.
    std::vector<Queued> queue_;
    int queued_ = 0;
    // What the loop's grid (by serial) listed in each beam from one spot,
    // when the creatures are too many or too far apart for sets.
    zo::sense::BeamMemo<std::tuple<uint64_t, int, int>, std::vector<uint32_t>> inBeam_;
    // The loop's grid (by serial) as sets: every shooter of a cycle asks it.
    zo::sense::RankSets ranks_;
    uint64_t ranksSerial_ = 0;
};

}  // namespace talbrino_raggio
