#pragma once

#include <QWidget>

#include "app/core/RunControl.h"

class QLineEdit;
class QKeyEvent;

namespace zo {

// "Nuova Simulazione": collects the two numbers; the run control decides.
class NewSimulationDialog : public QWidget {
    Q_OBJECT
  public:
    explicit NewSimulationDialog(RunControl& run, QWidget* parent = nullptr);
    QLineEdit* countBox() const { return count_; }
    QLineEdit* cellsBox() const { return cells_; }
    void accept();
    void cancel();
    // Keyboard focus on the first field, its text selected.
    void takeFocus();

  signals:
    // The dialog went away (accepted or cancelled): focus goes back.
    void finished(bool accepted);

  protected:
    // Escape, the close box and Ctrl+F4 all mean "Annulla".
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    RunControl& run_;
    QLineEdit* count_;
    QLineEdit* cells_;
};

}  // namespace zo
