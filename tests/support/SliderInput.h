#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "controls/slider/ZoSlide.h"

// Sends a mouse event to a slider's groove at x, halfway down.
inline void sendToGroove(ZoSlide* slider, QEvent::Type type, int x, Qt::MouseButton button,
                         Qt::MouseButtons held) {
    QWidget* groove = slider->groove();
    const QPointF p(x, 8);
    QMouseEvent e(type, p, groove->mapToGlobal(p), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(groove, &e);
}

// Drags a slider's knob with the left button to x on its groove, as the
// user would.
inline void dragSlider(ZoSlide* slider, int x) {
    sendToGroove(slider, QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton);
}

// Presses and releases the left button at x on the groove without moving.
inline void clickSlider(ZoSlide* slider, int x) {
    sendToGroove(slider, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
    sendToGroove(slider, QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton);
}

// Sends one key press (and its release) to a widget.
inline void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// Types text over a slider's value, a key at a time as the user would, and
// ends with key (Enter applies it, Escape takes it back).
inline void typeSliderValue(ZoSlide* slider, const QString& text, int key = Qt::Key_Return) {
    QLineEdit* field = slider->valueField();
    field->selectAll();
    for (const QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &e);
    }
    pressKey(field, key);
}

// The groove position at which a slider of range 0..max reads value.
inline int knobFor(int value, int max) {
    return 6 + value * (ZoSlide::kGrooveWidth - 16) / max;
}
