#pragma once

#include <QWidget>

#include "app/creatureviews/BrainControl.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zo {

// "Struttura Vmn": the network of one creature, its counts, the list of
// creatures and the mutation button. While the window is open the network
// view counts as open, and the simulation loop refreshes it every cycle;
// closing it ends that at once.
class Brain : public QWidget {
    Q_OBJECT
  public:
    enum class Row { Cells, LastIndex, Energy, Inactive, Active, Senses, Synapses };
    static constexpr int kRows = 7;
    static inline const QString kGoneText = QString::fromUtf8(QT_TRANSLATE_NOOP(
        "Message", "La creatura non è più nel mondo: sceglierne una dall'elenco."));

    Brain(BrainControl& control, SimulationState& state, QWidget* parent = nullptr);
    ~Brain() override;

    // Clears the list, fills it with every creature's name and chooses the
    // named one (none when the name is not among them, or when the creature
    // shown has left the world).
    void fillList();

    QComboBox* list() const { return list_; }
    QPushButton* mutateButton() const { return mutate_; }
    // Shows the drawn picture as large as it fits, proportions kept.
    QWidget* surfaceView() const { return surface_; }
    QLabel* goneLine() const { return goneLine_; }
    QString value(Row row) const;
    QLabel* valueLabel(Row row) const { return values_[static_cast<int>(row)]; }
    QLabel* caption(Row row) const { return captions_[static_cast<int>(row)]; }

  signals:
    // The window was closed; it is deleted soon after.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showCounts();
    void showGone();
    void unload();

    BrainControl& control_;
    SimulationState& s_;
    bool open_ = true;
    QComboBox* list_;
    QPushButton* mutate_;
    QWidget* surface_;
    QLabel* goneLine_;
    QLabel* captions_[kRows];
    QLabel* values_[kRows];
};

}  // namespace zo
