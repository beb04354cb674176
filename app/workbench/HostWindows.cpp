#include "HostWindows.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>

#include "MainWindow.h"
#include "ManagerWindow.h"
#include "app/core/Population.h"
#include "app/core/Twips.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {
constexpr int twips(int t) {
    return twipsToPixels(t);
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
    QObject::connect(&window.mouse(), &ArenaInteraction::objectPlacementRequested, &window,
                     [&window, &host](int x, int y) {
                         window.document().edits().apply(
                             WorldEdits::name(WorldEdits::Names::kInsertObject), kInsertion,
                             [&host, x, y] { return host.placeObject(x, y); });
                         if (window.state().PlacementArmed == 0) window.showHint(QString());
                     });

    // The manager windows: one of each kind, refreshed on every opening.
    auto open = [&window, &host](PluginKind kind) {
        const QString name = ManagerWindow::objectNameOf(kind);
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
    QObject::connect(window.action(Command::Senses), &QAction::triggered, &window,
                     [open] { open(PluginKind::Sense); });
    QObject::connect(window.action(Command::Laws), &QAction::triggered, &window,
                     [open] { open(PluginKind::Law); });
    QObject::connect(window.action(Command::Objects), &QAction::triggered, &window,
                     [open] { open(PluginKind::Object); });
    QObject::connect(window.action(Command::AvailableList), &QAction::triggered, &window,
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
