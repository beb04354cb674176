/*
 * Shows five read-only figures from a SimulationInfo in a grid of labels and fields. The
 * constructor builds the fields in a fixed row order, and setInfo later rewrites them in that same
 * order. figure(row) therefore reads row 0 as the creatures through row 4 as the objects.
 */
#include "InfoWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "SmallWindows.h"

namespace zo {

InfoWindow::InfoWindow(const SimulationInfo& info, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(tr("Informazioni simulazione"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    const QString labels[] = {tr("Numero di Creature"), tr("Numero di celle medie"),
                              tr("Numero di Sensi"), tr("Numero di Leggi"),
                              tr("Numero di Oggetti")};
    const QString values[] = {QString::number(info.creatures), info.meanCells,
                              QString::number(info.senses), QString::number(info.laws),
                              QString::number(info.objects)};
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(labels[i]), i, 0);
        auto* figure = new QLineEdit(values[i]);
        figure->setReadOnly(true);
        figure->setAlignment(Qt::AlignRight);
        grid->addWidget(figure, i, 1);
        // figures_ keeps the fields in row order; setInfo and figure both index it by that order.
        figures_ << figure;
    }
    // A plain window of its own, its dark labels readable over the main
    // window's dark backdrop.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    closeWithKeys(this);
}

void InfoWindow::setInfo(const SimulationInfo& info) {
    const QString values[] = {QString::number(info.creatures), info.meanCells,
                              QString::number(info.senses), QString::number(info.laws),
                              QString::number(info.objects)};
    for (int i = 0; i < figures_.size(); ++i)
        if (figures_[i]->text() != values[i]) figures_[i]->setText(values[i]);
}

QString InfoWindow::figure(int row) const {
    // A row outside 0–4 gives an empty string instead of failing.
    return row >= 0 && row < figures_.size() ? figures_[row]->text() : QString();
}

}  // namespace zo
