/*
 * Builds the Incrocio law's dialog over the shared settings by adding the CrossPnt slider (0..100)
 * and a random cross-point check box to the Darwin dialog. The slider stays disabled while the
 * cross point is drawn.
 */
#include "DarwinCross.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>

namespace talbrino_incrocio {

DarwinCross::DarwinCross(Settings& settings, const QString& helpFile, QWidget* parent)
    : DarwinDialog(
          {.caption = kDialogCaption, .helpFile = helpFile, .topMost = true, .toolWindow = true},
          {settings.tempo, settings.mutaz, settings.randomMutation, settings.rndMin,
           settings.rndMax, settings.overange},
          QStringLiteral(QT_TRANSLATE_NOOP("Message", "Abilita Mutazioni  RND")),
          {{QStringLiteral("CrossPnt"), 100}}, parent),
      s_(settings) {
    setObjectName(QStringLiteral("DarwinCross"));
    randomCrossPoint_ =
        new QCheckBox(QCoreApplication::translate("Message", "Abilita CrossPoint RND"), this);
    bottomRow()->addWidget(randomCrossPoint_);

    // The controls start from the stored settings before their change handlers are attached.
    crossPnt()->setValue(s_.crossPnt);
    randomCrossPoint_->setChecked(s_.randomCrossPoint == 1);
    applyEnabling();
    showTrascorso(s_.trascorso);

    onChange(crossPnt(), [this](int16_t v) { s_.crossPnt = v; });
    connect(randomCrossPoint_, &QCheckBox::clicked, this, [this](bool on) {
        // The check box stores 1 or 0, the values Incrocio tests with == 1.
        s_.randomCrossPoint = on ? 1 : 0;
        applyEnabling();
    });
}

void DarwinCross::applyEnabling() {
    DarwinDialog::applyEnabling();
    // A drawn cross point ignores crossPnt, so its slider is greyed out while randomCrossPoint is
    // 1.
    crossPnt()->setEnabled(s_.randomCrossPoint != 1);
}

}  // namespace talbrino_incrocio
