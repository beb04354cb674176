#pragma once

#include "Incrocio.h"
#include "plugins/laws/common/DarwinDialog.h"

class QCheckBox;

namespace talbrino_incrocio {

// The law's dialog, a view over the library's settings: the Darwin sliders,
// "CrossPnt", and the random cross-point check box beside the mutation one.
class DarwinCross : public zo::darwin::DarwinDialog {
    Q_OBJECT

  public:
    DarwinCross(Settings& settings, const QString& helpFile, QWidget* parent = nullptr);

    ZoSlide* crossPnt() const { return slider(6); }
    QCheckBox* randomCrossPoint() const { return randomCrossPoint_; }

  protected:
    void applyEnabling() override;

  private:
    Settings& s_;
    QCheckBox* randomCrossPoint_;
};

}  // namespace talbrino_incrocio
