#pragma once

#include <QCoreApplication>
#include <QMouseEvent>

#include "ZoSlide.h"

// Drags a slider's knob with the left button to x on its groove, as the
// user would.
inline void dragSlider(ZoSlide* slider, int x) {
    QWidget* groove = slider->groove();
    const QPointF p(x, 8);
    QMouseEvent e(QEvent::MouseMove, p, groove->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(groove, &e);
}

// The groove position at which a slider of range 0..max reads value.
inline int knobFor(int value, int max) {
    return 6 + value * (ZoSlide::kGrooveWidth - 16) / max;
}
