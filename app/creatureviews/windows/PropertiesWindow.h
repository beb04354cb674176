#pragma once

#include <QWidget>

#include "SimulationState.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zo {

// "Proprietà Creatura.": one creature's name, picture and energy. The window
// knows the creature only by its position in the population, so after
// births and deaths the same position may show another one.
class PropertiesWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PropertiesWindow(SimulationState& state, QWidget* parent = nullptr);

    // Shows creature i (1-based); nothing is shown for a position without one.
    void showCreature(int position);
    int position() const { return position_; }

    QLabel* nameField() const { return name_; }
    QLineEdit* energyBox() const { return energy_; }
    QLabel* pictureBox() const { return picture_; }
    QPushButton* changePictureButton() const { return change_; }
    QPushButton* structureButton() const { return structure_; }
    QPushButton* okButton() const { return ok_; }

  signals:
    // "Struttura ->": the network view on this creature.
    void structureRequested(int position);

  private:
    _NomClass* creature() const;
    void energyEdited(const QString& text);
    void showPicture();

    SimulationState& s_;
    int16_t position_ = 0;
    QLabel* name_;
    QLineEdit* energy_;
    QLabel* picture_;
    QPushButton* change_;
    QPushButton* structure_;
    QPushButton* ok_;
};

}  // namespace zo
