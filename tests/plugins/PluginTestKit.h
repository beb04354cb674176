#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <memory>

#include "GridKit.h"
#include "controls/slider/ZoSlide.h"
#include "creature/NomClass.h"

namespace kit {

// Drags a slider's knob with the left button to where it reads 'value', as
// the user would.
inline void drag(ZoSlide* slider, int value) {
    const int x = 6 + value * (ZoSlide::kGrooveWidth - 16) / slider->Max;
    QWidget* groove = slider->groove();
    const QPointF p(x, 8);
    QMouseEvent e(QEvent::MouseMove, p, groove->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(groove, &e);
}

// Lets windows closed with WA_DeleteOnClose go.
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline std::shared_ptr<NomClass> creature(const QString& name, int x, int y, int energy = 0) {
    auto c = std::make_shared<NomClass>();
    // Placed in the world: a creature coming in moves as far as a grid can tell.
    c->countMovesIn(worldMoves());
    c->setName(name);
    c->setXpos(static_cast<int16_t>(x));
    c->setYpos(static_cast<int16_t>(y));
    c->setEnergia(static_cast<int16_t>(energy));
    c->setArenaX_Ext(400);
    c->setArenaY_Ext(300);
    return c;
}

}  // namespace kit
