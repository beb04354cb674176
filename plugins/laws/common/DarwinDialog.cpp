/*
 * Builds the shared Darwin dialog: six fixed sliders, then the law's own, then a bottom row
 * holding the random mutation box. It loads the current field values and then wires each control
 * to write its field straight away. The fields are references into the library's settings, so
 * every change lands there immediately. applyEnabling keeps the fixed-percentage and drawn-range
 * controls from being enabled together.
 */
#include "DarwinDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "zo/Dialogs.h"

namespace zo::darwin {

DarwinDialog::DarwinDialog(zo::frame::DialogLook look, DialogFields fields,
                           const QString& mutationCaption,
                           const std::vector<std::pair<QString, int16_t>>& ownSliders,
                           QWidget* parent)
    : PropertyDialog(std::move(look), parent), f_(fields) {
    // The order matters: the accessors read sliders by index 0..5, so these six must come first
    // and in this order.
    addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Tempo")), 10000);
    addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Trascorso")), 100);
    addSlider(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Mutaz %")), 100);
    addSlider(QStringLiteral("Rnd Min"), 30);
    addSlider(QStringLiteral("Rnd Max"), 30);
    // The laws' files keep every setting but this one.
    addSlider(QStringLiteral("Overange"), 60, zo::frame::kNotSavedNote);
    // A law's own sliders take indices 6 onward.
    for (const auto& [caption, max] : ownSliders) addSlider(caption, max);

    bottom_ = new QHBoxLayout;
    randomMutation_ = new QCheckBox(shownText(mutationCaption), this);
    bottom_->addWidget(randomMutation_);
    bottom_->addStretch();
    body()->addLayout(bottom_);

    // What the dialog shows when it loads.
    tempo()->setValue(f_.tempo);
    // Trascorso gets no value here; only showTrascorso writes it.
    mutaz()->setValue(f_.mutaz);
    rndMax()->setValue(f_.rndMax);
    rndMin()->setValue(f_.rndMin);
    overange()->setValue(f_.overange);
    randomMutation_->setChecked(f_.randomMutation == 1);
    // Only this class's version runs here, because a law's override is not reached from this
    // constructor.
    DarwinDialog::applyEnabling();

    // The handlers are connected only after loading, so a Change signal raised by the initial
    // setValue calls reaches no handler.
    onChange(tempo(), [this](int16_t v) { f_.tempo = v; });
    onChange(mutaz(), [this](int16_t v) { f_.mutaz = v; });
    // The range stays a range: moving one end past the other takes it along.
    onChange(rndMin(), [this](int16_t v) {
        f_.rndMin = v;
        // With rndMax 10, dragging rndMin to 15 sets rndMax to 15, and its slider follows.
        if (f_.rndMax < f_.rndMin) {
            f_.rndMax = f_.rndMin;
            rndMax()->setValue(f_.rndMax);
        }
    });
    onChange(rndMax(), [this](int16_t v) {
        f_.rndMax = v;
        if (f_.rndMax < f_.rndMin) {
            f_.rndMin = f_.rndMax;
            rndMin()->setValue(f_.rndMin);
        }
    });
    onChange(overange(), [this](int16_t v) { f_.overange = v; });
    // Only the user's clicks change the switch; loading it above did not.
    connect(randomMutation_, &QCheckBox::clicked, this, [this](bool on) {
        f_.randomMutation = on ? 1 : 0;
        applyEnabling();
    });
}

void DarwinDialog::showTrascorso(int16_t value) {
    trascorso()->setValue(value);
}

void DarwinDialog::applyEnabling() {
    // Any value other than 1 counts as a fixed mutation.
    const bool drawn = f_.randomMutation == 1;
    mutaz()->setEnabled(!drawn);
    rndMin()->setEnabled(drawn);
    rndMax()->setEnabled(drawn);
}

}  // namespace zo::darwin
