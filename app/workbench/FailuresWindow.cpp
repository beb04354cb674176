/*
 * A dialog that lists the passed-over failure counts in a four-column, read-only table: place,
 * plug-in, count and last message. refresh rebuilds every row from a fresh passedOverCounts()
 * snapshot and runs once at construction. "Azzera" clears the counts, redraws the table and emits
 * forgotten. noteText supplies the matching status-bar text, and the dialog deletes itself when
 * closed.
 */
#include "FailuresWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "zo/CarryOn.h"

namespace zo {

namespace {
// The program's own names of the places, as a user reads them.
QString placeText(const std::string& where) {
    // The three known place keys get translated labels; any other key is shown exactly as given.
    if (where == "cycle") return FailuresWindow::tr("ciclo della simulazione");
    if (where == "drawing") return FailuresWindow::tr("disegno dell'arena");
    if (where == "plug-in host") return FailuresWindow::tr("gestione dei plug-in");
    return QString::fromStdString(where);
}
}  // namespace

FailuresWindow::FailuresWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ErroriPlugin"));
    setWindowTitle(tr("Errori nei plug-in"));
    // Closing destroys the dialog, so a pointer to it is not valid after it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 300);

    auto* intro = new QLabel(
        tr("Il programma ha saltato questi passi falliti e la simulazione è andata avanti."), this);
    intro->setWordWrap(true);
    table_ = new QTableWidget(0, 4, this);
    table_->setHorizontalHeaderLabels(
        {tr("Dove"), tr("Plug-in"), tr("Volte"), tr("Ultimo messaggio")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* clear = buttons->addButton(tr("Azzera"), QDialogButtonBox::ResetRole);
    clear->setObjectName(QStringLiteral("azzera"));
    QPushButton* close = buttons->addButton(tr("Chiudi"), QDialogButtonBox::RejectRole);
    // As the default button, "Chiudi" answers the Enter key.
    close->setDefault(true);
    // The counts are cleared first, so refresh then shows an empty table, and only after that do
    // listeners hear forgotten.
    connect(clear, &QPushButton::clicked, this, [this] {
        forgetPassedOver();
        refresh();
        emit forgotten();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    refresh();
}

void FailuresWindow::refresh() {
    const auto counts = passedOverCounts();
    // Setting the row count drops leftover rows when the list has shrunk. Every remaining cell
    // then gets a new item, which the table takes ownership of.
    table_->setRowCount(static_cast<int>(counts.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const PassedOverCount& c = counts[static_cast<size_t>(row)];
        const QString texts[] = {
            placeText(c.where),
            c.plugin.empty() ? tr("(programma)") : QString::fromStdString(c.plugin),
            QString::number(c.count),
            c.what.empty() ? tr("(nessun messaggio)") : QString::fromStdString(c.what)};
        for (int col = 0; col < 4; ++col) {
            auto* item = new QTableWidgetItem(texts[col]);
            // The count column is right-aligned so that numbers line up.
            if (col == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, col, item);
        }
    }
    table_->resizeColumnsToContents();
}

QString FailuresWindow::noteText(uint64_t count) {
    // A count of 0 gives empty text, 1 gives the singular phrase, and 5 gives "5 errori nei
    // plug-in — dettagli".
    if (count == 0) return {};
    if (count == 1) return tr("1 errore nei plug-in — dettagli");
    return tr("%1 errori nei plug-in — dettagli").arg(count);
}

}  // namespace zo
