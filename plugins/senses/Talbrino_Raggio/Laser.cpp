#include "Laser.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "plugins/senses/common/SameName.h"
#include "plugins/senses/common/SwitchWord.h"
#include "zo/NearGrid.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace talbrino_raggio {

namespace {
constexpr int kBeam = 20;
constexpr int kEnergyLimit = 30000;
constexpr int kCostFloor = -31000;
constexpr int kHitLength = 22;
constexpr int kHitWidth = 9;
// The rectangle each beam can hit, beside the shooter (down, up, right,
// left): tables, not a switch, as the beams follow no pattern.
constexpr int kHitX0[4] = {-kHitWidth, -kHitWidth, 1, -kHitLength};
constexpr int kHitX1[4] = {kHitWidth, kHitWidth, kHitLength, -1};
constexpr int kHitY0[4] = {1, -kHitLength, -kHitWidth, -kHitWidth};
constexpr int kHitY1[4] = {kHitLength, -1, kHitWidth, kHitWidth};

// Energies move at full width and stop at the ends of the 16-bit range
// instead of wrapping round to the other end.
int16_t bounded(int e) {
    return zo::saturate16(e);
}

// A beam, brightest at the shooter's end.
zo::Picture paintBeam(bool vertical, bool fromFar) {
    const int w = vertical ? 1 : kBeam, h = vertical ? kBeam : 1;
    QImage img(w, h, QImage::Format_ARGB32);
    for (int i = 0; i < kBeam; ++i) {
        const int fromShooter = fromFar ? kBeam - 1 - i : i;
        const QColor c(255, 40 + 8 * (kBeam - fromShooter), 40, 255 - 6 * fromShooter);
        img.setPixelColor(vertical ? 0 : i, vertical ? i : 0, c);
    }
    return zo::makePicture(std::move(img));
}
}  // namespace

Settings& librarySettings() {
    static Settings settings;
    return settings;
}

const std::array<zo::Picture, 4>& beamPictures() {
    // Down starts at the shooter and runs down; up ends at the shooter; the
    // same for right and left.
    static const std::array<zo::Picture, 4> made{paintBeam(true, false), paintBeam(true, true),
                                                 paintBeam(false, false), paintBeam(false, true)};
    return made;
}

Laser::Laser() : s_(librarySettings()) {
    s_ = Settings{};
    queue_.resize(kQueueRows);
}

Laser::KeepEnergy::~KeepEnergy() {
    if (from.energy != was) from.s.setEnergia(static_cast<int16_t>(from.energy));
}

void Laser::Esegui(int16_t sw, const NomletCollection& nomlet, _NomClass& s, uint8_t risultato) {
    if (risultato == 0) return;
    Shooter from{nomlet, s, nullptr, s.Xpos(), s.Ypos(), loopGrid(nomlet), s.Energia()};
    const KeepEnergy keep(from);
    fire(sw, from);
}

void Laser::EseguiCelle(const int16_t* sw, const uint8_t* risultato, int count,
                        const NomletCollection& nomlet, _NomClass& s, const QString& name, int x,
                        int y) {
    // Shots move nobody: the shooter's place and the loop's grid hold for
    // all of its cells. Nobody else changes its energy meanwhile: it is
    // kept here and handed back once.
    Shooter from{nomlet, s, &name, x, y, loopGrid(nomlet), s.Energia()};
    const KeepEnergy keep(from);
    for (int i = 0; i < count; ++i)
        if (risultato[i] != 0) fire(sw[i], from);
}

void Laser::fire(int16_t sw, Shooter& from) {
    using zo::sense::Beam;
    const Beam q = zo::sense::beamOf(sw);
    const NomletCollection& nomlet = from.nomlet;
    _NomClass& s = from.s;
    const QString* name = from.name;

    // The comparison at full width: a shooter near the bottom of the range
    // does not pay (and so does not wrap round to the top).
    int& se = from.energy;
    if (se - 20 > kCostFloor) se = bounded(se - shotCost(s_.absorbed));

    const int X = from.x, Y = from.y;
    // Where each beam's picture starts: up and left end at the shooter. A
    // table, not a switch: the beams follow no pattern.
    static constexpr int kFromX[4] = {0, 0, 0, -kBeam}, kFromY[4] = {0, -kBeam, 0, 0};
    const auto b = static_cast<size_t>(q);
    queue(static_cast<int>(b), X + kFromX[b], Y + kFromY[b]);

    // Only a hit changes the shooter's energy, and a shooter outside the
    // limits hits nobody: then no creature needs looking at.
    if (se < -kEnergyLimit || se > kEnergyLimit) return;

    // The shooter's name is read at the first creature that could be hit, if any.
    QString shooter;
    auto hit = [&](_NomClass& t) {
        // The shooter's own stored energy may be behind: it then returns below.
        const int te = t.Energia();
        if (te < -kEnergyLimit || te > kEnergyLimit) return;
        if (se < -kEnergyLimit || se > kEnergyLimit) return;
        const int x = t.Xpos(), y = t.Ypos();
        int along = 0, across = 0;
        switch (q) {
            case Beam::Down:
                along = y - Y, across = X - x;
                break;
            case Beam::Up:
                along = Y - y, across = X - x;
                break;
            case Beam::Right:
                along = x - X, across = Y - y;
                break;
            case Beam::Left:
                along = X - x, across = Y - y;
                break;
        }
        if (std::abs(across) > kHitWidth || along < 1 || along > kHitLength) return;
        // The name last: most creatures are out of the beam, and comparing
        // names costs more than the geometry. The shooter itself bears its name.
        if (&t == &s) return;
        if (!name) {
            shooter = s.name();
            name = &shooter;
        }
        if (zo::sense::sameName(t.name(), *name)) return;
        t.setEnergia(bounded(te - s_.lost));
        se = bounded(se + s_.absorbed);
    };

    // Only the creatures in the beam's rectangle can be hit: with the loop's
    // grid those alone are visited, in collection order as by the scan.
    if (const zo::CreatureGrid* g = from.grid) {
        const int x0 = X + kHitX0[b], x1 = X + kHitX1[b], y0 = Y + kHitY0[b], y1 = Y + kHitY1[b];
        if (g->serial() != ranksSerial_) {
            ranks_.build(g->grid());
            ranksSerial_ = g->serial();
        }
        const uint32_t* list;
        int count;
        uint32_t inRect[zo::sense::RankSets::kMostPoints];
        if (ranks_.usable()) {
            // As sets, the rectangle's creatures come straight out in order.
            count = ranks_.collect(x0, y0, x1, y1, inRect);
            list = inRect;
        } else {
            // A creature's cells fire one after another from where it
            // stands: the grid of one serial lists the same creatures for
            // the same beam.
            const auto& found = inBeam_.get({g->serial(), X, Y}, static_cast<int>(q),
                                            [&](std::vector<uint32_t>& l) {
                                                l.clear();
                                                g->grid().forEachIn(x0, y0, x1, y1, [&](int i) {
                                                    l.push_back(static_cast<uint32_t>(i));
                                                    return true;
                                                });
                                            });
            list = found.data();
            count = static_cast<int>(found.size());
        }
        // The grid's places are the creatures' own and its rectangle is the
        // beam's, so only energies, identity and names are left to test, the
        // names as the grid read them for this phase. The tests of `hit`
        // again, written out: through a lambda this loop costs an eighth more.
        for (int k = 0; k < count; ++k) {
            // A shooter outside the limits hits nobody, so its energy stays
            // outside them: nobody after this one is hit either.
            if (se < -kEnergyLimit || se > kEnergyLimit) break;
            const int i = static_cast<int>(list[k]);
            const auto& t = nomlet.Item(i + 1);
            if (!t) continue;
            const int te = t->Energia();
            if (te < -kEnergyLimit || te > kEnergyLimit) continue;
            if (t.get() == &s) continue;
            if (!name) {
                shooter = s.name();
                name = &shooter;
            }
            if (zo::sense::sameName(g->nameAt(i), *name)) continue;
            t->setEnergia(bounded(te - s_.lost));
            se = bounded(se + s_.absorbed);
        }
        return;
    }
    // An empty entry, which a faulty plug-in may leave, is nobody to hit.
    for (const auto& t : nomlet)
        if (t) hit(*t);
}

const zo::CreatureGrid* Laser::loopGrid(const NomletCollection& nomlet) {
    return zo::CreatureGrid::publishedFor(nomlet);
}

void Laser::queue(int beam, int x, int y) {
    if (queued_ >= kQueueRows) return;
    queue_[static_cast<size_t>(queued_++)] =
        Queued{static_cast<uint8_t>(beam), zo::wrap16(x), zo::wrap16(y)};
}

Laser::Shot Laser::shot(int row) const {
    if (row < 1 || row > queued_) throw std::out_of_range("no such shot");
    const Queued& q = queue_[static_cast<size_t>(row - 1)];
    return Shot{beamPictures()[q.beam], q.x, q.y};
}

void Laser::GetImage(ImageArray& image) const {
    const int rows = std::min(queued_, image.upperRow());
    for (int k = 1; k <= rows; ++k) {
        const Shot s = shot(k);
        image(k, 0) = VARIANT(s.picture);
        image(k, 1) = VARIANT(s.x);
        image(k, 2) = VARIANT(s.y);
    }
}

void Laser::Gsave(StateArray& out) const {
    out[1] = nome;
    out[2] = s_.lost;
    out[3] = s_.absorbed;
}

void Laser::Gload(const StateArray& in) {
    nome = in[1].toText();
    s_.lost = in[2].toInt16();
    s_.absorbed = in[3].toInt16();
}

}  // namespace talbrino_raggio
