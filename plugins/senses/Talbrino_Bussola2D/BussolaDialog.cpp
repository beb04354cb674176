#include "BussolaDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Bussola.h"

namespace talbrino_bussola2d {

BussolaDialog::BussolaDialog(const QString& helpFile, QWidget* parent)
    : PropertyDialog({.caption = kDialogCaption, .helpFile = helpFile, .topMost = true}, parent) {
    // No sliders: the buttons read "OK" and "Help".
    okButton()->setText(QStringLiteral("OK"));
    helpButton()->setText(QStringLiteral("Help"));
    helpButton()->setMinimumWidth(0);
    helpButton()->setMaximumWidth(QWIDGETSIZE_MAX);

    auto* row = new QHBoxLayout;
    label_ = new QLabel(QStringLiteral("Applica bussola all'oggetto :"), this);
    chooser_ = new QComboBox(this);
    chooser_->setMinimumWidth(180);
    chooser_->setPlaceholderText(QStringLiteral("Nessuno"));
    row->addWidget(label_);
    row->addWidget(chooser_);
    body()->addLayout(row);
    // Only the user's choices raise the event.
    connect(chooser_, &QComboBox::activated, this,
            [this](int index) { emit selec(chooser_->itemText(index), index + 1); });
}

QString BussolaDialog::shownText() const {
    return chooser_->currentIndex() < 0 ? chooser_->placeholderText() : chooser_->currentText();
}

void BussolaDialog::fill(const QStringList& names, const QString& chosen) {
    chooser_->clear();
    chooser_->addItems(names);
    chooser_->setPlaceholderText(chosen.isEmpty() ? QStringLiteral("Nessuno") : chosen);
    chooser_->setCurrentIndex(-1);
}

}  // namespace talbrino_bussola2d
