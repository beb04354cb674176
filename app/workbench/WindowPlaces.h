#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace zo::places {

// Where the windows were last: the main window and the guide come back there
// on the next start, on a screen still.
inline const QString kMain = QStringLiteral("windows/main");
inline const QString kGuide = QStringLiteral("windows/guide");

// The window moved onto the screen area it overlaps most (the first when it
// overlaps none), and made smaller if it is larger than that area.
QRect keptOnScreen(const QRect& window, const QList<QRect>& screens);

// Stores the window's place (its size and position when not maximized) and
// whether it is maximized.
void remember(const QWidget* window, const QString& key);
// Puts the window at its stored place, kept on the screens there are now;
// the stored "maximized", or nothing when no place is stored.
std::optional<bool> restore(QWidget* window, const QString& key);

}  // namespace zo::places
