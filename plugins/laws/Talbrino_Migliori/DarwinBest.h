#pragma once

#include "Migliori.h"
#include "plugins/laws/common/DarwinDialog.h"

class QLabel;

namespace talbrino_migliori {

// The law's dialog, a view over the library's settings: the Darwin sliders,
// the mutation check box and, beside it, the mean energy of the last
// selection.
class DarwinBest : public zo::darwin::DarwinDialog {
    Q_OBJECT

  public:
    DarwinBest(Settings& settings, const QString& helpFile, QWidget* parent = nullptr);

    // Shows what the law last wrote: the indicator and the mean energy.
    void showLaw();

    QLabel* meanCaption() const { return meanCaption_; }
    QLabel* mean() const { return mean_; }

  private:
    Settings& s_;
    QLabel* meanCaption_;
    QLabel* mean_;
};

}  // namespace talbrino_migliori
