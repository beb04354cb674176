/*
 * Builds the Migliori law's dialog over the shared settings by adding a mean-energy caption and
 * value to the bottom row. showLaw copies in the indicator and mean string the law last wrote.
 */
#include "DarwinBest.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace talbrino_migliori {

DarwinBest::DarwinBest(Settings& settings, const QString& helpFile, QWidget* parent)
    : DarwinDialog(
          {.caption = kDialogCaption, .helpFile = helpFile, .topMost = true, .toolWindow = true},
          {settings.tempo, settings.mutaz, settings.randomMutation, settings.rndMin,
           settings.rndMax, settings.overange},
          QStringLiteral(QT_TRANSLATE_NOOP("Message", "Abilita Mutazioni RND")), {}, parent),
      s_(settings) {
    setObjectName(QStringLiteral("DarwinBest"));
    meanCaption_ = new QLabel(QCoreApplication::translate("Message", "Energia Media"), this);
    mean_ = new QLabel(this);
    mean_->setMinimumWidth(50);
    // Right alignment keeps the leading space that Migliori gives a non-negative mean in the
    // column where a minus sign would be.
    mean_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottomRow()->addWidget(meanCaption_);
    bottomRow()->addWidget(mean_);
    showLaw();
}

void DarwinBest::showLaw() {
    showTrascorso(s_.trascorso);
    // The mean is already text, written at each selection, so it is shown as is.
    mean_->setText(s_.mean);
}

}  // namespace talbrino_migliori
