#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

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

}  // namespace zo
