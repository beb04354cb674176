/*
 * Implements the predator. Each cycle it may turn, moves by speed times its direction, drains
 * energy from the creatures in a square around it, and jumps to the far side after passing an edge
 * margin. Draining uses the published creature grid when there is one, otherwise a scan. The
 * picture and traits are each built once on first use and then shared.
 */
#include "Cacciatore.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "zo/NearGrid.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"
#include "zo/Random.h"

namespace talbrino_cacciatore {

namespace {
constexpr int kCentre = 7;  // the reach square is centred this far right of and below the place
constexpr int kReach = 15;
constexpr int kEnergyBound = -32000;
constexpr int kEdge = 5;

// For draws in [0,1): scale 2.99 with offset -3 gives -3..-1; scale 6 with offset -3 gives -3..2;
// scale 4.999 with offset -2 gives -2..2.
int16_t drawInt(double scale, int offset) {
    return static_cast<int16_t>(std::floor(zo::draw() * scale) + offset);
}

void drainOne(_NomClass& c, int16_t energy) {
    // Compared at full width; a negative drain stops at the top of the range.
    const int e = c.Energia() - energy;
    // A result must stay above -32000. For example, energy -31990 drained by 20 gives -32010, so
    // the creature is left as it was.
    if (e > kEnergyBound) c.setEnergia(zo::saturate16(e));
}
}  // namespace

Cacciatore::Cacciatore() : Mover(kDefaultName, 100), dx(drawInt(2.99, -3)), dy(drawInt(2.99, -3)) {}

void Cacciatore::Esegui(const NomletCollection& nomlet) {
    if (nomlet.isEmpty()) return;

    // wrap16 lets the counter run through the negative values set at each turn.
    turnCounter = zo::wrap16(turnCounter + 1);
    if (turnCounter == kTurnAt) {
        zo::reseedFromClock();
        turnCounter = drawInt(6, -3);  // the next turn comes after 6 to 11 cycles
        // There is about a 30% chance of halting. Otherwise each axis gets a new step of -2..2,
        // which can itself be 0.
        if (static_cast<float>(zo::draw()) <= 0.3f) {
            dx = dy = 0;
        } else {
            dx = drawInt(4.999, -2);
            dy = drawInt(4.999, -2);
        }
    }

    mouseX = zo::wrap16(mouseX + speed * dx);
    mouseY = zo::wrap16(mouseY + speed * dy);

    drain(nomlet);

    // The last creature supplies the arena's extent.
    const _NomClass& last = *nomlet.Item(nomlet.Count());
    const int a = last.ArenaX_Ext(), b = last.ArenaY_Ext();
    // These are else-if chains: in a cycle where X jumps, a Y overrun waits for the next cycle.
    // With a 500-wide arena, mouseX 497 is past 495 and becomes 5.
    if (mouseX > a - kEdge)
        mouseX = kEdge;
    else if (mouseY > b - kEdge)
        mouseY = kEdge;
    // A negative mouseX reappears at a - 5, for example 495 when a is 500.
    if (mouseX < 0)
        mouseX = zo::wrap16(a - kEdge);
    else if (mouseY < 0)
        mouseY = zo::wrap16(b - kEdge);
}

void Cacciatore::drain(const NomletCollection& nomlet) const {
    // Only the creatures in the reach square are drained: with the loop's
    // grid those alone are visited.
    if (const zo::CreatureGrid* g = zo::CreatureGrid::publishedFor(nomlet)) {
        // The square is centred 7 right of and below the place. Its bounds, x-14 and x+14, are the
        // extreme offsets that scanDrain's strict < kReach test admits.
        const int x = mouseX + kCentre, y = mouseY + kCentre;
        g->grid().forEachIn(x - kReach + 1, y - kReach + 1, x + kReach - 1, y + kReach - 1,
                            [&](int i) {
                                // Grid indices start at 0 and the collection at 1, hence the +1.
                                drainOne(*nomlet.Item(i + 1), energy);
                                return true;
                            });
        // Returning here keeps the scan from draining the same creatures a second time.
        return;
    }
    scanDrain(nomlet);
}

void Cacciatore::scanDrain(const NomletCollection& nomlet) const {
    for (const auto& c : nomlet) {
        // With the predator at (100,100) the centre is (107,107): a creature at x 121 is 14 away
        // and in reach, while one at x 122 is 15 away and out.
        if (std::abs(c->Ypos() - mouseY - kCentre) >= kReach ||
            std::abs(c->Xpos() - mouseX - kCentre) >= kReach)
            continue;
        drainOne(*c, energy);
    }
}

zo::Picture picture() {
    // Painted only on the first call; later calls return the same picture.
    static const zo::Picture made = [] {
        // A hunter's head seen from above: a dark body, ears and two red eyes.
        QImage img(17, 17, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 60, 55));
        p.drawPolygon(QPolygonF({{2, 1}, {6, 5}, {1, 7}}));
        p.drawPolygon(QPolygonF({{15, 1}, {11, 5}, {16, 7}}));
        p.drawEllipse(QRectF(1.5, 3.5, 14, 13));
        p.setBrush(QColor(230, 30, 30));
        p.drawEllipse(QPointF(5.5, 8.5), 1.6, 1.6);
        p.drawEllipse(QPointF(11.5, 8.5), 1.6, 1.6);
        p.setPen(QPen(QColor(240, 240, 240), 1.0));
        p.drawLine(QPointF(6, 13), QPointF(7, 15));
        p.drawLine(QPointF(11, 13), QPointF(10, 15));
        p.end();
        return zo::makePicture(std::move(img));
    }();
    return made;
}

const zo::mover::Traits& traits() {
    static const zo::mover::Traits t{
        kDllName, kId,     QStringLiteral("Talbrino Predatore 1.0"), QStringLiteral("AntiEnerg"),
        500,      &picture};
    return t;
}

}  // namespace talbrino_cacciatore
