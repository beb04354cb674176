#pragma once

#include <QStringList>

#include "PropertyDialog.h"

class QComboBox;
class QLabel;

namespace talbrino_bussola2d {

// The compass's dialog: an object chooser, "Nessuno" until something is
// chosen. Choosing an entry raises selec with its text and position.
class BussolaDialog : public zo::frame::PropertyDialog {
    Q_OBJECT

  public:
    explicit BussolaDialog(const QString& helpFile, QWidget* parent = nullptr);

    // Offers these names, in order, showing 'chosen' when it is set.
    void fill(const QStringList& names, const QString& chosen);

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
