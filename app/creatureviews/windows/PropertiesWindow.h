#pragma once

#include <QWidget>

#include "app/core/SimulationState.h"
#include "app/core/WorldEdits.h"
#include "app/creatureviews/CreatureRef.h"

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

    static constexpr int kEnergyLimit = 31000;
    static inline const QString kEnergyRefused = QString::fromUtf8(QT_TRANSLATE_NOOP(
        "Message",
        "L'energia deve essere un numero intero compreso tra -31000 e 31000: resta %1."));
    static inline const QString kEnergyTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione"));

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
    // Energy and picture changes become edits of the world's history.
    void setEdits(WorldEdits* edits) { edits_ = edits; }
    // The creature's figures again, as they are now (after an undo).
    void reload();
    // Enter: the energy typed goes to the creature; a wrong one is refused
    // with a message. Returns whether the box held a right value.
    bool applyEnergy();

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

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void energyEdited(const QString& text);
    void showEnergy();
    void markEnergy(bool right);
    // The box holds something the user typed that is no energy.
    bool energyWrong() const;
    void showPicture();
    void setGone(bool gone);

    // Changes the creature shown, as one edit when there is a history.
    void edit(const char* name, const std::function<void(_NomClass&)>& change,
              quintptr mergeKey = 0);

    SimulationState& s_;
    WorldEdits* edits_ = nullptr;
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
