#include "HostWindows.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>

#include "MainWindow.h"
#include "Population.h"
#include "Twips.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {
constexpr int twips(int t) {
    return twipsToPixels(t);
}

struct Look {
    const char* name;
    const char* caption;
    QColor text;
    int width, height, top;
};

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

// Where manager window number 'index' (senses, laws, objects) opens in a
// client area of this size: side by side in one row while they fit, else
// cascaded, so none hides another.
QPoint managerSpot(int index, QSize size, QSize client) {
    // Room for the frame, which a window placed before it is shown lacks.
    constexpr int kFrame = 16;
    const int left = twips(150), top = twips(150);
    const int beside = left + index * (size.width() + kFrame);
    if (beside + size.width() + kFrame <= client.width()) return {beside, top};
    const int step = 26 * index;
    return {std::max(0, std::min(left + step, client.width() - size.width() - kFrame)),
            std::max(0, std::min(top + step, client.height() - size.height() - 2 * kFrame))};
}

QFont verdana() {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    return f;
}
}  // namespace

ManagerWindow::ManagerWindow(PluginKind kind, PluginHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      kind_(kind),
      host_(host) {
    const Look look = lookOf(kind);
    setObjectName(QString::fromLatin1(look.name));
    setWindowTitle(tr(look.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(look.width), twips(look.height));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::WindowText).lighter(400));
    setPalette(pal);
    list_ = new QListWidget(this);
    list_->setGeometry(0, twips(look.top), width(), height() - twips(look.top));
    list_->setFont(verdana());
    QPalette lp = list_->palette();
    lp.setColor(QPalette::Base, Qt::black);
    lp.setColor(QPalette::Text, look.text);
    list_->setPalette(lp);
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
        if (item && !item->isSelected()) item->setSelected(true);
        openSelected();
    });
    refresh();
}

void ManagerWindow::refresh() {
    list_->clear();
    inserisci_->clear();
    const QStringList available = host_.availableNames(kind_);
    if (available.isEmpty())
        inserisci_->addAction(shownText(PluginHost::kEmptySlot));  // inserts nothing
    // Every available plug-in gets a slot, also beyond the first 35.
    for (int i = 0; i < available.size(); ++i)
        connect(inserisci_->addAction(available[i]), &QAction::triggered, this,
                [this, i] { insertSlot(i + 1); });
    showInserted();
}

bool ManagerWindow::edit(const char* name, const std::function<bool()>& change) {
    if (!edits_) return change();
    return edits_->apply(WorldEdits::name(name),
                         WorldParts{.membership = true, .pluginStates = true}, change);
}

void ManagerWindow::insertSlot(int slot) {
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
    if (line < 0 || !list_->currentItem() || !list_->currentItem()->isSelected()) return;
    edit(WorldEdits::Names::kRemove, [this, line] {
        host_.remove(kind_, line);
        return true;
    });
    showInserted();
    emit worldChanged();
}

void ManagerWindow::showInserted() {
    list_->clear();
    list_->addItems(host_.insertedNames(kind_));
}

void ManagerWindow::removeAll() {
    edit(WorldEdits::Names::kRemoveAll, [this] {
        host_.removeAll(kind_);
        return true;
    });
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
            modifica_->exec(e->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* createAvailableList(const QStringList& names, const QStringList& notLoaded,
                             QWidget* parent) {
    auto* w = new QListWidget(parent);
    w->setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    w->setObjectName(QStringLiteral("Elenco"));
    w->setWindowTitle(QCoreApplication::translate("HostWindows", "Elenco Plug-In disponibili:"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setFixedSize(twips(2850), twips(2925));
    w->setFont(verdana());
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, QColor(0, 192, 0));
    w->setPalette(pal);
    w->addItems(names);
    if (!notLoaded.isEmpty()) {
        // Wider, so the reasons can be read; every line in full as a tip.
        w->setFixedWidth(std::max(w->width(), 420));
        auto* heading =
            new QListWidgetItem(QCoreApplication::translate("HostWindows", "Non caricati:"), w);
        heading->setForeground(QColor(255, 128, 128));
        for (const QString& line : notLoaded) {
            auto* item = new QListWidgetItem(QStringLiteral("  ") + line, w);
            item->setForeground(QColor(255, 128, 128));
            item->setToolTip(line);
        }
    }
    return w;
}

namespace {
// An insertion adds to the collections; a law library's one instance may
// take new settings too.
const WorldParts kInsertion{.membership = true, .pluginStates = true};

// A sense inserted into a population without sense cells moves nobody:
// say so once for this population, with what to do.
void hintWithoutSenseCells(MainWindow& window) {
    if (!population::lacksSenseCells(window.state())) return;
    // Once per population: its first creature stands for it.
    const auto first = reinterpret_cast<quintptr>(window.state().creatures.item(1).get());
    if (window.property("zoSenseHintFor").value<quintptr>() == first) return;
    window.setProperty("zoSenseHintFor", QVariant::fromValue(first));
    window.showHint(
        QCoreApplication::translate("HostWindows",
                                    "Le creature presenti non hanno celle sensoriali: il senso "
                                    "sarà usato dalle creature di una nuova simulazione (File → "
                                    "Nuova simulazione)."),
        15000);
}
}  // namespace

void installPluginCommands(MainWindow& window, PluginHost& host) {
    // The arena pop-up's slots: the available plug-ins, or "Vuoto".
    struct Kind {
        const char* menu;
        PluginKind kind;
    };
    for (const Kind& k : {Kind{"legin", PluginKind::Law}, Kind{"senin", PluginKind::Sense},
                          Kind{"oggin", PluginKind::Object}}) {
        QMenu* menu = window.menu(QString::fromLatin1(k.menu));
        menu->clear();
        const QStringList names = host.availableNames(k.kind);
        if (names.isEmpty()) menu->addAction(shownText(PluginHost::kEmptySlot));
        // Every available plug-in gets a slot, also beyond the first 25.
        for (int i = 0; i < names.size(); ++i) {
            QAction* slot = menu->addAction(names[i]);
            const int n = i + 1;
            QObject::connect(
                slot, &QAction::triggered, &window, [&window, &host, kind = k.kind, n] {
                    WorldEdits& edits = window.document().edits();
                    switch (kind) {
                        case PluginKind::Law:
                            edits.apply(WorldEdits::name(WorldEdits::Names::kInsertLaw), kInsertion,
                                        [&host, n] { return host.insertLaw(n); });
                            break;
                        case PluginKind::Sense:
                            if (edits.apply(WorldEdits::name(WorldEdits::Names::kInsertSense),
                                            kInsertion, [&host, n] { return host.insertSense(n); }))
                                hintWithoutSenseCells(window);
                            break;
                        case PluginKind::Object:
                            if (host.armPlacement(n)) {
                                window.arenaWindow()->view()->setCursor(Qt::CrossCursor);
                                window.showHint(
                                    QCoreApplication::translate("HostWindows",
                                                                "Clic nell'arena per inserire %1")
                                        .arg(host.slotAt(kind, n).caption));
                            }
                            break;
                    }
                });
        }
    }
    window.mouse().placeObject = [&window, &host](int x, int y) {
        window.document().edits().apply(WorldEdits::name(WorldEdits::Names::kInsertObject),
                                        kInsertion,
                                        [&host, x, y] { return host.placeObject(x, y); });
        if (window.state().PlacementArmed == 0) window.showHint(QString());
    };

    // The manager windows: one of each kind, refreshed on every opening.
    auto open = [&window, &host](PluginKind kind) {
        const QString name = QString::fromLatin1(lookOf(kind).name);
        // Small tool windows of their own, above the main window, opening
        // inside its client area, below the toolbar.
        auto* w = window.findChild<ManagerWindow*>(name);
        if (w) {
            w->refresh();
        } else {
            w = new ManagerWindow(kind, host, &window);
            w->setEdits(&window.document().edits());
            QObject::connect(w, &ManagerWindow::worldChanged, &window, [&window, kind] {
                if (kind == PluginKind::Sense) hintWithoutSenseCells(window);
            });
            // Undo and Redo change what the list shows.
            QObject::connect(&window, &MainWindow::worldEdited, w, &ManagerWindow::showInserted);
            const int index = kind == PluginKind::Sense ? 0 : kind == PluginKind::Law ? 1 : 2;
            const QPoint spot = managerSpot(index, w->size(), window.area()->viewport()->size());
            w->move(window.clientPoint(spot.x(), spot.y()));
        }
        w->show();
        w->raise();
        w->activateWindow();
        w->list()->setFocus(Qt::OtherFocusReason);
    };
    QObject::connect(window.action(QStringLiteral("sensi")), &QAction::triggered, &window,
                     [open] { open(PluginKind::Sense); });
    QObject::connect(window.action(QStringLiteral("leggi")), &QAction::triggered, &window,
                     [open] { open(PluginKind::Law); });
    QObject::connect(window.action(QStringLiteral("oggetti")), &QAction::triggered, &window,
                     [open] { open(PluginKind::Object); });
    QObject::connect(window.action(QStringLiteral("elenco")), &QAction::triggered, &window,
                     [&window, &host] {
                         // One list, raised when asked again.
                         auto* list = window.findChild<QListWidget*>(QStringLiteral("Elenco"));
                         if (!list)
                             list = static_cast<QListWidget*>(
                                 createAvailableList(host.availableList(), host.notLoadedList()));
                         window.showChild(list);
                     });
}

}  // namespace zo
