#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "pluginframe/PropertyDialog.h"

class QComboBox;
class QLabel;

namespace talbrino_bussola2d {

// The compass's dialog: an object chooser, "Nessuno" until something is
// chosen, each object offered with its picture. Choosing an entry raises
// selec with its text and position.
class BussolaDialog : public zo::frame::PropertyDialog {
    Q_OBJECT

  public:
    struct Entry {
        QString name;
        QImage picture;  // may be null
    };

    explicit BussolaDialog(const QString& helpFile, QWidget* parent = nullptr);

    // Offers these objects, in order, showing the chosen one: selected with
    // its picture while it still holds its place (position from 1), else by
    // its name alone.
    void fill(const std::vector<Entry>& objects, const QString& chosen, int chosenPosition);

    // What the chooser shows: the chosen entry, or its text before a choice.
    QString shownText() const;
    QComboBox* chooser() const { return chooser_; }
    QLabel* label() const { return label_; }

  signals:
    void selec(const QString& text, int position);

  private:
    QLabel* label_;
    QComboBox* chooser_;
};

}  // namespace talbrino_bussola2d
