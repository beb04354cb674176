/*
 * Implements moving food. Each cycle it steps diagonally by speed, turns back on an axis after
 * passing the arena's edge margin or reaching 0, then adds its energy to every creature in a
 * square around its place. Feeding uses the published creature grid when there is one, otherwise a
 * scan of all creatures. The picture and traits are built once and shared.
 */
#include "CiboMobile.h"

#include <QPainter>
#include <cstdlib>

#include "plugins/objects/common/PizzaPainter.h"
#include "zo/NearGrid.h"
#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace talbrino_cibomobile {

namespace {
constexpr int kEdge = 20;
constexpr int kReach = 10;
constexpr int kEnergyBound = 32000;

void feedOne(_NomClass& t, int16_t energy) {
    const int sum = t.Energia() + energy;
    // Energy 31990 plus 20 is 32010, outside ±32000, so the creature keeps 31990. The sum is an
    // int, so it cannot wrap before the test.
    if (sum > -kEnergyBound && sum < kEnergyBound) t.setEnergia(static_cast<int16_t>(sum));
}
}  // namespace

void CiboMobile::Esegui(const NomletCollection& nomlet) {
    if (nomlet.isEmpty()) return;
    // The first creature gives the arena's extent.
    const _NomClass& c = *nomlet.Item(1);

    // The bounce only turns the food: it stays where it crossed the limit.
    mouseX = zo::wrap16(mouseX + speed * dx);
    // With ArenaX_Ext 400, a mouseX of 385 is past 380, so dx flips and the next cycle moves back.
    // A mouseX of exactly 0 also flips.
    if (mouseX > c.ArenaX_Ext() - kEdge || mouseX <= 0) dx = zo::wrap16(-dx);
    mouseY = zo::wrap16(mouseY + speed * dy);
    if (mouseY > c.ArenaY_Ext() - kEdge || mouseY <= 0) dy = zo::wrap16(-dy);

    // Feeding comes after moving, so it happens at the new place.
    feed(nomlet);
}

void CiboMobile::feed(const NomletCollection& nomlet) const {
    // Only the creatures in the reach square are fed: with the loop's grid
    // those alone are visited.
    if (const zo::CreatureGrid* g = zo::CreatureGrid::publishedFor(nomlet)) {
        // Unlike the predator's, this square is centred on the place itself. Its ±9 bounds are the
        // extremes that scanFeed's strict < kReach test admits.
        g->grid().forEachIn(mouseX - kReach + 1, mouseY - kReach + 1, mouseX + kReach - 1,
                            mouseY + kReach - 1, [&](int i) {
                                // Grid indices start at 0 and the collection at 1.
                                feedOne(*nomlet.Item(i + 1), energy);
                                return true;
                            });
        // Returning here keeps the scan from feeding the same creatures twice.
        return;
    }
    scanFeed(nomlet);
}

void CiboMobile::scanFeed(const NomletCollection& nomlet) const {
    for (const auto& t : nomlet) {
        // With the food at (50,50), a creature at x 59 is fed and one at x 60 is not.
        if (std::abs(t->Ypos() - mouseY) >= kReach || std::abs(t->Xpos() - mouseX) >= kReach)
            continue;
        feedOne(*t, energy);
    }
}

zo::Picture picture() {
    // Painted only on the first call and shared afterwards.
    static const zo::Picture made = [] {
        // A pizza on the move: golden, with two speed streaks.
        const zo::serving::PizzaColours colours{QColor(214, 150, 70), QColor(235, 120, 30),
                                                QColor(255, 236, 140), QColor(200, 40, 40)};
        QImage img = zo::serving::paintPizza(19, 19, colours);
        QPainter p(&img);
        p.setPen(QPen(QColor(40, 90, 200), 1.0));
        p.drawLine(QPointF(1, 5), QPointF(5, 5));
        p.drawLine(QPointF(1, 13), QPointF(5, 13));
        p.end();
        return zo::makePicture(std::move(img));
    }();
    return made;
}

const zo::mover::Traits& traits() {
    static const zo::mover::Traits t{kDllName,
                                     kId,
                                     QStringLiteral("Talbrino Pizza Mobile 1.0"),
                                     QStringLiteral(QT_TRANSLATE_NOOP("Message", "Energia")),
                                     200,
                                     &picture};
    return t;
}

}  // namespace talbrino_cibomobile
