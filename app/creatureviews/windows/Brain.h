#pragma once

#include <QWidget>

#include "BrainControl.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zo {

// "Struttura Vmn": the network of one creature, its counts, the list of
// creatures and the mutation button. While the window exists the network
// view counts as open, and the simulation loop refreshes it every cycle.
class Brain : public QWidget {
    Q_OBJECT
  public:
    enum class Row { Cells, Energy, Inactive, Active, Senses, Synapses };

    Brain(BrainControl& control, SimulationState& state, QWidget* parent = nullptr);
    ~Brain() override;

    // Clears the list, fills it with every creature's name and chooses the
    // named one (none when the name is not among them).
    void fillList();

    QComboBox* list() const { return list_; }
    QPushButton* mutateButton() const { return mutate_; }
    QWidget* surfaceView() const { return surface_; }
    QString value(Row row) const;

  private:
    void showCounts();

    BrainControl& control_;
    SimulationState& s_;
    QComboBox* list_;
    QPushButton* mutate_;
    QWidget* surface_;
    QLabel* values_[6];
};

}  // namespace zo
