/*
 * Builds the compass dialog with a labelled object chooser and fills it with the objects on offer.
 * fill rebuilds the list and shows the previous choice as placeholder text, painted in the button
 * text colour so it does not look empty. It selects the entry only when the same name still sits
 * at the saved position; otherwise nothing is selected and the placeholder shows.
 */
#include "BussolaDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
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
    label_ =
        new QLabel(QCoreApplication::translate("Message", "Applica bussola all'oggetto :"), this);
    chooser_ = new QComboBox(this);
    chooser_->setMinimumWidth(180);
    chooser_->setIconSize(QSize(16, 16));
    chooser_->setPlaceholderText(QCoreApplication::translate("Message", "Nessuno"));
    row->addWidget(label_);
    row->addWidget(chooser_);
    body()->addLayout(row);
    // Only the user's choices raise the event.
    connect(chooser_, &QComboBox::activated, this,
            [this](int index) { emit selec(chooser_->itemText(index), index + 1); });
}

QString BussolaDialog::shownText() const {
    // Index -1, which fill sets when the choice is not in place, shows the placeholder: the chosen
    // name or "Nessuno".
    return chooser_->currentIndex() < 0 ? chooser_->placeholderText() : chooser_->currentText();
}

void BussolaDialog::fill(const std::vector<Entry>& objects, const QString& chosen,
                         int chosenPosition) {
    chooser_->clear();
    for (const Entry& e : objects) {
        QPixmap picture;
        // A null picture gives an empty icon instead of a scaled null image.
        if (!e.picture.isNull())
            picture = QPixmap::fromImage(e.picture.scaled(chooser_->iconSize(), Qt::KeepAspectRatio,
                                                          Qt::FastTransformation));
        chooser_->addItem(QIcon(picture), e.name);
    }
    chooser_->setPlaceholderText(
        chosen.isEmpty() ? QCoreApplication::translate("Message", "Nessuno") : chosen);
    // A placeholder is drawn faintly, as if nothing were chosen: a name that
    // was chosen must read as a choice.
    QPalette pal = chooser_->palette();
    pal.setColor(QPalette::PlaceholderText,
                 chosen.isEmpty() ? QApplication::palette().color(QPalette::PlaceholderText)
                                  : pal.color(QPalette::ButtonText));
    chooser_->setPalette(pal);
    const int index = chosenPosition - 1;
    // For example, "A" chosen at position 3 is selected only if entry index 2 still reads "A";
    // otherwise "A" shows only as the placeholder.
    const bool inPlace = !chosen.isEmpty() && index >= 0 && index < chooser_->count() &&
                         chooser_->itemText(index) == chosen;
    chooser_->setCurrentIndex(inPlace ? index : -1);
}

}  // namespace talbrino_bussola2d
