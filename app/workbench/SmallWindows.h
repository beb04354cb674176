#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "app/core/ProductInfo.h"

class QAbstractButton;

namespace zo {

// The small windows' painted backdrop, one of a few by seed.
void setBackdrop(QWidget* window, int seed);

// Escape closes the window (with its frame, inside the main window) and
// Enter presses its default button, when it has one: for windows whose
// every choice applies at once, so closing loses nothing.
void closeWithKeys(QWidget* window, QAbstractButton* defaultButton = nullptr);

// "About ZO2 1.2" and "ZO2 Release 1.2    05-05-2001".
QWidget* createAboutWindow(QWidget* parent);
QWidget* createNewsWindow(QWidget* parent);

// The web site goes to the desktop's browser. The opener is replaceable so
// tests never start anything.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);
// Opens "help.html" of the program folder in the program's help viewer;
// shows the help message when it cannot. True when the guide is shown.
bool openHelp(const QString& programDir);
// The site; any failure is ignored.
void openSite();

}  // namespace zo
