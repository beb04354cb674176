#pragma once

#include <QWidget>

#include "CreatureRef.h"
#include "SimulationState.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zo {

// "Proprietà Creatura.": one creature's name, picture and energy. The window
// follows its creature, not a position: once that creature has left the
// world it says so and edits nothing until it is told to show another.
class PropertiesWindow : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kGoneText =
        QString::fromUtf8(QT_TRANSLATE_NOOP("Message", "La creatura non è più nel mondo."));

    explicit PropertiesWindow(SimulationState& state, QWidget* parent = nullptr);

    // Shows creature i (1-based) of the population now; a position without
    // a creature changes nothing.
    void showCreature(int position);
    // The creature shown, null when none is or when it has left the world.
    std::shared_ptr<_NomClass> creature() const;
    // Checks that the creature is still in the world, and says so when not.
    // Returns whether it is.
    bool followCreature();
    bool creatureGone() const { return gone_; }

    QLabel* nameField() const { return name_; }
    QLineEdit* energyBox() const { return energy_; }
    QLabel* pictureBox() const { return picture_; }
    QPushButton* changePictureButton() const { return change_; }
    QPushButton* structureButton() const { return structure_; }
    QPushButton* okButton() const { return ok_; }
    QLabel* goneLine() const { return goneLine_; }

  signals:
    // "Struttura ->": the network view on the creature at this position.
    void structureRequested(int position);

  private:
    void energyEdited(const QString& text);
    void showPicture();
    void setGone(bool gone);

    SimulationState& s_;
    CreatureRef creature_;
    bool gone_ = false;
    QLabel* name_;
    QLineEdit* energy_;
    QLabel* picture_;
    QPushButton* change_;
    QPushButton* structure_;
    QPushButton* ok_;
    QLabel* goneLine_;
};

}  // namespace zo
