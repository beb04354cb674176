#pragma once

#include "Incrocio.h"
#include "PropertyDialog.h"

class QCheckBox;

namespace talbrino_incrocio {

// The law's dialog, a view over the library's settings: moving a slider or
// ticking a box writes the setting at once. "Trascorso" only shows how much
// of the period is left.
class DarwinCross : public zo::frame::PropertyDialog {
    Q_OBJECT

  public:
    DarwinCross(Settings& settings, const QString& helpFile, QWidget* parent = nullptr);

    // Shows the indicator the law writes.
    void showTrascorso(int16_t value);

    ZoSlide* tempo() const { return slider(0); }
    ZoSlide* trascorso() const { return slider(1); }
    ZoSlide* mutaz() const { return slider(2); }
    ZoSlide* rndMin() const { return slider(3); }
    ZoSlide* rndMax() const { return slider(4); }
    ZoSlide* overange() const { return slider(5); }
    ZoSlide* crossPnt() const { return slider(6); }
    QCheckBox* randomMutation() const { return randomMutation_; }
    QCheckBox* randomCrossPoint() const { return randomCrossPoint_; }

  private:
    void applyEnabling();

    Settings& s_;
    QCheckBox* randomMutation_;
    QCheckBox* randomCrossPoint_;
};

}  // namespace talbrino_incrocio
