#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "ProductInfo.h"

class QAbstractButton;
class QPlainTextEdit;

namespace zo {

// "Colore di sfondo.": sixteen colour squares and four textures. A choice
// applies at once through the signals; "Salva" stores it as the default.
class ColorWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ColorWindow(const QString& settingsPath, QWidget* parent = nullptr);

    std::optional<int32_t> pendingChoice() const { return pending_; }
    void chooseColour(int square);   // 0..15, row by row
    void chooseTexture(int number);  // 1..4
    // Writes the settings file (a failing write is not reported) and closes.
    void save();

  signals:
    void colourChosen(const QColor& colour);
    void textureChosen(int number);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString settingsPath_;
    std::optional<int32_t> pending_;
};

// "Editor testo.": every change goes straight back to the comment.
class CommentsWindow : public QWidget {
    Q_OBJECT
  public:
    CommentsWindow(std::function<QString()> read, std::function<void(const QString&)> write,
                   QWidget* parent = nullptr);
    // Takes the comment again (after a new or opened simulation).
    void reload();
    QPlainTextEdit* editor() const { return editor_; }

  private:
    std::function<QString()> read_;
    std::function<void(const QString&)> write_;
    QPlainTextEdit* editor_;
    bool loading_ = false;
};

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
