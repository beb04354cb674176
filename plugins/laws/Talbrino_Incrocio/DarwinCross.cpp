#include "DarwinCross.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace talbrino_incrocio {

namespace {
// Calls store(value) whenever the user drags the slider.
template <typename Store>
void onChange(QObject* context, ZoSlide* slider, Store store) {
    QObject::connect(slider, &ZoSlide::Change, context,
                     [slider, store] { store(slider->Value()); });
}
}  // namespace

DarwinCross::DarwinCross(Settings& settings, const QString& helpFile, QWidget* parent)
    : PropertyDialog(
          {.caption = kDialogCaption, .helpFile = helpFile, .topMost = true, .toolWindow = true},
          parent),
      s_(settings) {
    setObjectName(QStringLiteral("DarwinCross"));
    addSlider(QStringLiteral("Tempo"), 10000);
    addSlider(QStringLiteral("Trascorso"), 100);
    addSlider(QStringLiteral("Mutaz %"), 100);
    addSlider(QStringLiteral("Rnd Min"), 30);
    addSlider(QStringLiteral("Rnd Max"), 30);
    addSlider(QStringLiteral("Overange"), 60);
    addSlider(QStringLiteral("CrossPnt"), 100);

    auto* boxes = new QHBoxLayout;
    randomMutation_ = new QCheckBox(QStringLiteral("Abilita Mutazioni  RND"), this);
    randomCrossPoint_ = new QCheckBox(QStringLiteral("Abilita CrossPoint RND"), this);
    boxes->addWidget(randomMutation_);
    boxes->addStretch();
    boxes->addWidget(randomCrossPoint_);
    body()->addLayout(boxes);

    // What the dialog shows when it loads.
    tempo()->setValue(s_.tempo);
    mutaz()->setValue(s_.mutaz);
    rndMax()->setValue(s_.rndMax);
    rndMin()->setValue(s_.rndMin);
    overange()->setValue(s_.overange);
    crossPnt()->setValue(s_.crossPnt);
    randomMutation_->setChecked(s_.randomMutation == 1);
    randomCrossPoint_->setChecked(s_.randomCrossPoint == 1);
    applyEnabling();
    showTrascorso(s_.trascorso);

    onChange(this, tempo(), [this](int16_t v) { s_.tempo = v; });
    onChange(this, mutaz(), [this](int16_t v) { s_.mutaz = v; });
    onChange(this, rndMin(), [this](int16_t v) {
        s_.rndMin = v;
        if (s_.rndMax < s_.rndMin) {
            s_.rndMax = s_.rndMin;
            rndMax()->setValue(s_.rndMax);
        }
    });
    onChange(this, rndMax(), [this](int16_t v) {
        s_.rndMax = v;
        if (s_.rndMax < s_.rndMin) {
            s_.rndMin = s_.rndMax;
            rndMin()->setValue(s_.rndMin);
        }
    });
    onChange(this, overange(), [this](int16_t v) { s_.overange = v; });
    onChange(this, crossPnt(), [this](int16_t v) { s_.crossPnt = v; });
    // Only the user's clicks change the switches; loading them above did not.
    connect(randomMutation_, &QCheckBox::clicked, this, [this](bool on) {
        s_.randomMutation = on ? 1 : 0;
        applyEnabling();
    });
    connect(randomCrossPoint_, &QCheckBox::clicked, this, [this](bool on) {
        s_.randomCrossPoint = on ? 1 : 0;
        applyEnabling();
    });
}

void DarwinCross::showTrascorso(int16_t value) {
    trascorso()->setValue(value);
}

void DarwinCross::applyEnabling() {
    const bool randomMutation = s_.randomMutation == 1;
    mutaz()->setEnabled(!randomMutation);
    rndMin()->setEnabled(randomMutation);
    rndMax()->setEnabled(randomMutation);
    crossPnt()->setEnabled(s_.randomCrossPoint != 1);
}

}  // namespace talbrino_incrocio
