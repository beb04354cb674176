#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "pluginframe/PropertyDialog.h"

class QCheckBox;
class QHBoxLayout;

namespace zo::darwin {

// The library settings a Darwin dialog shows and writes.
struct DialogFields {
    int16_t& tempo;
    int16_t& mutaz;
    int16_t& randomMutation;
    int16_t& rndMin;
    int16_t& rndMax;
    int16_t& overange;
};

// The part of the Darwin laws' dialogs they share, a view over the library's
// settings: the sliders "Tempo", "Trascorso", "Mutaz %", "Rnd Min", "Rnd Max"
// and "Overange", then a law's own sliders, then a bottom row that starts with
// the random mutation check box. Moving a slider or ticking the box writes the
// setting at once; "Trascorso" only shows what the law writes.
class DarwinDialog : public zo::frame::PropertyDialog {
    Q_OBJECT

  public:
    DarwinDialog(zo::frame::DialogLook look, DialogFields fields, const QString& mutationCaption,
                 const std::vector<std::pair<QString, int16_t>>& ownSliders = {},
                 QWidget* parent = nullptr);

    void showTrascorso(int16_t value);

    ZoSlide* tempo() const { return slider(0); }
    ZoSlide* trascorso() const { return slider(1); }
    ZoSlide* mutaz() const { return slider(2); }
    ZoSlide* rndMin() const { return slider(3); }
    ZoSlide* rndMax() const { return slider(4); }
    ZoSlide* overange() const { return slider(5); }
    // The law's own sliders follow, from index 6.
    QCheckBox* randomMutation() const { return randomMutation_; }

  protected:
    QHBoxLayout* bottomRow() const { return bottom_; }
    // "Mutaz %" is for a fixed value, "Rnd Min" and "Rnd Max" for a drawn one.
    virtual void applyEnabling();

    // Calls store(value) whenever the user drags the slider.
    template <typename Store>
    void onChange(ZoSlide* s, Store store) {
        connect(s, &ZoSlide::Change, this, [s, store] { store(s->Value()); });
    }

  private:
    DialogFields f_;
    QCheckBox* randomMutation_;
    QHBoxLayout* bottom_;
};

}  // namespace zo::darwin
