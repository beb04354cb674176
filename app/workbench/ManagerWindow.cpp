/*
 * Shows the plug-ins of one kind that are inserted in the world, as a list in a fixed-size tool
 * window, with a right-click pop-up to insert, remove and open them. The pop-up's "Inserisci"
 * submenu and the list are both rebuilt from the PluginHost's collections. Each insert or remove
 * goes through edit(), which records it in the world's history when setEdits gave one. The list is
 * then read again and worldChanged is emitted. Properties open from the pop-up, from a double
 * click or from Enter, always on the current line and only when it is selected.
 */
#include "ManagerWindow.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

#include "app/core/Twips.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {
// Lets the sizes in Look be written in twips and turned into pixels where the window is laid out.
constexpr int twips(int t) {
    return twipsToPixels(t);
}

// Per-kind look: object name, translatable caption, list text colour, and the window's width, its
// height and the list's top offset, all three in twips.
struct Look {
    const char* name;
    const char* caption;
    QColor text;
    int width, height, top;
};

// Sense and Law have their own looks; Object, and any other value that reaches the end of the
// switch, gets the "Oggetti" look.
Look lookOf(PluginKind kind) {
    switch (kind) {
        case PluginKind::Sense:
            return {"Sensi",
                    QT_TRANSLATE_NOOP("zo::ManagerWindow", "Sensi inseriti"),
                    QColor(255, 128, 128),
                    3150,
                    3435,
                    45};
        case PluginKind::Law:
            return {"Leggi",
                    QT_TRANSLATE_NOOP("zo::ManagerWindow", "Leggi inserite."),
                    QColor(224, 224, 224),
                    3165,
                    3450,
                    60};
        case PluginKind::Object:
            break;
    }
    return {"Oggetti",
            QT_TRANSLATE_NOOP("zo::ManagerWindow", "Oggetti inseriti"),
            QColor(0, 192, 192),
            3195,
            3435,
            45};
}

// The list's font; the size is fractional, so setPointSizeF is used.
QFont verdana() {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    return f;
}
}  // namespace

QString ManagerWindow::objectNameOf(PluginKind kind) {
    return QString::fromLatin1(lookOf(kind).name);
}

ManagerWindow::ManagerWindow(PluginKind kind, PluginHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      kind_(kind),
      host_(host) {
    const Look look = lookOf(kind);
    setObjectName(QString::fromLatin1(look.name));
    setWindowTitle(tr(look.caption));
    // Closing the window deletes it, together with its list and menus.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(look.width), twips(look.height));
    QPalette pal = palette();
    // The background colour is derived from the palette's text colour through lighter(400), not
    // set to a fixed value.
    pal.setColor(QPalette::Window, pal.color(QPalette::WindowText).lighter(400));
    setPalette(pal);
    list_ = new QListWidget(this);
    // The list fills the whole width and runs from the look's top offset to the bottom: for Sensi,
    // from twips(45) down to twips(3435).
    list_->setGeometry(0, twips(look.top), width(), height() - twips(look.top));
    list_->setFont(verdana());
    QPalette lp = list_->palette();
    lp.setColor(QPalette::Base, Qt::black);
    lp.setColor(QPalette::Text, look.text);
    list_->setPalette(lp);
    // Mouse events land on the viewport, not on the list itself, so the filter is installed there;
    // right-button releases then open the pop-up in eventFilter.
    list_->viewport()->installEventFilter(this);

    modifica_ = new QMenu(tr("Modifica"), this);
    modifica_->setObjectName(QStringLiteral("Modifica"));
    inserisci_ = modifica_->addMenu(tr("Inserisci"));
    connect(modifica_->addAction(tr("Rimuovi")), &QAction::triggered, this,
            &ManagerWindow::removeSelected);
    connect(modifica_->addAction(tr("Rimuovi tutto")), &QAction::triggered, this,
            &ManagerWindow::removeAll);
    modifica_->addSeparator();
    connect(modifica_->addAction(tr("Proprietà")), &QAction::triggered, this,
            &ManagerWindow::openSelected);
    connect(list_, &QListWidget::itemDoubleClicked, this, &ManagerWindow::openSelected);
    // Enter (and Return) on a line opens its properties, as a double click does.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // openSelected acts only on a selected current line, so Enter on a current but unselected
        // item selects it first.
        if (item && !item->isSelected()) item->setSelected(true);
        openSelected();
    });
    // Fills the submenu and the list once at construction; later changes in the collections show
    // only after refresh() or showInserted().
    refresh();
}

void ManagerWindow::refresh() {
    list_->clear();
    // Clearing the submenu deletes its old insert actions, and their connections go with them.
    inserisci_->clear();
    const QStringList available = host_.availableNames(kind_);
    // When the list of available plug-ins is empty, one placeholder line keeps the submenu from
    // showing empty. Otherwise slots are numbered from 1: the first available name inserts slot 1,
    // the third inserts slot 3.
    if (available.isEmpty())
        inserisci_->addAction(shownText(PluginHost::kEmptySlot));  // inserts nothing
    // Every available plug-in gets a slot, also beyond the first 35.
    for (int i = 0; i < available.size(); ++i)
        connect(inserisci_->addAction(available[i]), &QAction::triggered, this,
                [this, i] { insertSlot(i + 1); });
    showInserted();
}

// With no history set, change runs directly. Otherwise WorldEdits::apply runs it as a named edit
// covering membership and plug-in states. In both cases the caller gets a bool, and insertSlot
// returns early on false, without re-reading the list or emitting.
bool ManagerWindow::edit(const char* name, const std::function<bool()>& change) {
    if (!edits_) return change();
    return edits_->apply(WorldEdits::name(name),
                         WorldParts{.membership = true, .pluginStates = true}, change);
}

void ManagerWindow::insertSlot(int slot) {
    // The history entry is named after the kind: sense, law, or the object name for any other
    // kind.
    const char* name = kind_ == PluginKind::Sense ? WorldEdits::Names::kInsertSense
                       : kind_ == PluginKind::Law ? WorldEdits::Names::kInsertLaw
                                                  : WorldEdits::Names::kInsertObject;
    if (!edit(name, [this, slot] { return host_.managerInsert(kind_, slot); })) return;
    // The whole list again: plug-ins inserted meanwhile from the arena are
    // in the collection too, and a line must name what it opens.
    showInserted();
    emit worldChanged();
}

void ManagerWindow::removeSelected() {
    const int line = list_->currentRow();
    // Acts only when there is a current line and that line is selected.
    if (line < 0 || !list_->currentItem() || !list_->currentItem()->isSelected()) return;
    edit(WorldEdits::Names::kRemove, [this, line] {
        host_.remove(kind_, line);
        return true;
    });
    // After any removal request that passed the guard, the list is read again and worldChanged is
    // emitted.
    showInserted();
    emit worldChanged();
}

// Drops every line and rebuilds them from insertedNames, so that row numbers match the positions
// that remove and properties take.
void ManagerWindow::showInserted() {
    list_->clear();
    list_->addItems(host_.insertedNames(kind_));
}

void ManagerWindow::removeAll() {
    edit(WorldEdits::Names::kRemoveAll, [this] {
        host_.removeAll(kind_);
        return true;
    });
    // The list is emptied directly instead of being read again from the host.
    list_->clear();
    emit worldChanged();
}

void ManagerWindow::openSelected() {
    const int line = list_->currentRow();
    if (line < 0 || !list_->currentItem() || !list_->currentItem()->isSelected()) return;
    host_.properties(kind_, line);
}

bool ManagerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton) {
            // exec blocks until the pop-up closes. The event is then consumed, so the list does
            // not also react to the release.
            modifica_->exec(e->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zo
