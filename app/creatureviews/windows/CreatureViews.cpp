#include "CreatureViews.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/core/SimulationLoop.h"
#include "app/core/Twips.h"
#include "app/workbench/ArenaView.h"
#include "app/workbench/ArenaWindow.h"
#include "app/workbench/MainWindow.h"

namespace zo {

namespace {
// Room kept for the frame of a window placed before it is shown.
constexpr int kFrame = 32;
constexpr int kMargin = 12;
constexpr int kCascade = 26;
// The properties window with its line about a creature gone.
constexpr int kPropertiesHeight = twipsToPixels(1350) + 22;
constexpr int kNetworkTop = kMargin + kPropertiesHeight + kFrame + kMargin;
constexpr int kNetworkHeight = 3405 / 15 + 16;
}  // namespace

CreatureViews::CreatureViews(MainWindow& main, SimulationState& state, SimulationLoop& loop)
    : QObject(&main), main_(main), s_(state), control_(state) {
    control_.setEdits(&main.document().edits());
    // Undo and Redo change the creatures these windows show.
    connect(&main, &MainWindow::worldEdited, this, [this] {
        if (properties_) properties_->reload();
        if (brain_) {
            if (brain_->list()->count() != s_.creatures.count()) brain_->fillList();
            control_.refresh();
        }
    });
    connect(&loop, &SimulationLoop::networkViewRefresh, this, [this] {
        if (brain_) control_.refresh();
    });
    connect(&control_, &BrainControl::arenaMarked, this, [this] {
        if (ArenaWindow* arena = main_.arenaWindow()) arena->view()->update();
    });
    // A new or opened world empties the old one or enters the loop anew.
    connect(&s_, &SimulationState::cleared, this, &CreatureViews::populationChanged);
    connect(&loop, &SimulationLoop::entered, this, &CreatureViews::populationChanged);
    // Creatures inserted while it runs or waits: the list must offer them.
    connect(&loop, &SimulationLoop::yielded, this, [this] {
        if (brain_ && brain_->list()->count() != s_.creatures.count()) brain_->fillList();
    });
}

void CreatureViews::populationChanged() {
    if (properties_) properties_->followCreature();
    if (brain_) {
        brain_->fillList();
        control_.refresh();
    }
}

QPoint CreatureViews::clientSpot(QSize size, int top, int step) const {
    QWidget* viewport = main_.area()->viewport();
    const QRect client = viewport->rect();
    int x = kMargin;
    if (QMdiSubWindow* arena = main_.arenaSubWindow(); arena && arena->isVisible()) {
        const int beside = arena->geometry().right() + kMargin;
        if (beside + size.width() <= client.width()) x = beside;
    }
    x += step * kCascade;
    int y = top + step * kCascade;
    // Inside the client area wherever it fits, never above or left of it.
    x = std::max(0, std::min(x, client.width() - size.width()));
    y = std::max(0, std::min(y, client.height() - size.height() - kFrame));
    return viewport->mapToGlobal(QPoint(x, y));
}

Brain* CreatureViews::loadNetworkView() {
    if (!brain_) {
        brain_ = new Brain(control_, s_);
        control_.forget();
        connect(brain_, &Brain::closed, this, [this] { brain_ = nullptr; });
    }
    return brain_;
}

void CreatureViews::showNetworkView() {
    const bool placed = qobject_cast<QMdiSubWindow*>(brain_->parentWidget()) != nullptr;
    if (QMdiSubWindow* sub = main_.showChild(brain_)) {
        // Closing the window must delete it, and the view with it.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Beside the arena, under the properties window's place.
        if (!placed) {
            QWidget* viewport = main_.area()->viewport();
            sub->move(viewport->mapFromGlobal(clientSpot(sub->size(), kNetworkTop, 0)));
        }
    }
    control_.refresh();
}

void CreatureViews::openNetworkView() {
    if (!control_.prepareOpen()) return;
    if (!brain_) loadNetworkView()->fillList();
    showNetworkView();
}

void CreatureViews::openNetworkViewOn(int position) {
    try {
        control_.nameCreature(position);
    } catch (const std::exception&) {
        return;  // no creature there any more
    }
    loadNetworkView()->fillList();
    showNetworkView();
}

void CreatureViews::showProperties(int position) {
    if (!properties_) {
        properties_ = new PropertiesWindow(s_, &main_);
        properties_->setEdits(&main_.document().edits());
        connect(properties_, &PropertiesWindow::structureRequested, this,
                &CreatureViews::openNetworkViewOn);
        properties_->move(clientSpot(properties_->size(), kMargin, 0));
    }
    properties_->show();
    properties_->showCreature(position);
    properties_->raise();
    // Typed keys go to the energy at once.
    properties_->activateWindow();
    properties_->energyBox()->setFocus(Qt::ActiveWindowFocusReason);
    properties_->energyBox()->selectAll();
}

TracerWindow* CreatureViews::createTracer() {
    auto* t = new TracerWindow(s_, &main_);
    tracers_.removeAll(nullptr);
    tracers_ << t;
    // Below the places of the properties window and the network view, each
    // new one a little further.
    const int top = kNetworkTop + kNetworkHeight + kFrame + kMargin;
    t->move(clientSpot(t->size(), top, tracersPlaced_ % 8));
    ++tracersPlaced_;
    return t;
}

TracerWindow* CreatureViews::newTracer() {
    TracerWindow* t = createTracer();
    t->show();
    // A window the user just opened takes the keyboard, so Ctrl+F4 closes it.
    t->activateWindow();
    return t;
}

TracerWindow* CreatureViews::defaultTracer() {
    if (!defaultTracer_) defaultTracer_ = createTracer();
    defaultTracer_->show();
    defaultTracer_->raise();
    defaultTracer_->activateWindow();
    return defaultTracer_;
}

GenealogyWindow* CreatureViews::openGenealogy() {
    if (!genealogy_) {
        genealogy_ = new GenealogyWindow(s_, &main_);
        genealogy_->setAttribute(Qt::WA_DeleteOnClose);
        genealogy_->move(clientSpot(genealogy_->size(), kMargin, 0));
    }
    genealogy_->show();
    genealogy_->raise();
    genealogy_->activateWindow();
    return genealogy_;
}

QList<TracerWindow*> CreatureViews::tracers() const {
    QList<TracerWindow*> open;
    for (const auto& t : tracers_)
        if (t) open << t;
    return open;
}

CreatureViews* installCreatureViews(MainWindow& main, SimulationState& state,
                                    SimulationLoop& loop) {
    auto* views = new CreatureViews(main, state, loop);
    auto on = [&](Command command, auto slot) {
        QObject::connect(main.action(command), &QAction::triggered, views, slot);
    };
    // "Rete VMN" already repeats "Visualizza VMn".
    on(Command::ShowNetwork, [views] { views->openNetworkView(); });
    on(Command::ToolTracer, [views] { views->newTracer(); });
    on(Command::Tracer, [views] { views->defaultTracer(); });
    on(Command::Genealogy, [views] { views->openGenealogy(); });
    QObject::connect(&main, &MainWindow::creatureWindowRequested, views,
                     &CreatureViews::showProperties);
    return views;
}

}  // namespace zo
