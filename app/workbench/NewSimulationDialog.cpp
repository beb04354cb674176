/*
 * Builds the "Nuova Simulazione" form with two fields, both starting at "60", and hands their raw
 * text to RunControl, which accepts or refuses it. The form is hidden, never closed: accept,
 * cancel, Escape and the close box all end in hide() followed by finished(). A refused entry shows
 * the form again. When the form sits inside a parent frame, that frame is what gets hidden and
 * shown.
 */
#include "NewSimulationDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zo {

NewSimulationDialog::NewSimulationDialog(RunControl& run, QWidget* parent)
    : QWidget(parent), run_(run) {
    setObjectName(QStringLiteral("Newform1"));
    setWindowTitle(tr("Nuova Simulazione"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Numero di creature nella simulazione :")), 0, 0);
    count_ = new QLineEdit(QStringLiteral("60"));
    count_->setObjectName(QStringLiteral("Text1"));
    grid->addWidget(count_, 0, 1);
    grid->addWidget(new QLabel(tr("Numero di celle di calcolo (VMn) :")), 1, 0);
    cells_ = new QLineEdit(QStringLiteral("60"));
    cells_->setObjectName(QStringLiteral("Text2"));
    grid->addWidget(cells_, 1, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OK"));
    ok->setToolTip(tr("Accetta"));
    // Default button; Return in either field also accepts, through returnPressed.
    ok->setDefault(true);
    auto* annulla = new QPushButton(tr("Annulla"));
    annulla->setObjectName(QStringLiteral("Annulla"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(annulla);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &NewSimulationDialog::accept);
    connect(annulla, &QPushButton::clicked, this, &NewSimulationDialog::cancel);
    connect(count_, &QLineEdit::returnPressed, this, &NewSimulationDialog::accept);
    connect(cells_, &QLineEdit::returnPressed, this, &NewSimulationDialog::accept);
}

void NewSimulationDialog::accept() {
    // The dialog goes away before the population is made; a refused entry
    // brings it back for a correction.
    QWidget* frame = parentWidget() ? parentWidget() : this;
    // Hiding first keeps the form off screen while the population is made. On refusal the form
    // comes back with the count field selected, ready for retyping.
    frame->hide();
    if (!run_.acceptNewSimulation(count_->text(), cells_->text())) {
        frame->show();
        takeFocus();
        return;
    }
    // Emitted only on acceptance; a refused entry emits nothing, and the form stays in use.
    emit finished(true);
}

void NewSimulationDialog::cancel() {
    (parentWidget() ? parentWidget() : this)->hide();
    // Hides first, tells RunControl, then reports false so that focus can go back.
    run_.cancelNewSimulation();
    emit finished(false);
}

void NewSimulationDialog::takeFocus() {
    count_->setFocus(Qt::OtherFocusReason);
    count_->selectAll();
}

void NewSimulationDialog::keyPressEvent(QKeyEvent* e) {
    // Escape is consumed here as "Annulla"; every other key goes on to QWidget.
    if (e->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(e);
}

void NewSimulationDialog::closeEvent(QCloseEvent* e) {
    e->ignore();  // the dialog is kept; closing it is "Annulla"
    // Only a visible form cancels, so a close request while it is hidden emits nothing.
    if (isVisible()) cancel();
}

}  // namespace zo
