/*
 * Runs one cycle of a food or poison serving. Each creature within 9 cells of the serving on both
 * axes gets a bite that adds or subtracts energy. When the bite counter reaches zero, the serving
 * refills and jumps to a random spot in the arena. A published creature grid narrows the search;
 * without one, every creature is scanned. Food keeps its counter in 8 bits and picks one of three
 * pictures from the share left, while poison keeps a 16-bit counter.
 */
#include "Serving.h"

#include <cmath>
#include <cstdlib>

#include "zo/NearGrid.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"
#include "zo/Random.h"

namespace zo::serving {

namespace {
constexpr int kReach = 10;
constexpr int kEnergyBound = 32000;
}  // namespace

Serving::Serving(Kind kind, QString displayName)
    : name(std::move(displayName)),
      kind_(kind),
      bitesPerServing_(kind == Kind::Food ? 120 : 30),
      bitesLeft_(bitesPerServing_) {}

void Serving::setBitesLeft(int16_t v) {
    // Food's counter is cut to its low 8 bits, so 300 becomes 44; poison keeps the full value.
    bitesLeft_ = food() ? static_cast<uint8_t>(v) : v;
}

void Serving::setMorsi(uint8_t v) {
    bitesPerServing_ = v;
    bitesLeft_ = v;
}

void Serving::Esegui(NomletCollection& nomlet) {
    // Only the creatures in the reach square can bite: with the loop's grid
    // those alone are visited, in collection order as by the scan.
    if (const zo::CreatureGrid* g = zo::CreatureGrid::publishedFor(nomlet)) {
        g->grid().forEachIn(mouseX - kReach + 1, mouseY - kReach + 1, mouseX + kReach - 1,
                            mouseY + kReach - 1, [&](int i) {
                                // Grid indices start at 0 and the collection at 1, hence the +1.
                                const auto& c = nomlet.Item(i + 1);
                                if (!c) return true;
                                bite(*c);
                                if (bitesLeft_ != 0) return true;
                                jump(nomlet);
                                return false;  // the rest wait for the next serving
                            });
        return;
    }
    scan(nomlet);
}

void Serving::scan(NomletCollection& nomlet) {
    for (const auto& c : nomlet) {
        if (!c) continue;
        if (std::abs(c->Xpos() - mouseX) >= kReach || std::abs(c->Ypos() - mouseY) >= kReach)
            continue;
        bite(*c);
        if (bitesLeft_ == 0) {
            jump(nomlet);
            return;  // the rest wait for the next serving
        }
    }
}

void Serving::bite(_NomClass& c) {
    // Sums at full width; a bite that would pass the bound leaves the energy alone.
    if (food()) {
        const int sum = c.Energia() + energy;
        if (sum < kEnergyBound) c.setEnergia(static_cast<int16_t>(sum));
        bitesLeft_ = static_cast<uint8_t>(bitesLeft_ - 1);
        const double b = bitesPerServing_, h = bitesLeft_;
        // The picture follows the share left. With 120 bites, 79 left (below 80) gives 1 and 39
        // left (below 40) gives 2. A count at or above the serving size leaves the picture as it
        // was.
        if (h < b / 3)
            picture_ = 2;
        else if (h < 2 * b / 3)
            picture_ = 1;
        else if (h < b)
            picture_ = 0;
    } else {
        const int difference = c.Energia() - energy;
        if (difference > -kEnergyBound) c.setEnergia(static_cast<int16_t>(difference));
        bitesLeft_ = zo::wrap16(bitesLeft_ - 1);
    }
}

void Serving::jump(const NomletCollection& nomlet) {
    setBitesLeft(bitesPerServing_);
    if (food()) picture_ = 0;
    zo::reseedFromClock();
    // The arena size is read from the first creature, so the collection must hold one at position
    // 1.
    const _NomClass& first = *nomlet.Item(1);
    const double a = first.ArenaX_Ext(), b = first.ArenaY_Ext();
    // The new place is 15 plus a random share of the arena size less 30; for example, width 300
    // and a draw of 0.5 give 15 + floor(270 × 0.5) = 150.
    mouseX = zo::toInt16(15 + std::floor((a - 30) * zo::draw()));
    mouseY = zo::toInt16(15 + std::floor((b - 30) * zo::draw()));
}

void Serving::Gsave(StateArray& out) const {
    out[1] = mouseY;
    out[2] = mouseX;
    if (food())
        out[3] = static_cast<uint8_t>(bitesLeft_);
    else
        out[3] = bitesLeft_;
    out[4] = bitesPerServing_;
    out[5] = name;
}

void Serving::Gload(const StateArray& in) {
    mouseY = in[1].toInt16();
    mouseX = in[2].toInt16();
    if (food())
        bitesLeft_ = static_cast<uint8_t>(in[3].toInt32());
    else
        bitesLeft_ = in[3].toInt16();
    bitesPerServing_ = in[4].toInt16();
    name = in[5].toText();
}

}  // namespace zo::serving
