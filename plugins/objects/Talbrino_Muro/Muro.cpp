#include "Muro.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "zo/NomClassInterface.h"
#include "zo/Numeric.h"

namespace talbrino_muro {

namespace {
constexpr int kOffset = 6;
constexpr int kAlong = 15;
constexpr int kAcross = 16;

// A collision's charge stops at the bottom of the 16-bit range: the poorest
// creature stays the poorest instead of wrapping round to the richest.
void charge(_NomClass& c) {
    c.setEnergia(zo::saturate16(c.Energia() - Muro::kCharge));
}
}  // namespace

void Muro::Esegui(const NomletCollection& nomlet) const {
    for (const auto& c : nomlet) {
        if (std::abs(c->Xpos() + c->Xstep() - mouseX - kOffset) < kAlong &&
            std::abs(c->Ypos() - mouseY) <= kAcross) {
            c->setXstep(0);
            charge(*c);
        }
        // Read afresh: the horizontal block may have changed the creature.
        if (std::abs(c->Ypos() + c->Ystep() - mouseY - kOffset) < kAlong &&
            std::abs(c->Xpos() - mouseX) <= kAcross) {
            c->setYstep(0);
            charge(*c);
        }
    }
}

void Muro::Gsave(StateArray& out) const {
    out[1] = mouseX;
    out[2] = mouseY;
    out[3] = name;
}

void Muro::Gload(const StateArray& in) {
    mouseX = in[1].toInt16();
    mouseY = in[2].toInt16();
    name = in[3].toText();
}

zo::Picture picture() {
    static const zo::Picture made = [] {
        // Bricks in staggered rows with mortar between them.
        QImage img(23, 23, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(200, 195, 185));
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        const QColor bricks[] = {QColor(170, 60, 40), QColor(150, 50, 35), QColor(185, 75, 50)};
        int k = 0;
        for (int row = 0; row * 6 < 23; ++row) {
            const int shift = row % 2 == 0 ? 0 : -5;
            for (int x = shift; x < 23; x += 10) {
                p.setBrush(bricks[k++ % 3]);
                p.drawRect(x + 1, row * 6 + 1, 9, 4);
            }
        }
        p.setPen(QColor(90, 85, 80));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, 22, 22);
        p.end();
        return zo::makePicture(std::move(img));
    }();
    return made;
}

}  // namespace talbrino_muro
