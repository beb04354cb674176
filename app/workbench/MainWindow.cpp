/*
 * Builds the simulator's main window: an MDI backdrop holding the arena sub-window, the menus, the
 * toolbar and the status bar. It then wires every command's action to the run control, the world
 * document's undo history, the arena mouse handler and the small windows. Each command's QAction
 * is made once in buildMenus and shared by the menus, the toolbar and the pop-up, so the
 * constructor's order matters: the actions and widgets must exist before connectModel connects
 * them. A 250 ms timer refreshes the status bar, and each refresh also turns plug-in setting
 * changes into edits and updates the undo items. Child windows are MDI sub-windows shown through
 * showChild, or top-level tool windows; tiling, cascading and closing handle both kinds.
 */
#include "MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QWidgetAction>
#include <functional>

#include "Backdrop.h"
#include "Commands.h"
#include "HelpViewer.h"
#include "Pictures.h"
#include "SmallWindows.h"
#include "WindowPlaces.h"
#include "app/core/Twips.h"
#include "app/host/Language.h"
#include "app/host/ProgramFolder.h"
#include "app/persistence/BackgroundSettings.h"
#include "zo/CarryOn.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {
constexpr int twips(int t) {
    return twipsToPixels(t);
}

// The four speeds, slowest first: the slider's positions and the menu's order.
struct SpeedChoice {
    RunControl::Speed speed;
    Command command;
    const char* stored;
};
// A speed's index in this table is its slider position, 0 for slow through 3 for max. showSpeed
// finds the position by pointer difference, so the entries must stay in ascending order.
constexpr SpeedChoice kSpeeds[] = {
    {RunControl::Speed::Slow, Command::SpeedSlow, "slow"},
    {RunControl::Speed::Normal, Command::SpeedNormal, "normal"},
    {RunControl::Speed::Fast, Command::SpeedFast, "fast"},
    {RunControl::Speed::Max, Command::SpeedMax, "max"},
};

// A speed missing from the table falls back to the Normal entry, kSpeeds[1].
const SpeedChoice& choiceOf(RunControl::Speed speed) {
    for (const SpeedChoice& c : kSpeeds)
        if (c.speed == speed) return c;
    return kSpeeds[1];
}

// The setting holds the entry's text key, e.g. "fast" gives Speed::Fast. A missing or unknown
// string gives RunControl::kDefaultSpeed.
RunControl::Speed storedSpeed() {
    const QString stored = QSettings().value(MainWindow::kSpeedKey).toString();
    for (const SpeedChoice& c : kSpeeds)
        if (stored == QLatin1String(c.stored)) return c.speed;
    return RunControl::kDefaultSpeed;
}

}  // namespace

MainWindow::MainWindow(SimulationState& state, SimulationLoop& loop, RunControl& run,
                       const QString& programDir, QWidget* parent)
    : QMainWindow(parent),
      s_(state),
      loop_(loop),
      run_(run),
      programDir_(programDir),
      mouse_(state),
      document_(state) {
    setObjectName(QStringLiteral("Principale"));
    setWindowTitle(tr("ZO2 1.2 Orvia Life Simulator"));
    setWindowIcon(pictures::appIcon());
    auto* backdrop = new Backdrop(this);
    connect(backdrop, &Backdrop::resized, this, &MainWindow::keepChildrenInView);
    area_ = backdrop;
    setCentralWidget(area_);

    arena_ = new ArenaWindow(s_, mouse_);
    arenaSub_ =
        area_->addSubWindow(arena_, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    arenaSub_->setWindowTitle(shownText(RunControl::kStartupCaption));
    // Hidden until showArena gives it its start-up geometry and shows it.
    arenaSub_->hide();

    buildMenus();
    buildToolbar();
    buildStatusBar();
    // connectModel needs the actions from buildMenus, and the labels and slider from the toolbar
    // and status bar, so it must come after all three.
    connectModel();
    run_.setSpeed(storedSpeed());
    // Called directly so the checked item, the slider and the label are right even when the stored
    // speed does not change RunControl's current one.
    showSpeed(run_.speed());
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::action(Command command) const {
    // Indexed by the Command's numeric value. It is valid only after buildMenus has filled every
    // slot.
    return actions_[static_cast<std::size_t>(command)];
}
QMenu* MainWindow::menu(const QString& name) const {
    // Null for a name that neither top nor sub registered.
    return menus_.value(name);
}

QAction* MainWindow::add(QMenu* menu, Command command) {
    QAction* a = action(command);
    menu->addAction(a);
    return a;
}

void MainWindow::buildMenus() {
    // Every command's action first, in the table's order, so the menus and
    // the toolbar only place them.
    for (std::size_t i = 0; i < kCommandCount; ++i)
        actions_[i] = commands::create(static_cast<Command>(i), this);

    // top and sub register each menu under its object name, so menu() can later find e.g. "legin",
    // "senin" and "oggin" for the plug-in commands.
    auto top = [this](const QString& name, const QString& caption) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(name);
        menus_.insert(name, m);
        return m;
    };
    auto sub = [this](QMenu* parent, const QString& name, const QString& caption) {
        QMenu* m = parent->addMenu(caption);
        m->setObjectName(name);
        menus_.insert(name, m);
        return m;
    };
    auto fill = [this](QMenu* menu, std::initializer_list<Command> list) {
        for (Command c : list) add(menu, c);
    };
    QMenu* file = top(QStringLiteral("mnuFile"), tr("&File"));
    fill(file, {Command::NewSimulation, Command::OpenSimulation});
    file->addSeparator();
    add(file, Command::SaveSimulation);
    file->addSeparator();
    fill(file, {Command::NewUniverse, Command::OpenUniverse, Command::SaveUniverse});
    file->addSeparator();
    fill(file, {Command::ImportDna, Command::ExportDna});
    file->addSeparator();
    fill(file, {Command::SavePicture, Command::RecordVideo});
    file->addSeparator();
    QMenu* esempi = sub(file, QStringLiteral("mnuEsempi"), tr("Esempi"));
    fill(esempi, {Command::Example1, Command::Example2, Command::Example3, Command::Example4});
    file->addSeparator();
    add(file, Command::Exit);

    QMenu* edit = top(QStringLiteral("mnuModifica"), tr("&Modifica"));
    edit->setToolTipsVisible(true);
    fill(edit, {Command::Undo, Command::Redo});

    QMenu* sim = top(QStringLiteral("mnuSimulazione"), tr("&Simulazione"));
    fill(sim, {Command::Run, Command::Pause, Command::OneCycle});
    QMenu* velocita = sub(sim, QStringLiteral("mnuVelocita"), tr("Velocità"));
    // An exclusive group, so checking one speed unchecks the other three.
    auto* speeds = new QActionGroup(this);
    for (const SpeedChoice& c : kSpeeds) speeds->addAction(add(velocita, c.command));
    sim->addSeparator();
    fill(sim, {Command::ClearArena, Command::Information});

    QMenu* creature = top(QStringLiteral("mnuCreature"), tr("&Creature"));
    fill(creature, {Command::ShuffleImages, Command::ShowNetwork});
    creature->addSeparator();
    add(creature, Command::InsertCreatures);

    QMenu* virt = top(QStringLiteral("mnuOggettiVirtuali"), tr("&Oggetti virtuali"));
    fill(virt, {Command::Senses, Command::Laws, Command::Objects});
    virt->addSeparator();
    add(virt, Command::AvailableList);

    QMenu* tools = top(QStringLiteral("mnuStrumenti"), tr("S&trumenti"));
    fill(tools, {Command::Tracer, Command::Genealogy, Command::Comments, Command::Experiment});

    QMenu* options = top(QStringLiteral("mnuOpzioni"), tr("O&pzioni"));
    add(options, Command::Background);
    QMenu* grafica = sub(options, QStringLiteral("mnuGrafica"), tr("Grafica"));
    fill(grafica, {Command::GraphicsOff, Command::GraphicsOn});
    // Read once at start-up, so a new choice waits for the next one.
    QMenu* lingua = sub(options, QStringLiteral("mnuLingua"), tr("Lingua"));
    auto* languages = new QActionGroup(this);
    const QString stored = language::stored();
    // Each item is checked against the stored code, and the two share an exclusive group, so
    // exactly the stored language shows checked.
    for (const auto& [command, code] : {std::pair{Command::LanguageItalian, language::kItalian},
                                        std::pair{Command::LanguageEnglish, language::kEnglish}}) {
        QAction* a = add(lingua, command);
        a->setChecked(code == stored);
        languages->addAction(a);
        connect(a, &QAction::triggered, this, [code] {
            // Picking the current language again does nothing. A different one is only stored, and
            // a message tells the user; the menus keep their language until the next start.
            if (code == language::stored()) return;
            language::store(code);
            showMessage(QString::fromUtf8(kLanguageText), QString::fromUtf8(kLanguageTitle));
        });
    }

    QMenu* windows = top(QStringLiteral("mnuFinestre"), tr("Fi&nestre"));
    fill(windows, {Command::CloseWindow, Command::Tile, Command::Cascade, Command::CloseAll});
    windows->addSeparator();
    fill(windows, {Command::ZoomIn, Command::ZoomOut, Command::ZoomActual});

    QMenu* help = top(QStringLiteral("mnuHelp"), tr("&Help"));
    fill(help, {Command::GettingStarted, Command::Site});
    help->addSeparator();
    fill(help, {Command::News, Command::About});

    // The arena's pop-up: a menu that never shows in the menu bar.
    nascosto_ = new QMenu(QStringLiteral("MenuNascosto"), this);
    nascosto_->setObjectName(QStringLiteral("nascosto"));
    // Registered as "nascosto", so menu() reaches the pop-up like any bar menu.
    menus_.insert(nascosto_->objectName(), nascosto_);
    QMenu* inserisci = sub(nascosto_, QStringLiteral("mnuInserisci"), tr("Inserisci"));
    for (const auto& [name, caption] : {std::pair{QStringLiteral("legin"), tr("Leggi")},
                                        std::pair{QStringLiteral("senin"), tr("Sensi")},
                                        std::pair{QStringLiteral("oggin"), tr("Oggetti")}})
        sub(inserisci, name, caption);
    inserisci->addSeparator();
    add(inserisci, Command::PopupNewCreatures);
    nascosto_->addSeparator();
    fill(nascosto_, {Command::PopupImportDna, Command::PopupExportDna});
    nascosto_->addSeparator();
    fill(nascosto_, {Command::PopupRemove, Command::PopupProperties});
}

void MainWindow::buildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    // Sizes are given in twips and converted to pixels, so the toolbar scales the same way as the
    // other twip-based places.
    bar->setIconSize(QSize(twips(315), twips(315)));
    bar->setFixedHeight(twips(465));
    for (Command c :
         {Command::ToolNew, Command::ToolOpen, Command::ToolSave, Command::ToolPlay,
          Command::ToolPause, Command::ToolOneCycle, Command::ToolLaws, Command::ToolSenses,
          Command::ToolObjects, Command::ToolNetwork, Command::ToolTracer, Command::ToolComments,
          Command::ToolBest, Command::ToolGraphics, Command::ToolRecord, Command::ToolHelp})
        bar->addAction(action(c));
    bar->addSeparator();
    cycleBox_ = new QCheckBox(tr("Cicli:"));
    cycleBox_->setToolTip(tr("Abilita Cicli"));
    cycleLabel_ = new QLabel(QStringLiteral("0"));
    cycleLabel_->setToolTip(tr("Cicli elaborati"));
    cycleLabel_->setMinimumWidth(70);
    perSecondBox_ = new QCheckBox(tr("Cicli/Sec"));
    perSecondBox_->setToolTip(tr("Abilita"));
    perSecondLabel_ = new QLabel(QStringLiteral("0"));
    perSecondLabel_->setToolTip(tr("Cicli al secondo"));
    perSecondLabel_->setMinimumWidth(50);
    for (QWidget* w :
         {static_cast<QWidget*>(cycleBox_), static_cast<QWidget*>(cycleLabel_),
          static_cast<QWidget*>(perSecondBox_), static_cast<QWidget*>(perSecondLabel_)})
        bar->addWidget(w);

    bar->addSeparator();
    auto* speedTitle = new QLabel(tr("Velocità:"));
    speedTitle->setContentsMargins(4, 0, 4, 0);
    speedSlider_ = new QSlider(Qt::Horizontal);
    speedSlider_->setObjectName(QStringLiteral("velocita"));
    // One slider step per table entry: with four speeds the range is 0 to 3.
    speedSlider_->setRange(0, static_cast<int>(std::size(kSpeeds)) - 1);
    speedSlider_->setPageStep(1);
    speedSlider_->setTickPosition(QSlider::TicksBelow);
    speedSlider_->setTickInterval(1);
    speedSlider_->setFixedWidth(80);
    // The keyboard stays with the arena; the menu's keys choose a speed.
    speedSlider_->setFocusPolicy(Qt::NoFocus);
    speedLabel_ = new QLabel;
    speedLabel_->setObjectName(QStringLiteral("velocitaValore"));
    speedLabel_->setContentsMargins(6, 0, 6, 0);
    // The label is as wide as the widest speed caption, so the toolbar does not shift when the
    // speed changes.
    int widest = 0;
    for (const SpeedChoice& c : kSpeeds)
        widest = std::max(widest,
                          speedLabel_->fontMetrics().horizontalAdvance(commands::text(c.command)));
    speedLabel_->setMinimumWidth(widest + 12);
    for (QWidget* w : {static_cast<QWidget*>(speedTitle), static_cast<QWidget*>(speedSlider_),
                       static_cast<QWidget*>(speedLabel_)})
        bar->addWidget(w);
}

void MainWindow::chooseSpeed(RunControl::Speed speed) {
    run_.setSpeed(speed);
    // Only the stored key is written here. The display follows through RunControl::speedChanged,
    // connected in connectModel.
    QSettings().setValue(kSpeedKey, QString::fromLatin1(choiceOf(speed).stored));
}

void MainWindow::showSpeed(RunControl::Speed speed) {
    const SpeedChoice& choice = choiceOf(speed);
    action(choice.command)->setChecked(true);
    {
        // Blocked so moving the slider here does not emit valueChanged, call chooseSpeed and store
        // the speed a second time.
        const QSignalBlocker quiet(speedSlider_);
        // The position comes from the entry's address: Fast is kSpeeds[2], so the slider goes to
        // 2.
        speedSlider_->setValue(static_cast<int>(&choice - kSpeeds));
    }
    speedLabel_->setText(commands::text(choice.command));
    const int rate = RunControl::cyclesPerSecond(speed);
    // A rate of zero or less gets the tip for a run with no fixed pace.
    const QString tip = rate > 0 ? tr("Velocità: %1 cicli al secondo").arg(rate)
                                 : tr("Velocità: quanto permette il computer");
    speedSlider_->setToolTip(tip);
    speedLabel_->setToolTip(tip);
}

void MainWindow::setGraphicsPictures(bool on) {
    // The two graphics items are in no action group, so both check states are set by hand to keep
    // them opposite.
    action(Command::GraphicsOff)->setChecked(!on);
    action(Command::GraphicsOn)->setChecked(on);
    action(Command::ToolGraphics)
        ->setIcon(
            pictures::toolIcon(on ? QStringLiteral("grafica_on") : QStringLiteral("grafica_off")));
}

void MainWindow::connectModel() {
    // The helper connects a command's triggered signal to a lambda, with this window as the
    // context, so the connection ends with the window.
    auto on = [this](Command command, auto slot) {
        connect(action(command), &QAction::triggered, this, slot);
    };
    // Toolbar buttons that repeat a menu command.
    auto same = [this](Command button, Command item) {
        // The button triggers the menu item, so the item's own handlers run. A disabled item
        // ignores trigger(), so the button then does nothing either.
        connect(action(button), &QAction::triggered, action(item), &QAction::trigger);
    };
    same(Command::ToolOpen, Command::OpenSimulation);
    same(Command::ToolSave, Command::SaveSimulation);
    same(Command::ToolLaws, Command::Laws);
    same(Command::ToolSenses, Command::Senses);
    same(Command::ToolObjects, Command::Objects);
    same(Command::ToolNetwork, Command::ShowNetwork);
    same(Command::ToolComments, Command::Comments);
    same(Command::ToolHelp, Command::GettingStarted);
    same(Command::PopupNewCreatures, Command::InsertCreatures);
    same(Command::ToolOneCycle, Command::OneCycle);

    // Run control.
    // A run closes the history of edits: cycles cannot be undone.
    on(Command::ToolPlay, [this] {
        // Only a run that actually starts closes the history; a refused play leaves the edits
        // undoable.
        if (run_.play()) document_.edits().closeHistory();
    });
    on(Command::Run, [this] {
        if (run_.play()) document_.edits().closeHistory();
    });
    on(Command::ToolPause, [this] {
        run_.pause();
        refreshStatus();
    });
    on(Command::Pause, [this] {
        run_.pause();
        refreshStatus();
    });
    on(Command::OneCycle, [this] {
        // When the single cycle is refused, nothing is closed or marked and no refresh happens.
        if (!run_.step()) return;
        // As a run does: no undoing across a cycle, and the world changed.
        document_.edits().closeHistory();
        document_.edits().markRan();
        refreshStatus();
        emit worldEdited();
    });
    for (const SpeedChoice& c : kSpeeds) {
        const RunControl::Speed speed = c.speed;
        // The speed is captured by value, because c is a loop variable.
        on(c.command, [this, speed] { chooseSpeed(speed); });
    }
    connect(speedSlider_, &QSlider::valueChanged, this, [this](int position) {
        if (position >= 0 && position < static_cast<int>(std::size(kSpeeds)))
            chooseSpeed(kSpeeds[position].speed);
    });
    connect(&run_, &RunControl::speedChanged, this, &MainWindow::showSpeed);
    on(Command::ToolNew, [this] {
        // The toolbar's New empties the world at once and marks it untitled. The menu's New goes
        // through the run control's new-simulation command, which asks for the dialog.
        if (!confirmDiscard()) return;
        run_.emptySimulation();
        document_.setOpened(QString());
    });
    on(Command::NewSimulation, [this] {
        if (confirmDiscard()) run_.newSimulationCommand();
    });
    on(Command::InsertCreatures, [this] {
        // The lambda returns true only when at least one creature was inserted, so apply is told
        // whether anything changed.
        document_.edits().apply(WorldEdits::name(WorldEdits::Names::kInsertCreatures),
                                WorldParts{.membership = true},
                                [this] { return run_.insertCreatures() > 0; });
    });
    on(Command::ClearArena, [this] { run_.clearArena(); });
    on(Command::Information, [this] { openInfo(); });
    on(Command::Exit, [this] {
        if (!confirmExit()) return;
        // Places are stored before exit, because QApplication::exit skips the closeEvent path that
        // would store them.
        rememberPlaces();
        QApplication::exit(0);
    });
    connect(&run_, &RunControl::playPictureChanged, this, [this](RunControl::PlayPicture p) {
        action(Command::ToolPlay)
            ->setIcon(pictures::toolIcon(p == RunControl::PlayPicture::Image5
                                             ? QStringLiteral("avvia2")
                                             : QStringLiteral("avvia")));
    });
    connect(&run_, &RunControl::pauseItemEnabledChanged, action(Command::Pause),
            &QAction::setEnabled);
    connect(&run_, &RunControl::cycleCounterChanged, cycleLabel_, &QLabel::setText);
    // The status bar's count follows the toolbar's wherever that one moves.
    connect(&run_, &RunControl::cycleCounterChanged, this, &MainWindow::showCycleStatus);
    connect(&run_, &RunControl::cyclesPerSecondChanged, perSecondLabel_, &QLabel::setText);
    // The dialog is made once and reused. Its frame's WA_DeleteOnClose, which showChild sets, is
    // turned off below, so closing it only hides it.
    connect(&run_, &RunControl::newSimulationDialogRequested, this, [this] {
        if (!newForm_) {
            newForm_ = new NewSimulationDialog(run_);
            connect(newForm_, &NewSimulationDialog::finished, this, [this](bool accepted) {
                // Only an accepted dialog makes the world untitled. Either way the keyboard goes
                // back to the arena.
                if (accepted) document_.setOpened(QString());
                newSimulationFinished();
            });
        }
        // In front of whatever window had the keyboard (a creature window
        // kept above the main window, say).
        raise();
        activateWindow();
        QMdiSubWindow* sub = showChild(newForm_);
        // setWindowFlags hides the widget in Qt, so show() has to follow; adjustSize then fits the
        // frame to the new flags.
        sub->setWindowFlags(Qt::SubWindow | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->show();
        sub->adjustSize();
        area_->setActiveSubWindow(sub);
        newForm_->takeFocus();
    });
    connect(&run_, &RunControl::arenaCaptionChanged, arenaSub_,
            [this](const QString& caption) { arenaSub_->setWindowTitle(shownText(caption)); });
    connect(cycleBox_, &QCheckBox::toggled, &run_, &RunControl::setCycleCounterShown);
    connect(perSecondBox_, &QCheckBox::toggled, &run_, &RunControl::setCyclesPerSecondShown);
    // A counter whose box is off does not follow the run: it says so in grey.
    cycleLabel_->setEnabled(false);
    perSecondLabel_->setEnabled(false);
    connect(cycleBox_, &QCheckBox::toggled, cycleLabel_, &QWidget::setEnabled);
    connect(perSecondBox_, &QCheckBox::toggled, perSecondLabel_, &QWidget::setEnabled);

    // Display: the arena view follows the surface by itself.
    // Cycles run by the user change the world; the one that a creation or an
    // opening runs before it waits does not.
    connect(&loop_, &SimulationLoop::cycleDone, this, [this] {
        // The paused check keeps the cycle that a creation or an opening runs before it waits from
        // marking the document changed.
        if (!s_.isPaused()) document_.edits().markRan();
    });
    connect(&document_, &WorldDocument::changed, this, &MainWindow::refreshStatus);
    // Every edit, its undo and its redo: a waiting world is drawn again at
    // once, and the windows that show it follow.
    connect(&document_.edits(), &WorldEdits::edited, this, [this] {
        // Redrawn only for a waiting world with creatures; a running world is redrawn by its own
        // cycles.
        if (s_.isPaused() && !s_.creatures.isEmpty()) mouse_.redraw();
        refreshStatus();
        emit worldEdited();
    });
    connect(&s_, &SimulationState::graphicsChanged, this, &MainWindow::setGraphicsPictures);
    on(Command::GraphicsOff, [this] { s_.setGraphics(false); });
    on(Command::GraphicsOn, [this] { s_.setGraphics(true); });
    on(Command::ToolGraphics, [this] { s_.toggleGraphics(); });
    on(Command::ToolBest, [this] {
        bestOn_ = !bestOn_;
        // ShowBest takes -1 for on and 0 for off; the icon follows the same flag.
        s_.ShowBest = bestOn_ ? -1 : 0;
        action(Command::ToolBest)
            ->setIcon(pictures::toolIcon(bestOn_ ? QStringLiteral("best_on")
                                                 : QStringLiteral("best_off")));
    });
    on(Command::ShuffleImages, [this] {
        document_.edits().apply(WorldEdits::name(WorldEdits::Names::kShuffle),
                                WorldParts{.allCreatures = true}, [this] {
                                    // Every creature that is not null gets a new picture. The
                                    // result is false for an empty world, which tells apply that
                                    // nothing changed.
                                    for (const auto& c : s_.creatures)
                                        if (c) c->ChangeBmp();
                                    return !s_.creatures.isEmpty();
                                });
    });
    on(Command::Undo, [this] { document_.edits().undo(); });
    on(Command::Redo, [this] { document_.edits().redo(); });
    // Both the index and the clean state change the undo and redo items' texts and enabled states,
    // so both refresh them.
    QUndoStack& history = document_.edits().history();
    connect(&history, &QUndoStack::indexChanged, this, &MainWindow::refreshUndoItems);
    connect(&history, &QUndoStack::cleanChanged, this, &MainWindow::refreshUndoItems);

    // The arena's mouse.
    // The world waits while the pop-up is open, so its commands act on what
    // the user clicked.
    connect(&mouse_, &ArenaInteraction::popupRequested, this, [this] {
        // The hold lasts for the whole exec(), which blocks until the menu closes, so the world
        // stays still while a command is picked.
        LoopHold hold;
        // A position stored by the view wins; without one the menu opens at the pointer.
        nascosto_->exec(arena_->view()->takePopupPosition().value_or(QCursor::pos()));
    });
    connect(&mouse_, &ArenaInteraction::insertItemsEnabled, this, [this](bool enabled) {
        action(Command::InsertCreatures)->setEnabled(enabled);
        action(Command::PopupNewCreatures)->setEnabled(enabled);
    });
    connect(&mouse_, &ArenaInteraction::dnaItemsEnabled, this, [this](bool enabled) {
        action(Command::ImportDna)->setEnabled(enabled);
        action(Command::ExportDna)->setEnabled(enabled);
    });
    connect(&mouse_, &ArenaInteraction::placementDisarmed, this, [this] {
        arena_->view()->setCursor(Qt::ArrowCursor);
        showHint(QString());
    });
    connect(&mouse_, &ArenaInteraction::objectDialogRequested, this, [this](int k) {
        // carryOn runs the object's properties dialog under the label "object dialog", with k
        // being the index the mouse handler reports.
        carryOn("object dialog", [&] { s_.OggettiCollection.Item(k)->proprietà(); });
    });
    connect(&mouse_, &ArenaInteraction::creatureWindowRequested, this,
            &MainWindow::creatureWindowRequested);
    connect(&mouse_, &ArenaInteraction::infoWindowRequested, this, &MainWindow::openInfo);
    on(Command::PopupRemove, [this] {
        // A creature within 7 of the last click joins the snapshot, so undo can bring it back.
        // creatureAt gives 0 when there is none.
        WorldParts parts{.membership = true};
        if (const int k = mouse_.creatureAt(s_.LastMouseX, s_.LastMouseY, 7))
            parts.creatures.push_back(s_.creatures.item(k));
        document_.edits().apply(WorldEdits::name(WorldEdits::Names::kRemove), parts,
                                [this] { return mouse_.elimina(); });
    });
    // A drag is one edit, from the press to the release.
    connect(&mouse_, &ArenaInteraction::dragStarted, this, [this] {
        // Settings changed before the drag are an edit of their own.
        document_.edits().checkPluginSettings();
        // Plug-in states are taken at the press, so the release can record the move as one edit.
        dragBefore_ = WorldSnapshot::take(s_, WorldParts{.pluginStates = true});
    });
    connect(&mouse_, &ArenaInteraction::dragFinished, this, [this](bool moved) {
        // The member is moved out and reset, so a later release without a press finds an empty
        // snapshot and records nothing.
        WorldSnapshot before = std::move(dragBefore_);
        dragBefore_ = WorldSnapshot();
        if (moved && !before.isEmpty())
            document_.edits().record(WorldEdits::name(WorldEdits::Names::kMoveObject),
                                     std::move(before));
    });
    on(Command::PopupProperties, [this] { mouse_.doubleClick(); });
    // The pop-up acts on the creature under the pointer even while the File
    // menu's entries are still disabled (a disabled action ignores trigger()).
    auto triggerEnabled = [this](Command command) {
        QAction* a = action(command);
        const bool was = a->isEnabled();
        a->setEnabled(true);
        a->trigger();
        // The enabled state is put back at once, so the menu's own items keep their state.
        a->setEnabled(was);
    };
    on(Command::PopupImportDna, [this, triggerEnabled] {
        // withCreatureAtPoint decides whether the import or export runs at all; it runs only
        // through this callback.
        mouse_.withCreatureAtPoint([triggerEnabled] { triggerEnabled(Command::ImportDna); });
    });
    on(Command::PopupExportDna, [this, triggerEnabled] {
        mouse_.withCreatureAtPoint([triggerEnabled] { triggerEnabled(Command::ExportDna); });
    });

    // Small windows.
    on(Command::Background, [this] { openColour(); });
    on(Command::Comments, [this] { openComments(); });
    connect(&s_, &SimulationState::commentReplaced, this, [this] {
        // A comment replaced from elsewhere (an opening, say) is shown in an open comments window;
        // a window not yet made reads it when made.
        if (comments_) comments_->reload();
    });
    on(Command::GettingStarted, [this] { openHelp(programDir_); });
    on(Command::Site, [] { openSite(); });
    on(Command::About, [this] {
        // Made once, then shown again on each request. If showChild's delete-on-close frame
        // destroys it, the null test here makes a new one.
        if (!about_) about_ = createAboutWindow(nullptr);
        showChild(about_);
    });
    on(Command::News, [this] {
        if (!news_) news_ = createNewsWindow(nullptr);
        showChild(news_);
    });

    // Windows.
    on(Command::CloseWindow, [this] { closeActiveChild(); });
    on(Command::Tile, [this] { tileChildren(); });
    on(Command::Cascade, [this] { cascadeChildren(); });
    on(Command::CloseAll, [this] { closeChildren(); });
    // Zoom steps by one from the view's current zoom; the arena window handles the limits.
    on(Command::ZoomIn, [this] { arena_->setZoom(arena_->view()->zoom() + 1); });
    on(Command::ZoomOut, [this] { arena_->setZoom(arena_->view()->zoom() - 1); });
    on(Command::ZoomActual, [this] { arena_->setZoom(1); });
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    runState_ = new QLabel;
    cycleStatus_ = new QLabel;
    fileLabel_ = new QLabel;
    runState_->setObjectName(QStringLiteral("statoEsecuzione"));
    cycleStatus_->setObjectName(QStringLiteral("statoCicli"));
    fileLabel_->setObjectName(QStringLiteral("statoFile"));
    recordLabel_ = new QLabel(tr("● Registrazione"));
    recordLabel_->setObjectName(QStringLiteral("statoRegistrazione"));
    recordLabel_->setStyleSheet(QStringLiteral("color: #c8141e; font-weight: bold;"));
    recordLabel_->setContentsMargins(6, 0, 6, 0);
    // Hidden until a recording shows it; as a permanent widget it is not covered by temporary
    // messages.
    recordLabel_->hide();
    bar->addPermanentWidget(recordLabel_);
    failuresLabel_ = new QLabel;
    failuresLabel_->setObjectName(QStringLiteral("statoErrori"));
    failuresLabel_->setContentsMargins(6, 0, 6, 0);
    // Link interaction lets both a click and the keyboard activate the note's "dettagli" link.
    failuresLabel_->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                            Qt::LinksAccessibleByKeyboard);
    failuresLabel_->hide();
    connect(failuresLabel_, &QLabel::linkActivated, this, [this] { showFailures(); });
    bar->addPermanentWidget(failuresLabel_);
    // Added after the record and failure notes, so these three status labels sit to the right of
    // them.
    for (QLabel* l : {runState_, cycleStatus_, fileLabel_}) {
        l->setContentsMargins(6, 0, 6, 0);
        bar->addPermanentWidget(l);
    }
    // A few times a second is enough for a person, whatever the run's pace.
    status_.setInterval(250);
    connect(&status_, &QTimer::timeout, this, &MainWindow::refreshStatus);
    status_.start();
    // A first refresh, so the labels are filled before the first timer tick.
    refreshStatus();
}

void MainWindow::refreshStatus() {
    // Settings changed in a plug-in's own dialog become an edit here.
    document_.edits().checkPluginSettings();
    // Undo and redo texts and states are rebuilt here too, because checkPluginSettings may just
    // have added an edit.
    refreshUndoItems();
    QString state;
    // No creatures means no simulation, whatever the paused state.
    if (s_.creatures.isEmpty())
        state = tr("Nessuna simulazione");
    else if (!s_.isPaused())
        state = tr("In esecuzione");
    else
        state = tr("In pausa");
    // Texts are set only when they differ, so the 250 ms timer does not repaint unchanged labels.
    if (runState_->text() != state) runState_->setText(state);
    showCycleStatus();
    // The untitled marker becomes "Senza nome", and " *" is added while the document is modified,
    // e.g. "prova *".
    const QString name =
        document_.name() == WorldDocument::kUntitled ? tr("Senza nome") : document_.name();
    const QString file = name + (document_.isModified() ? QStringLiteral(" *") : QString());
    if (fileLabel_->text() != file) fileLabel_->setText(file);
    // The placement hint goes when the placement does.
    if (s_.PlacementArmed == 0 && statusBar()->property("zoPlacement").toBool()) {
        statusBar()->setProperty("zoPlacement", false);
        statusBar()->clearMessage();
    }
    // The info window follows the world only while it is shown.
    if (info_ && info_->isVisible()) info_->setInfo(run_.info());
    // Failures the program passed over: a note to click, never a box in the way.
    if (const uint64_t failed = passedOverSinceForget(); failed != failuresShown_) {
        // The note and the failures window are rebuilt only when the count has changed since the
        // last refresh. A count of 0 hides the note.
        failuresShown_ = failed;
        const QString note = FailuresWindow::noteText(failed);
        failuresLabel_->setText(
            QStringLiteral("<a href=\"dettagli\">%1</a>").arg(note.toHtmlEscaped()));
        failuresLabel_->setVisible(failed > 0);
        if (failures_) failures_->refresh();
    }
}

FailuresWindow* MainWindow::showFailures() {
    if (!failures_) {
        failures_ = new FailuresWindow(this);
        // Forgetting the failures refreshes the status at once, so the note disappears without
        // waiting for the timer.
        connect(failures_, &FailuresWindow::forgotten, this, &MainWindow::refreshStatus);
    }
    failures_->refresh();
    failures_->show();
    failures_->raise();
    failures_->activateWindow();
    return failures_;
}

void MainWindow::showCycleStatus() {
    const QString cycles = tr("Ciclo %1").arg(s_.Cicli);
    if (cycleStatus_->text() != cycles) cycleStatus_->setText(cycles);
}

void MainWindow::refreshUndoItems() {
    WorldEdits& edits = document_.edits();
    const QUndoStack& history = edits.history();
    // Undo and redo are possible only while the edits are recording; while they are not, both
    // items stay disabled even with history on the stack.
    const bool waiting = edits.recording();
    struct Item {
        Command command;
        bool possible;
        QString edit;
    } items[] = {
        {Command::Undo, history.canUndo(), history.undoText()},
        {Command::Redo, history.canRedo(), history.redoText()},
    };
    for (const Item& i : items) {
        QAction* a = action(i.command);
        const bool enabled = waiting && i.possible;
        const QString caption = commands::text(i.command);
        // With an edit to undo, the item reads caption then edit name, e.g. caption C and edit
        // "Sposta" give "C Sposta". Otherwise it shows the caption alone.
        const QString text = i.possible ? tr("%1 %2").arg(caption, i.edit) : caption;
        if (a->isEnabled() != enabled) a->setEnabled(enabled);
        if (a->text() != text) a->setText(text);
    }
}

void MainWindow::showHint(const QString& text, int milliseconds) {
    // The flag marks a message shown during an armed placement, so refreshStatus can clear it once
    // the placement ends. An empty text clears the flag.
    statusBar()->setProperty("zoPlacement", s_.PlacementArmed != 0 && !text.isEmpty());
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text, milliseconds);
}

bool MainWindow::hasUnsavedWork() {
    // A world with no creatures, senses, objects or laws has nothing to lose, whatever the
    // modified flag says.
    const bool empty = s_.creatures.isEmpty() && s_.SensiCollection.Count() == 0 &&
                       s_.OggettiCollection.Count() == 0 && s_.LeggiCollection.Count() == 0;
    // Plug-in settings changed in their own dialogs become an edit first, so isModified sees them.
    document_.edits().checkPluginSettings();
    return document_.isModified() && !empty;
}

bool MainWindow::confirmExit() {
    // Unsaved work gets the question that can save it; otherwise the usual one.
    return hasUnsavedWork() ? confirmDiscard() : run_.confirmExit();
}

bool MainWindow::confirmDiscard() {
    if (!hasUnsavedWork()) return true;
    switch (showMessage(kUnsavedText, kUnsavedTitle, Buttons::SaveDiscardCancel)) {
        case Answer::Save:
            // The File menu's own command; the world may go once it is saved.
            action(Command::SaveSimulation)->trigger();
            // The save may be cancelled or fail; the world may be dropped only when the document
            // is no longer modified.
            return !document_.isModified();
        case Answer::Discard:
            return true;
        default:
            return false;
    }
}

void MainWindow::newSimulationFinished() {
    // The keyboard goes back to the main window and the arena.
    activateWindow();
    // The arena sub-window is made active and its view gets focus, so the keyboard works in the
    // arena again.
    area_->setActiveSubWindow(arenaSub_);
    arena_->view()->setFocus(Qt::OtherFocusReason);
}

QPoint MainWindow::clientPoint(int x, int y) const {
    // Turns a point in the MDI viewport into screen coordinates, for placing top-level tool
    // windows over the client area.
    return area_->viewport()->mapToGlobal(QPoint(x, y));
}

void MainWindow::keepChildrenInView() {
    const QSize view = area_->viewport()->size();
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        if (!sub->isVisible() || sub->isMaximized()) continue;
        // As much of the window as fits, its title bar always.
        const int x = std::max(0, std::min(sub->x(), view.width() - sub->width()));
        const int y = std::max(0, std::min(sub->y(), view.height() - sub->height()));
        if (x != sub->x() || y != sub->y()) sub->move(x, y);
    }
}

namespace {
// Puts first (the arena) at the front when visible, then the other visible sub-windows in creation
// order, so tiling and cascading start from the arena.
QList<QMdiSubWindow*> visibleChildren(QMdiArea* area, QMdiSubWindow* first) {
    QList<QMdiSubWindow*> list;
    if (first && first->isVisible()) list << first;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub != first && sub->isVisible()) list << sub;
    return list;
}
}  // namespace

QList<QWidget*> MainWindow::toolWindows() const {
    // The managers, the creature windows and the tracers are windows of
    // their own, owned by this one; the guide is not a child window.
    QList<QWidget*> list;
    // Only direct children that are visible, non-modal top-level Qt::Tool windows count; modal
    // dialogs are left where they are.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow() && w->windowType() == Qt::Tool && w->isVisible() && !w->isModal())
            list << w;
    return list;
}

QList<MainWindow::Placed> MainWindow::arrangedWindows() const {
    QList<Placed> list;
    for (QMdiSubWindow* sub : visibleChildren(area_, arenaSub_))
        list << Placed{sub, sub->size(), false};
    // Tool windows use their frame size, since they are placed by their outer edge; sub-windows
    // use their own size.
    for (QWidget* w : toolWindows()) list << Placed{w, w->frameGeometry().size(), true};
    return list;
}

// A sub-window moves in viewport coordinates unclamped; keepChildrenInView handles those.
void MainWindow::place(const Placed& p, QPoint client) {
    if (!p.tool) {
        p.window->move(client);
        return;
    }
    // A window of its own: as much of it inside the client area as fits.
    const QSize view = area_->viewport()->size();
    client.setX(std::max(0, std::min(client.x(), view.width() - p.size.width())));
    client.setY(std::max(0, std::min(client.y(), view.height() - p.size.height())));
    p.window->move(clientPoint(client.x(), client.y()));
}

void MainWindow::tileChildren() {
    const int width = area_->viewport()->width();
    int x = 0, y = 0, rowHeight = 0;
    for (const Placed& p : arrangedWindows()) {
        // Wrap rule: with width 1000 and three 400-wide windows, x goes 0, 400, then 800+400>1000
        // starts a new row at the tallest height. The x>0 test gives an over-wide window a row of
        // its own.
        if (x > 0 && x + p.size.width() > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        place(p, QPoint(x, y));
        x += p.size.width();
        rowHeight = std::max(rowHeight, p.size.height());
    }
}

void MainWindow::cascadeChildren() {
    int step = 0;
    for (const Placed& p : arrangedWindows()) {
        // Each window is 26 pixels further down and right, and raised so the later ones lie on
        // top.
        place(p, QPoint(step, step));
        p.window->raise();
        step += 26;
    }
    // Re-clamps the sub-windows a long cascade has pushed past the viewport.
    keepChildrenInView();
}

void MainWindow::closeActiveChild() {
    // A tool window counts as active along with its owner: the keyboard tells
    // which one the user is in.
    QWidget* focus = QApplication::focusWidget();
    // The focus widget's window tells which window the user is in, even when a tool window and its
    // owner both count as active.
    QWidget* active = focus ? focus->window() : QApplication::activeWindow();
    // A non-modal separate window closes itself; otherwise the active sub-window is closed.
    if (active && active != this && !active->isModal()) {
        active->close();
        return;
    }
    QMdiSubWindow* sub = area_->activeSubWindow();
    // The arena sub-window is never closed by this command.
    if (sub && sub != arenaSub_) sub->close();
}

void MainWindow::closeChildren() {
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub != arenaSub_ && sub->isVisible()) sub->close();
    for (QWidget* w : toolWindows()) w->close();
}

QMdiSubWindow* MainWindow::showChild(QWidget* child) {
    // A child that already sits in a sub-window is only shown and activated again.
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (!sub) {
        // Equal minimum and maximum sizes mark a fixed-size window, which gets no min/max buttons
        // and a fixed-size frame.
        const bool fixed = child->minimumSize() == child->maximumSize();
        // The system menu hint gives the frame its close button and Ctrl+F4.
        Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (!fixed) flags |= Qt::WindowMinMaxButtonsHint;
        sub = area_->addSubWindow(child, flags);
        // Closing unloads the window: nothing stays behind.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Resizing shows the window live instead of a rubber band outline.
        sub->setOption(QMdiSubWindow::RubberBandResize, false);
        if (fixed) sub->layout()->setSizeConstraint(QLayout::SetFixedSize);
        // A window that closes itself (its OK button) takes its frame along.
        connect(child, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
        sub->adjustSize();
        // Wide enough for its whole caption beside the frame's buttons.
        QFont bold = sub->font();
        bold.setBold(true);
        // The bold caption width plus 96 for the frame's buttons. A 200-pixel caption needs 296;
        // for a 250-wide fixed window, the child grows by 46.
        const int needed = QFontMetrics(bold).horizontalAdvance(child->windowTitle()) + 96;
        if (sub->width() < needed) {
            if (fixed)
                child->setFixedWidth(child->width() + needed - sub->width());
            else
                sub->resize(needed, sub->height());
            sub->adjustSize();
        }
    }
    sub->show();
    child->show();
    sub->raise();
    keepChildrenInView();
    // Activating the main window first lets setActiveSubWindow and the focus take effect while
    // another top-level window has the keyboard.
    activateWindow();
    area_->setActiveSubWindow(sub);
    child->setFocus(Qt::OtherFocusReason);
    return sub;
}

void MainWindow::openInfo() {
    // Made once with the current figures. Each opening sets them again, since the window may have
    // been hidden while the world ran.
    if (!info_) info_ = new InfoWindow(run_.info());
    info_->setInfo(run_.info());
    showChild(info_);
}

void MainWindow::openColour() {
    if (!colour_) {
        // The colour window writes the default background to the settings file that settingsPath
        // chooses.
        colour_ = new ColorWindow(settingsPath());
        colour_->setAttribute(Qt::WA_DeleteOnClose);
        // A new background repaints the whole surface; while the world
        // waits, it is drawn again over it at once.
        auto redrawWaiting = [this] {
            if (s_.isPaused() && !s_.creatures.isEmpty()) mouse_.redraw();
        };
        auto background = [this, redrawWaiting](const std::function<void()>& change) {
            document_.edits().apply(WorldEdits::name(WorldEdits::Names::kBackground),
                                    WorldParts{.background = true}, change);
            redrawWaiting();
        };
        connect(colour_, &ColorWindow::colourChosen, this, [this, background](const QColor& c) {
            background([this, c] {
                // A plain colour first clears any texture picture, so the colour shows.
                s_.arena.setBackgroundPicture(QImage());
                s_.arena.setBackgroundColour(c);
            });
        });
        connect(colour_, &ColorWindow::textureChosen, this, [this, background](int n) {
            background([this, n] {
                s_.arena.setBackgroundPicture(BackgroundSettings::texture(n));
                // The texture number is kept as int16_t in the state, next to the picture it gave.
                s_.BackgroundTexture = static_cast<int16_t>(n);
            });
        });
    }
    showChild(colour_);
}

void MainWindow::openComments() {
    if (!comments_)
        comments_ = new CommentsWindow(
            [this] { return s_.CommentText; },
            [this](const QString& t) {
                // Unchanged text makes no edit, so showing or reloading the window does not mark
                // the document modified.
                if (t == s_.CommentText) return;
                // Typing is one edit until another comes between.
                document_.edits().apply(
                    WorldEdits::name(WorldEdits::Names::kComment), WorldParts{.comment = true},
                    [this, t] { s_.CommentText = t; }, reinterpret_cast<quintptr>(&s_.CommentText));
            });
    showChild(comments_);
}

QString MainWindow::settingsPath() const {
    // Writing uses settingsToWrite and reading uses settingsToRead; ProgramFolder decides where
    // each of them looks.
    return ProgramFolder(programDir_).settingsToWrite(BackgroundSettings::kFileName);
}

void MainWindow::applyStoredBackground() {
    const auto value = BackgroundSettings::readDefault(
        ProgramFolder(programDir_).settingsToRead(BackgroundSettings::kFileName));
    // Without a stored default, the arena keeps its current background.
    if (value) BackgroundSettings::apply(*value, s_.arena, s_.BackgroundTexture);
}

void MainWindow::showArena() {
    // Start-up place and size in twips, converted to pixels for the MDI area.
    arenaSub_->setGeometry(twips(Startup::kArenaLeft), twips(Startup::kArenaTop),
                           twips(Startup::kArenaWidth), twips(Startup::kArenaHeight));
    applyStoredBackground();
    arenaSub_->show();
    area_->setActiveSubWindow(arenaSub_);
    arena_->view()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::rememberPlaces() {
    places::remember(this, places::kMain);
    // The guide's place is stored only while it is visible; a closed guide stored its own when it
    // closed.
    if (HelpViewer* guide = HelpViewer::current(); guide && guide->isVisible())
        places::remember(guide, places::kGuide);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // Same check as the Exit command: a refused confirmation ignores the event and the window
    // stays open.
    if (confirmExit()) {
        e->accept();
        rememberPlaces();
        QApplication::exit(0);
    } else {
        e->ignore();
    }
}

}  // namespace zo
