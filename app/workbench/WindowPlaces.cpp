/*
 * Saves a window's normal geometry and maximized flag in QSettings under "<key>/rect" and
 * "<key>/maximized". restore reads them back and clamps the rectangle onto the current screens'
 * available areas with keptOnScreen.
 */
#include "WindowPlaces.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace zo::places {

QRect keptOnScreen(const QRect& window, const QList<QRect>& screens) {
    if (screens.isEmpty() || !window.isValid()) return window;
    QRect best = screens.first();
    // Starting at zero means a window overlapping no screen keeps the first screen.
    qint64 bestArea = 0;
    for (const QRect& s : screens) {
        const QRect common = s.intersected(window);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = s;
        }
    }
    // For a 1920×1080 screen at 0,0 and a 400×300 window at 1800,100: the left edge becomes max(0,
    // min(1800, 1919−400+1)) = 1520, and the top stays at 100.
    QRect r(window.topLeft(), window.size().boundedTo(best.size()));
    r.moveLeft(std::max(best.left(), std::min(r.left(), best.right() - r.width() + 1)));
    r.moveTop(std::max(best.top(), std::min(r.top(), best.bottom() - r.height() + 1)));
    return r;
}

void remember(const QWidget* window, const QString& key) {
    QSettings settings;
    // normalGeometry is the un-maximized rectangle, so a maximized window keeps its earlier place
    // for when it is restored.
    settings.setValue(key + QStringLiteral("/rect"), window->normalGeometry());
    settings.setValue(key + QStringLiteral("/maximized"), window->isMaximized());
}

std::optional<bool> restore(QWidget* window, const QString& key) {
    QSettings settings;
    const QRect stored = settings.value(key + QStringLiteral("/rect")).toRect();
    if (!stored.isValid()) return std::nullopt;
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
    window->setGeometry(keptOnScreen(stored, screens));
    return settings.value(key + QStringLiteral("/maximized")).toBool();
}

}  // namespace zo::places
