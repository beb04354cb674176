#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <optional>
#include <ostream>

#include "app/creatureviews/windows/CreatureViews.h"
#include "app/program/ExperimentWindow.h"
#include "app/program/Program.h"
#include "app/workbench/QtDialogs.h"
#include "tests/support/CommandNames.h"

// The real workbench on a real X server with a window manager. Keys go
// through the X server (xdotool), as a user's do; the test reads the model
// and the screen to see what happened.

// Texts in failure messages as texts.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

QString artifact(const QString& name) {
    QDir().mkpath(QStringLiteral(ZO_ARTIFACT_DIR));
    return QStringLiteral(ZO_ARTIFACT_DIR "/") + name;
}

QImage screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// A window as the user sees it, frame included.
void saveWindowShot(QWidget* w, const QString& name) {
    QTest::qWait(150);
    const QRect r = w->frameGeometry();
    screen().copy(r).save(artifact(name));
}

// Keys typed on the real keyboard of the virtual screen.
void xkey(const QString& keys) {
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"),
                                                  QStringLiteral("40"), keys});
    QTest::qWait(250);
}
void xtype(const QString& text) {
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                  QStringLiteral("40"), text});
    QTest::qWait(250);
}

void clickAction(QWidget* menu, QAction* action) {
    ASSERT_NE(action, nullptr);
    QRect r;
    if (auto* bar = qobject_cast<QMenuBar*>(menu))
        r = bar->actionGeometry(action);
    else
        r = qobject_cast<QMenu*>(menu)->actionGeometry(action);
    ASSERT_TRUE(r.isValid()) << action->text().toStdString();
    QTest::mouseMove(menu, r.center());
    QTest::mouseClick(menu, Qt::LeftButton, {}, r.center());
}

bool waitVisible(QWidget* w) {
    return QTest::qWaitFor([w] { return w->isVisible(); }, 3000);
}

// Answers the next question box with a click through the X server, as a
// user does: the click reaches the box only when nothing lies over it.
// Armed before the command that asks; it waits in the box's own event loop.
class NextQuestion {
  public:
    static inline const QString kSave = QStringLiteral("Salva");
    static inline const QString kDiscard = QStringLiteral("Non salvare");
    static inline const QString kCancel = QStringLiteral("Annulla");

    // look, when given, sees the box while it is up, before the click.
    explicit NextQuestion(QString button, std::function<void(QMessageBox&)> look = {})
        : button_(std::move(button)), look_(std::move(look)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
        poll_.start(50);
        since_.start();
    }

    QString text, title;
    QStringList buttons;  // as shown, without their mnemonics
    bool wasActive = false;
    // The click did not reach the box, which was then answered in code.
    bool clickMissed = false;

  private:
    static QString plain(const QString& caption) { return QString(caption).remove(u'&'); }

    void poll() {
        if (clicked_) {
            // Still up long after the click: something lay over it.
            if (box_ && box_->isVisible()) {
                if (!since_.hasExpired(3000)) return;
                clickMissed = true;
                if (target_) target_->click();
            }
            poll_.stop();
            return;
        }
        if (since_.hasExpired(15000)) {  // no question came
            poll_.stop();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // The window manager maps and activates it in its own time.
        if (!box_) {
            box_ = box;
            seen_.start();
            return;
        }
        wasActive = QApplication::activeWindow() == box;
        if (!wasActive && !seen_.hasExpired(2000)) return;
        text = box->text();
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) {
            buttons << plain(b->text());
            if (plain(b->text()) == button_) target_ = b;
        }
        if (look_) look_(*box);
        if (!target_) {
            box->reject();
            poll_.stop();
            return;
        }
        const QPoint at = target_->mapToGlobal(target_->rect().center());
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
        clicked_ = true;
        since_.start();
    }

    QString button_;
    std::function<void(QMessageBox&)> look_;
    QTimer poll_;
    QElapsedTimer since_, seen_;
    QPointer<QMessageBox> box_;
    QPointer<QAbstractButton> target_;
    bool clicked_ = false;
};

// The real message boxes, and file dialogs answered by the test.
class ScriptedFiles : public zo::QtDialogs {
  public:
    using QtDialogs::QtDialogs;
    std::optional<QString> file(const zo::FileRequest& request) override {
        requests.push_back(request);
        if (chosen.empty()) return std::nullopt;
        std::optional<QString> path;
        path.swap(chosen.front());
        chosen.erase(chosen.begin());
        return path;
    }
    std::vector<zo::FileRequest> requests;
    std::vector<std::optional<QString>> chosen;  // cancelled when empty
};

// X windows from the bottom of the stack to the top, as the window manager
// keeps them.
QList<WId> stackingOrder() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    xprop.waitForFinished(3000);
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const auto& m : hex.globalMatch(out)) ids << m.captured().toULongLong(nullptr, 16);
    return ids;
}

// Pixels that differ between two pictures of one size.
int differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Outside programs that a desktop would use to open a document: here they
// only leave a mark, so the test sees whether anything was started.
class FakeOpeners {
  public:
    FakeOpeners() {
        for (const char* name : {"xdg-open", "gio", "x-www-browser", "sensible-browser",
                                 "gnome-open", "kde-open", "wordpad", "notepad"}) {
            QFile f(dir_.filePath(QString::fromLatin1(name)));
            f.open(QIODevice::WriteOnly);
            f.write("#!/bin/sh\necho \"$0 $*\" >> \"" + mark().toLocal8Bit() + "\"\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", (dir_.path() + u':' + qEnvironmentVariable("PATH")).toLocal8Bit());
    }
    QString mark() const { return dir_.filePath(QStringLiteral("started.txt")); }
    bool anyStarted() const { return QFile::exists(mark()); }

  private:
    QTemporaryDir dir_;
};

// The user's own settings (a chosen language, the last folder) stay out of
// the run: the program starts as on a first use.
bool keepSettingsIn(const QString& dir) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
    return true;
}

// One program for the whole run, as a user keeps it open.
struct Session {
    FakeOpeners openers;
    int argc = 1;
    char name[9] = "e2e_test";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
    QTemporaryDir settings;
    bool firstUse = keepSettingsIn(settings.path());
    zo::Program program{QStringLiteral(ZO_PROGRAM_DIR)};
    zo::CreatureViews* views = program.views;

    Session() { program.start(); }
};

Session* session = nullptr;

class Workbench : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!session) session = new Session;  // kept to the end, like Qt's own globals
        ASSERT_TRUE(QTest::qWaitFor([] { return session->program.started(); }, 10000));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&session->program.main));
    }
    zo::Program& program = session->program;
    zo::MainWindow& main = session->program.main;
    zo::SimulationState& state = session->program.state;

    void trigger(zo::Command command) { main.action(command)->trigger(); }
    QList<QMdiSubWindow*> children() const {
        QList<QMdiSubWindow*> list;
        for (QMdiSubWindow* sub : main.area()->subWindowList())
            if (sub != main.arenaSubWindow() && sub->isVisible()) list << sub;
        return list;
    }
    void focusMain() {
        main.raise();
        main.activateWindow();
        (void)QTest::qWaitForWindowActive(&main);
    }
    // Every window in front of the main window (plug-in dialogs) closed.
    void closeDialogs() {
        // Windows of the main window too, which topLevelWidgets() leaves out.
        for (QWidget* w : QApplication::allWidgets())
            if (w->isWindow() && w->isVisible() && w != &main && w->windowType() != Qt::Popup)
                w->close();
        QTest::qWait(100);
    }
    // A paused world of 60 creatures made with the keyboard alone; a world
    // with unsaved changes goes unsaved.
    void newWorldByKeys() {
        focusMain();
        NextQuestion question(NextQuestion::kDiscard);
        xkey(QStringLiteral("ctrl+n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return main.newSimulationDialog() != nullptr; }, 5000));
        ASSERT_TRUE(waitVisible(main.newSimulationDialog()));
        xkey(QStringLiteral("Return"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.creatures.count() == 60; }, 3000));
    }
    // A new world with nothing in it but its 60 creatures.
    void freshWorld() {
        closeDialogs();
        {
            NextQuestion question(NextQuestion::kDiscard);
            trigger(zo::Command::NewUniverse);
        }
        ASSERT_EQ(state.SensiCollection.Count() + state.LeggiCollection.Count() +
                      state.OggettiCollection.Count(),
                  0);
        newWorldByKeys();
        ASSERT_FALSE(main.document().isModified());
    }
    // The pop-up's insertion item of a plug-in library (slots in catalogue order).
    QAction* slotOf(QMenu* menu, zo::PluginKind kind, const QString& library) const {
        for (int slot = 1; slot <= menu->actions().size(); ++slot)
            if (program.catalogue.libraryOf(kind, slot) == library)
                return menu->actions().value(slot - 1);
        return nullptr;
    }
    // The arena's surface as it is on the screen.
    QImage arenaOnScreen() {
        QTest::qWait(300);
        QWidget* view = main.arenaWindow()->view();
        return screen().copy(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
    }
    bool markedModified() const { return main.fileLabel()->text().endsWith(QStringLiteral(" *")); }
    std::vector<QPoint> positions() const {
        std::vector<QPoint> p;
        for (const auto& c : state.creatures) p.emplace_back(c->Xpos(), c->Ypos());
        return p;
    }
    // The main window's client area as on the screen, without the arena.
    QImage clientWithoutArena() {
        QTest::qWait(300);
        QWidget* viewport = main.area()->viewport();
        QImage shot = screen().copy(QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()));
        QPainter p(&shot);
        p.fillRect(main.arenaSubWindow()->geometry().adjusted(-2, -2, 2, 2), Qt::black);
        return shot;
    }
};

}  // namespace

TEST_F(Workbench, KeysCreateAndRunAWorldAndTypedDigitsGoNowhereHidden) {
    newWorldByKeys();
    // The keyboard is back in the main window: Ctrl+A starts the run.
    xkey(QStringLiteral("ctrl+a"));
    EXPECT_TRUE(state.PauseTag.isEmpty());
    const int32_t started = state.Cicli;
    QTest::qWait(1000);
    EXPECT_GT(state.Cicli, started + 10);

    // Digits typed now do not land in the hidden dialog's fields. The world
    // ran, so a new one first asks about it, in front; "Non salvare" goes on.
    xtype(QStringLiteral("777"));
    xkey(QStringLiteral("ctrl+p"));
    {
        NextQuestion question(NextQuestion::kDiscard);
        xkey(QStringLiteral("ctrl+n"));
        ASSERT_TRUE(waitVisible(main.newSimulationDialog()));
        EXPECT_EQ(question.text, zo::MainWindow::kUnsavedText);
        EXPECT_TRUE(question.wasActive);
        EXPECT_FALSE(question.clickMissed);
    }
    EXPECT_EQ(main.newSimulationDialog()->countBox()->text(), QStringLiteral("60"));
    EXPECT_EQ(main.newSimulationDialog()->cellsBox()->text(), QStringLiteral("60"));
    // The keyboard comes back to the dialog once the question has gone.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == main.newSimulationDialog()->countBox(); },
        3000));
    xkey(QStringLiteral("Escape"));
    EXPECT_FALSE(main.newSimulationDialog()->isVisible());

    // From a creature's window, kept above the main window, Ctrl+N still
    // opens the dialog with the keyboard in it.
    session->views->showProperties(1);
    QWidget* creature = session->views->propertiesWindow();
    ASSERT_NE(creature, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == creature; }, 3000));
    {
        NextQuestion question(NextQuestion::kDiscard);
        xkey(QStringLiteral("ctrl+n"));
        ASSERT_TRUE(waitVisible(main.newSimulationDialog()));
        EXPECT_EQ(question.text, zo::MainWindow::kUnsavedText);
        EXPECT_TRUE(question.wasActive);
        EXPECT_FALSE(question.clickMissed);
    }
    // The window manager gives the keyboard back once the question has gone.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == main.newSimulationDialog()->countBox(); },
        3000));
    xkey(QStringLiteral("Escape"));
    EXPECT_FALSE(main.newSimulationDialog()->isVisible());
    creature->close();
}

TEST_F(Workbench, TheGuidesFirstWorldMovesAndEvolves) {
    // A world that ran is not thrown away unasked: the question comes up in
    // front, and "Non salvare" lets it go.
    {
        NextQuestion question(NextQuestion::kDiscard);
        trigger(zo::Command::NewUniverse);
        EXPECT_EQ(question.text, zo::MainWindow::kUnsavedText);
        EXPECT_FALSE(question.clickMissed);
    }
    ASSERT_EQ(state.creatures.count(), 0);

    // The guide's recipe: the senses, the food and the law first, from the
    // arena's pop-up; then the population; then Avvia.
    QWidget* arena = main.arenaWindow()->view();
    const QPoint centre = arena->rect().center();
    auto popup = [&](const QString& submenu, std::function<void(QMenu*)> choose) {
        QTimer::singleShot(200, [&, submenu, choose] {
            QMenu* pop = main.popup();
            if (!waitVisible(pop)) return;
            QMenu* inserisci = main.menu(QStringLiteral("mnuInserisci"));
            clickAction(pop, inserisci->menuAction());
            if (!waitVisible(inserisci)) {
                pop->close();
                return;
            }
            QMenu* sub = main.menu(submenu);
            clickAction(inserisci, sub->menuAction());
            if (!waitVisible(sub)) {
                pop->close();
                return;
            }
            choose(sub);
        });
        QTest::mouseClick(arena, Qt::RightButton, {}, centre + QPoint(60, 40));
    };
    popup(QStringLiteral("senin"), [&](QMenu* senses) {
        clickAction(senses, slotOf(senses, zo::PluginKind::Sense, QStringLiteral("Talbrino_Moto")));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.SensiCollection.Count() == 1; }, 3000));

    // The sense's dialog comes up in front, where the user can see it.
    (void)QTest::qWaitFor(
        [&] { return QApplication::activeWindow() && QApplication::activeWindow() != &main; },
        2000);
    QWidget* dialog = QApplication::activeWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog, &main) << "the plug-in dialog is not the active window";
    EXPECT_TRUE(dialog->isVisible());
    saveWindowShot(dialog, QStringLiteral("e2e_sense_dialog.png"));
    if (dialog != &main) dialog->close();

    popup(QStringLiteral("legin"), [&](QMenu* laws) {
        clickAction(laws, slotOf(laws, zo::PluginKind::Law, QStringLiteral("Talbrino_Incrocio")));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.LeggiCollection.Count() == 1; }, 3000));
    QTest::qWait(300);
    closeDialogs();  // the law's dialog
    // Food: chosen once, then placed with a click for each piece; the right
    // button ends the placement.
    popup(QStringLiteral("oggin"), [&](QMenu* objects) {
        clickAction(objects,
                    slotOf(objects, zo::PluginKind::Object, QStringLiteral("Talbrino_Cibo")));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.PlacementArmed == 1; }, 3000));
    EXPECT_TRUE(main.statusBar()->currentMessage().startsWith(
        QStringLiteral("Clic nell'arena per inserire")));
    for (int food = 0; food < 3; ++food) {
        QTest::mouseClick(arena, Qt::LeftButton, {}, centre + QPoint(-90 + 90 * food, -70));
        QTest::qWait(200);
        closeDialogs();
    }
    QTest::mouseClick(arena, Qt::RightButton, {}, centre + QPoint(0, 100));
    EXPECT_EQ(state.PlacementArmed, 0);
    ASSERT_EQ(state.OggettiCollection.Count(), 3);
    closeDialogs();

    // Nothing stays open but the main window (a dialog opened from a menu
    // once came back with the menu).
    for (QWidget* w : QApplication::allWidgets())
        if (w->isWindow()) {
            EXPECT_TRUE(w == &main || !w->isVisible()) << w->windowTitle().toStdString();
        }
    newWorldByKeys();
    const auto before = positions();
    auto* toolbar = main.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QTest::mouseClick(toolbar->widgetForAction(main.action(zo::Command::ToolPlay)), Qt::LeftButton);
    ASSERT_TRUE(state.PauseTag.isEmpty());
    QTest::mouseClick(main.cycleBox(), Qt::LeftButton);
    QTest::qWait(3000);
    EXPECT_GT(state.Cicli, 100);
    const auto after = positions();
    int moved = 0;
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        moved += before[i] != after[i];
    EXPECT_GT(moved, 10) << "creatures that moved, of " << before.size();
    screen().save(artifact(QStringLiteral("e2e_first_world.png")));

    // Creatures on the arena: many pixels that are neither the background
    // nor the food.
    QTest::qWait(100);
    const QImage shot = screen();
    const QRect shown(arena->mapToGlobal(QPoint(0, 0)), arena->size());
    const QColor background = state.arena.backgroundColour();
    int creaturePixels = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            if (shot.pixelColor(x, y) != background) ++creaturePixels;
    EXPECT_GT(creaturePixels, 60 * 10);
    trigger(zo::Command::Pause);
    QTest::qWait(200);
}

TEST_F(Workbench, EveryChildWindowClosesWithCtrlF4AndLeavesNothing) {
    if (state.creatures.count() == 0) newWorldByKeys();
    trigger(zo::Command::Pause);
    QTest::qWait(300);
    const struct {
        zo::Command command;
        const char* caption;
    } windows[] = {
        {zo::Command::Information, "Informazioni simulazione"},
        {zo::Command::Background, "Colore di sfondo."},
        {zo::Command::ShowNetwork, "Struttura Vmn"},
        {zo::Command::Comments, "Editor testo."},
        {zo::Command::AvailableList, "Elenco Plug-In disponibili:"},
    };
    for (const auto& w : windows) {
        focusMain();
        const QImage before = clientWithoutArena();
        trigger(w.command);
        ASSERT_TRUE(QTest::qWaitFor([&] { return children().size() == 1; }, 3000)) << w.command;
        EXPECT_EQ(children().first()->windowTitle(), QString::fromUtf8(w.caption));
        QTest::qWait(300);
        xkey(QStringLiteral("ctrl+F4"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return children().isEmpty(); }, 3000))
            << w.command << " stayed open";
        const QImage after = clientWithoutArena();
        if (before != after)
            after.save(
                artifact(QStringLiteral("e2e_left_%1.png").arg(zo::commands::name(w.command))));
        EXPECT_EQ(before, after) << w.command << ": something was left on the screen";
    }
    EXPECT_EQ(session->views->networkView(), nullptr);
    EXPECT_EQ(state.NetworkViewOpen, 0);
}

TEST_F(Workbench, HelpOpensInsideTheProgramAndNothingOutsideStarts) {
    focusMain();
    xkey(QStringLiteral("F1"));
    QTest::qWait(500);
    QWidget* viewer = QApplication::activeWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(viewer, &main) << "no help window in front";
    EXPECT_FALSE(session->openers.anyStarted()) << "an outside program was started";

    // A click in the main window gives it the keyboard but leaves the guide above it.
    QWidget* client = main.area()->viewport();
    const QPoint bare = client->mapToGlobal(QPoint(30, client->height() - 30));
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(bare.x()),
                       QString::number(bare.y()), QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 3000));
    QTest::qWait(300);
    const QList<WId> stack = stackingOrder();
    EXPECT_GT(stack.indexOf(viewer->winId()), stack.indexOf(main.winId()))
        << "the guide went behind the main window";

    // The workbench with the tracer, the network view and the guide open.
    trigger(zo::Command::Tracer);
    trigger(zo::Command::ShowNetwork);
    ASSERT_NE(session->views->networkView(), nullptr);
    EXPECT_TRUE(session->views->networkView()->isVisible());
    // Side by side, as a user would arrange them.
    QWidget* viewport = main.area()->viewport();
    viewer->resize(520, 560);
    viewer->move(viewport->mapToGlobal(QPoint(viewport->width() - 540, 10)));
    if (zo::TracerWindow* t = session->views->tracers().value(0)) {
        t->typeItem(zo::TracerModel::Type::Cells)->trigger();
        t->intervalItem(3)->trigger();
        t->move(viewport->mapToGlobal(QPoint(10, viewport->height() - t->height() - 40)));
    }
    trigger(zo::Command::Run);
    QTest::qWait(8000);
    viewer->raise();
    QTest::qWait(300);
    screen().save(artifact(QStringLiteral("e2e_tracer_network_help.png")));
    trigger(zo::Command::Pause);
    viewer->close();
    for (zo::TracerWindow* t : session->views->tracers()) t->close();
    main.closeChildren();
    QTest::qWait(300);
}

TEST_F(Workbench, SmallScreensKeepTheWindowsReachable) {
    trigger(zo::Command::Information);
    trigger(zo::Command::ShowNetwork);
    for (const QSize size : {QSize(1024, 768), QSize(800, 600)}) {
        main.showNormal();
        main.resize(size);
        QTest::qWait(800);
        const QRect view = main.area()->viewport()->rect();
        for (QMdiSubWindow* sub : children()) {
            EXPECT_TRUE(view.contains(sub->geometry().topLeft()))
                << sub->windowTitle().toStdString() << " out of reach at " << size.width();
        }
        saveWindowShot(&main, QStringLiteral("e2e_%1x%2.png").arg(size.width()).arg(size.height()));
    }
    main.closeChildren();
    main.showMaximized();
    QTest::qWait(500);
}

TEST_F(Workbench, EveryPluginDialogShownInFront) {
    focusMain();
    int shown = 0;
    for (const auto& [kind, label] :
         {std::pair{zo::PluginKind::Sense, "senso"}, std::pair{zo::PluginKind::Law, "legge"},
          std::pair{zo::PluginKind::Object, "oggetto"}}) {
        const QStringList names = program.host.availableNames(kind);
        for (int slot = 1; slot <= names.size(); ++slot) {
            const QString name = names[slot - 1];
            // The creature detector is the one plug-in without a dialog.
            if (program.catalogue.libraryOf(kind, slot) == QStringLiteral("Talbrino_Radar"))
                continue;
            ASSERT_TRUE(program.host.managerInsert(kind, slot)) << name.toStdString();
            // Insertion may open the dialog already; close what is open.
            QTest::qWait(300);
            closeDialogs();
            focusMain();
            const int line = static_cast<int>(program.host.insertedNames(kind).size()) - 1;
            program.host.properties(kind, line);
            const bool front = QTest::qWaitFor(
                [&] {
                    QWidget* a = QApplication::activeWindow();
                    return a && a != &main;
                },
                2000);
            EXPECT_TRUE(front) << name.toStdString() << " did not come to the front";
            if (!front) continue;
            QWidget* dialog = QApplication::activeWindow();
            saveWindowShot(dialog, QStringLiteral("e2e_dialog_%1_%2.png").arg(label).arg(slot));
            if (dialog != &main) dialog->close();
            QTest::qWait(200);
            ++shown;
        }
    }
    EXPECT_EQ(shown, 12);
}

TEST_F(Workbench, ShuffledPicturesShowAtOnceAndUndoPutsThemBack) {
    freshWorld();
    const int32_t cycles = state.Cicli;
    const QImage before = arenaOnScreen();
    EXPECT_FALSE(markedModified()) << main.fileLabel()->text().toStdString();

    QMenu* creatureMenu = main.menu(QStringLiteral("mnuCreature"));
    clickAction(main.menuBar(), creatureMenu->menuAction());
    ASSERT_TRUE(waitVisible(creatureMenu));
    clickAction(creatureMenu, main.action(zo::Command::ShuffleImages));
    const QImage shuffled = arenaOnScreen();
    // Many creatures changed their looks, with the world still waiting.
    EXPECT_GT(differing(before, shuffled), 200);
    EXPECT_EQ(state.Cicli, cycles);
    EXPECT_TRUE(markedModified()) << main.fileLabel()->text().toStdString();
    EXPECT_EQ(main.action(zo::Command::Undo)->text(), QStringLiteral("Annulla mescola immagini"));

    xkey(QStringLiteral("ctrl+z"));
    const QImage undone = arenaOnScreen();
    if (undone != before) undone.save(artifact(QStringLiteral("e2e_shuffle_undone.png")));
    EXPECT_EQ(differing(before, undone), 0);
    EXPECT_FALSE(markedModified()) << main.fileLabel()->text().toStdString();
}

TEST_F(Workbench, AnObjectDraggedByTheMouseMovesAndUndoPutsItBack) {
    freshWorld();
    // Food, placed with a click in a corner away from the creatures, which
    // start near the middle; the right button ends the placement.
    QWidget* arena = main.arenaWindow()->view();
    const QPoint from(60, 60);
    const QPoint to(arena->width() - 70, 90);
    const QImage empty = arenaOnScreen();
    QAction* food = slotOf(main.menu(QStringLiteral("oggin")), zo::PluginKind::Object,
                           QStringLiteral("Talbrino_Cibo"));
    ASSERT_NE(food, nullptr);
    food->trigger();
    ASSERT_EQ(state.PlacementArmed, 1);
    QTest::mouseClick(arena, Qt::LeftButton, {}, from);
    QTest::qWait(200);
    closeDialogs();
    QTest::mouseClick(arena, Qt::RightButton, {}, from + QPoint(0, 150));
    ASSERT_EQ(state.OggettiCollection.Count(), 1);
    const auto object = state.OggettiCollection.Item(1);
    ASSERT_EQ(QPoint(object->MouseX(), object->MouseY()), from);
    focusMain();

    // Pressed on its picture and let go elsewhere, through the X server; the
    // object's point follows the pointer 8 pixels up and left of it.
    const int32_t cycles = state.Cicli;
    auto xmouse = [](const QStringList& args) {
        QProcess::execute(QStringLiteral("xdotool"), args);
        QTest::qWait(100);
    };
    auto onScreen = [&](QPoint p) { return arena->mapToGlobal(p); };
    const QPoint press = onScreen(from), middle = onScreen((from + to) / 2 + QPoint(8, 8)),
                 release = onScreen(to + QPoint(8, 8));
    xmouse({QStringLiteral("mousemove"), QString::number(press.x()), QString::number(press.y())});
    xmouse({QStringLiteral("mousedown"), QStringLiteral("1")});
    xmouse({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y())});
    xmouse(
        {QStringLiteral("mousemove"), QString::number(release.x()), QString::number(release.y())});
    xmouse({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_EQ(QPoint(object->MouseX(), object->MouseY()), to);
    EXPECT_EQ(state.Cicli, cycles);
    EXPECT_EQ(main.action(zo::Command::Undo)->text(), QStringLiteral("Annulla sposta oggetto"));

    // The screen shows it at once at its new place, and only there.
    auto patch = [](const QImage& shot, QPoint p) {
        return shot.copy(QRect(p - QPoint(8, 8), QSize(16, 16)));
    };
    const QImage moved = arenaOnScreen();
    const QImage look = patch(moved, to);
    EXPECT_GT(differing(look, patch(empty, to)), 20) << "nothing drawn at the new place";
    EXPECT_EQ(differing(patch(moved, from), patch(empty, from)), 0) << "left at the old place";

    // Ctrl+Z: back where it was, in the world and on the screen.
    xkey(QStringLiteral("ctrl+z"));
    EXPECT_EQ(QPoint(object->MouseX(), object->MouseY()), from);
    const QImage undone = arenaOnScreen();
    if (patch(undone, from) != look) undone.save(artifact(QStringLiteral("e2e_drag_undone.png")));
    EXPECT_EQ(differing(patch(undone, from), look), 0) << "not drawn back at the old place";
    EXPECT_EQ(differing(patch(undone, to), patch(empty, to)), 0) << "left at the new place";
    EXPECT_EQ(main.action(zo::Command::Undo)->text(), QStringLiteral("Annulla inserisci oggetto"));
}

TEST_F(Workbench, ExitAsksInFrontOfTheTracerAndSavesWhenTold) {
    freshWorld();
    trigger(zo::Command::ShuffleImages);
    ASSERT_TRUE(main.document().isModified());
    // The tracer, kept above other windows, lies where the question will
    // come (over the middle of the main window), and the user is back in
    // the main window.
    zo::TracerWindow* tracer = session->views->newTracer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == tracer; }, 3000));
    tracer->move(main.geometry().center() - tracer->rect().center());
    QWidget* client = main.area()->viewport();
    const QPoint bare = client->mapToGlobal(QPoint(client->width() - 30, 30));
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(bare.x()),
                       QString::number(bare.y()), QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 3000));

    // File dialogs answered by the test; the question stays the real box.
    auto files = std::make_shared<ScriptedFiles>(&main);
    zo::setDialogs(files);
    struct Restore {
        ~Restore() { zo::setDialogs(session->program.dialogs); }
    } restore;
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("uscita.zos"));

    // The question, above the tracer that stays above other windows.
    bool overTracer = false, aboveTracer = false;
    auto lookAtIt = [&](QMessageBox& box) {
        overTracer = box.frameGeometry().intersects(tracer->frameGeometry());
        const QList<WId> stack = stackingOrder();
        aboveTracer = stack.contains(box.winId()) && stack.contains(tracer->winId()) &&
                      stack.indexOf(box.winId()) > stack.indexOf(tracer->winId());
        screen().save(artifact(QStringLiteral("e2e_exit_question.png")));
    };
    {
        NextQuestion question(NextQuestion::kCancel, lookAtIt);
        trigger(zo::Command::Exit);
        EXPECT_EQ(question.text, zo::MainWindow::kUnsavedText);
        EXPECT_EQ(question.title, zo::MainWindow::kUnsavedTitle);
        QStringList buttons = question.buttons;
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({QStringLiteral("Annulla"), QStringLiteral("Non salvare"),
                                        QStringLiteral("Salva")}));
        EXPECT_TRUE(question.wasActive);
        EXPECT_FALSE(question.clickMissed) << "the click did not reach the question";
        EXPECT_TRUE(overTracer);
        EXPECT_TRUE(aboveTracer);
    }
    EXPECT_TRUE(files->requests.empty());
    EXPECT_TRUE(main.document().isModified());

    // "Salva", then the file dialog cancelled: nothing saved, the program
    // stays (the next question still waits for its answer).
    {
        NextQuestion question(NextQuestion::kSave);
        trigger(zo::Command::Exit);
        EXPECT_EQ(question.text, zo::MainWindow::kUnsavedText);
        EXPECT_FALSE(question.clickMissed);
    }
    ASSERT_EQ(files->requests.size(), 1u);
    EXPECT_TRUE(files->requests[0].save);
    EXPECT_TRUE(main.document().isModified());
    EXPECT_TRUE(main.isVisible());

    // "Salva" with a file chosen: written, and the program may end.
    files->chosen = {saved};
    {
        NextQuestion question(NextQuestion::kSave);
        EXPECT_TRUE(main.confirmExit());
        EXPECT_EQ(question.text, zo::MainWindow::kUnsavedText);
        EXPECT_FALSE(question.clickMissed);
    }
    EXPECT_TRUE(QFileInfo(saved).size() > 0);
    EXPECT_FALSE(main.document().isModified());
    QTest::qWait(300);
    EXPECT_EQ(main.fileLabel()->text(), QStringLiteral("uscita.zos"));

    // Saved, the world leaves with the plain question.
    {
        NextQuestion question(QStringLiteral("No"));
        trigger(zo::Command::Exit);
        EXPECT_EQ(question.text, zo::RunControl::kExitText);
        EXPECT_FALSE(question.clickMissed);
    }

    // Changed again, "Non salvare" lets it go and leaves the file as it was.
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    trigger(zo::Command::ShuffleImages);
    {
        NextQuestion question(NextQuestion::kDiscard);
        EXPECT_TRUE(main.confirmExit());
        EXPECT_EQ(question.text, zo::MainWindow::kUnsavedText);
        EXPECT_FALSE(question.clickMissed);
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
    EXPECT_EQ(files->requests.size(), 2u);
    tracer->close();
}

TEST_F(Workbench, SpeedsPaceTheRunAndOneCycleIsExactlyOne) {
    // A world of its own, whatever the tests before left: a changed one is
    // let go when the question comes.
    auto emptyWorld = [&] {
        QTimer::singleShot(500, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Discard)->click();
        });
        trigger(zo::Command::ToolNew);
        ASSERT_EQ(state.creatures.count(), 0);
        ASSERT_FALSE(main.document().isModified());
    };
    emptyWorld();
    closeDialogs();
    newWorldByKeys();
    EXPECT_EQ(main.speedLabel()->text(), QStringLiteral("Normale"));  // a first use
    QTest::mouseClick(main.perSecondBox(), Qt::LeftButton);
    xkey(QStringLiteral("ctrl+a"));
    ASSERT_TRUE(state.PauseTag.isEmpty());
    // Cycles per second of wall time.
    auto rate = [&](int ms) {
        const int32_t start = state.Cicli;
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(ms);
        return (state.Cicli - start) * 1000.0 / static_cast<double>(clock.elapsed());
    };
    auto perSecondFigure = [&] { return main.perSecondLabel()->text().toInt(); };

    QTest::qWait(500);
    const double normal = rate(2500);
    EXPECT_GE(normal, 30);
    EXPECT_LE(normal, 120);
    EXPECT_GE(perSecondFigure(), 30);  // the rate reached, as the toolbar shows it
    EXPECT_LE(perSecondFigure(), 120);

    // "Veloce": its 600 a second are waits of a millisecond or two.
    xkey(QStringLiteral("ctrl+3"));
    QTest::qWait(300);
    const double fast = rate(2000);
    EXPECT_GE(fast, 300);
    EXPECT_LE(fast, 1200);

    xkey(QStringLiteral("ctrl+4"));
    EXPECT_EQ(main.speedLabel()->text(), QStringLiteral("Massima"));
    QTest::qWait(300);
    const double fastest = rate(1500);
#ifdef ZO_SANITIZED
    // A sanitized build's cycles cost several times more: "Massima" is as fast as it goes.
    EXPECT_GE(fastest, 5 * normal);
#else
    EXPECT_GE(fastest, 10 * normal);
#endif

    xkey(QStringLiteral("ctrl+1"));
    EXPECT_EQ(main.speedLabel()->text(), QStringLiteral("Lenta"));
    QTest::qWait(500);
    const double slow = rate(2500);
    EXPECT_LT(slow, 20);
    EXPECT_GT(slow, 0);
    EXPECT_LT(perSecondFigure(), 20);
    std::printf("cycles per second: Normale %.1f, Veloce %.1f, Massima %.1f, Lenta %.1f\n", normal,
                fast, fastest, slow);
    RecordProperty("normal", static_cast<int>(normal));
    RecordProperty("fast", static_cast<int>(fast));
    RecordProperty("fastest", static_cast<int>(fastest));
    RecordProperty("slow", static_cast<int>(slow));

    // The toolbar with its speed control, as on a 1024 x 768 screen.
    main.showNormal();
    main.resize(1024, 768);
    QTest::qWait(800);
    saveWindowShot(&main, QStringLiteral("e2e_speed_1024x768.png"));
    main.showMaximized();
    QTest::qWait(500);
    focusMain();

    // One cycle at a time: F10 and the toolbar's button.
    xkey(QStringLiteral("ctrl+p"));
    QTest::qWait(300);
    const int32_t waiting = state.Cicli;
    QTest::qWait(300);
    ASSERT_EQ(state.Cicli, waiting) << "the world did not wait";
    xkey(QStringLiteral("F10"));
    EXPECT_EQ(state.Cicli, waiting + 1);
    auto* toolbar = main.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QTest::mouseClick(toolbar->widgetForAction(main.action(zo::Command::ToolOneCycle)),
                      Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_EQ(state.Cicli, waiting + 2);
    EXPECT_EQ(main.cycleStatusLabel()->text(), QStringLiteral("Ciclo %1").arg(waiting + 2));
    EXPECT_TRUE(main.document().isModified());

    // As a first use again: Normale, and no world that asks to be saved.
    xkey(QStringLiteral("ctrl+2"));
    EXPECT_EQ(main.speedLabel()->text(), QStringLiteral("Normale"));
    emptyWorld();
}

TEST_F(Workbench, EscapeClosesSmallWindowsAndChiudiTutteClosesAll) {
    if (state.creatures.count() == 0) newWorldByKeys();
    trigger(zo::Command::Pause);
    closeDialogs();
    auto about = [&] { return main.findChild<QWidget*>(QStringLiteral("About")); };
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<QWidget*()> window;
        const char* key;
    } cases[] = {
        {"informazioni", [&] { trigger(zo::Command::Information); },
         [&] { return main.infoWindow(); }, "Escape"},
        {"sfondo", [&] { trigger(zo::Command::Background); }, [&] { return main.colourWindow(); },
         "Escape"},
        {"about", [&] { trigger(zo::Command::About); }, about, "Escape"},
        {"about", [&] { trigger(zo::Command::About); }, about, "Return"},
        {"proprietà", [&] { session->views->showProperties(1); },
         [&] { return session->views->propertiesWindow(); }, "Escape"},
    };
    for (const auto& c : cases) {
        focusMain();
        c.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.window() && c.window()->isVisible(); }, 3000))
            << c.what;
        QTest::qWait(300);
        xkey(QString::fromLatin1(c.key));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c.window() || !c.window()->isVisible(); }, 3000))
            << c.what << " stayed open after " << c.key;
        EXPECT_TRUE(children().isEmpty()) << c.what << " left its frame";
    }

    // Every kind of child window open, a tracer among them: "Chiudi tutte"
    // leaves the arena alone.
    focusMain();
    for (const zo::Command command :
         {zo::Command::Information, zo::Command::Background, zo::Command::Comments,
          zo::Command::Senses, zo::Command::Laws, zo::Command::Objects})
        trigger(command);
    session->views->showProperties(1);
    session->views->newTracer();
    QTest::qWait(500);
    ASSERT_FALSE(session->views->tracers().isEmpty());
    screen().save(artifact(QStringLiteral("e2e_before_close_all.png")));
    focusMain();
    trigger(zo::Command::CloseAll);
    QTest::qWait(500);
    EXPECT_TRUE(children().isEmpty());
    EXPECT_TRUE(session->views->tracers().isEmpty());
    for (QWidget* w : QApplication::allWidgets())
        if (w->isWindow() && w->isVisible() && w->windowType() == Qt::Tool)
            ADD_FAILURE() << "still open: " << w->windowTitle().toStdString();
    EXPECT_TRUE(main.arenaSubWindow()->isVisible());
}

TEST_F(Workbench, AnExperimentOverOneSettingRunsAndShowsItsPlot) {
    closeDialogs();
    {
        NextQuestion question(NextQuestion::kDiscard);
        program.files->openExample(1);
    }
    ASSERT_GT(state.creatures.count(), 0);
    focusMain();
    trigger(zo::Command::Experiment);
    auto* w = main.findChild<zo::ExperimentWindow*>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(waitVisible(w));

    // The named settings of the world on screen; one of them varied.
    QTableWidget* table = w->table();
    int food = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == QStringLiteral("Talbrino_Cibo") &&
            table->item(r, 1)->text() == QStringLiteral("Energia"))
            food = r;
    ASSERT_GE(food, 0);
    table->item(food, 4)->setText(QStringLiteral("40, 400"));
    w->repetitions()->setValue(2);
    w->cycles()->setValue(300);
    w->every()->setValue(100);
    QTemporaryDir out;
    w->folder()->setText(out.filePath(QStringLiteral("esperimento")));

    QSignalSpy ended(w, &zo::ExperimentWindow::ended);
    QPushButton* start = nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Avvia")) start = b;
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start, Qt::LeftButton);
    // It runs in the background: the workbench answers meanwhile.
    EXPECT_TRUE(w->running());
    focusMain();
    trigger(zo::Command::Information);
    ASSERT_TRUE(ended.wait(120000));
    EXPECT_TRUE(ended.first().first().toBool()) << w->status()->text().toStdString();
    EXPECT_EQ(w->progress()->value(), 4);
    EXPECT_EQ(w->progress()->maximum(), 4);
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("esperimento/summary.csv"))));

    // The plot, of the statistic chosen.
    ASSERT_FALSE(w->plot()->pixmap().isNull());
    EXPECT_EQ(w->statistic()->currentText(), QStringLiteral("energy_mean"));
    const QImage energy = w->plot()->pixmap().toImage();
    w->statistic()->setCurrentText(QStringLiteral("creatures"));
    EXPECT_NE(w->plot()->pixmap().toImage(), energy);
    w->raise();
    QTest::qWait(200);
    w->grab().save(artifact(QStringLiteral("e2e_experiment.png")));

    // How far each run in progress has come, from the rows its partial file holds.
    QTemporaryDir halfway;
    QDir(halfway.path()).mkdir(QStringLiteral("runs"));
    auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(halfway.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(QStringLiteral("experiment.json"), R"({"cycles": 1000})");
    put(QStringLiteral("runs/run-0003.csv.part-77"), "cycle,creatures\n0,60\n500,58\n");
    put(QStringLiteral("runs/run-0004.csv.part-78"), "cycle,creatures\n");
    put(QStringLiteral("runs/run-0001.csv"), "cycle,creatures\n0,60\n1000,50\n");
    w->folder()->setText(halfway.path());
    w->showRunningRuns();
    EXPECT_EQ(w->runningRuns()->text(), QStringLiteral("In corso: corsa 3: 50% · corsa 4: 0%"));
    w->close();
    closeDialogs();
}
