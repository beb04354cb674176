#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

#include "ArenaInteraction.h"
#include "ArenaView.h"
#include "ArenaWindow.h"
#include "ColorWindow.h"
#include "Commands.h"
#include "CommentsWindow.h"
#include "FailuresWindow.h"
#include "InfoWindow.h"
#include "NewSimulationDialog.h"
#include "SmallWindows.h"
#include "WorldDocument.h"
#include "app/core/RunControl.h"
#include "app/core/SimulationLoop.h"
#include "app/core/SimulationState.h"
#include "app/core/WorldEdits.h"

class QMdiArea;
class QSlider;
class QMdiSubWindow;
class QLineEdit;
class QKeyEvent;

namespace zo {

// The main window: toolbar, menus, the arena and the small windows.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(SimulationState& state, SimulationLoop& loop, RunControl& run,
               const QString& programDir, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Every toolbar, menu and pop-up command.
    QAction* action(Command command) const;
    QMenu* menu(const QString& name) const;
    QMenu* popup() const { return nascosto_; }
    ArenaInteraction& mouse() { return mouse_; }
    SimulationState& state() { return s_; }
    ArenaWindow* arenaWindow() const { return arena_; }
    QMdiSubWindow* arenaSubWindow() const { return arenaSub_; }
    QMdiArea* area() const { return area_; }
    QCheckBox* cycleBox() const { return cycleBox_; }
    QCheckBox* perSecondBox() const { return perSecondBox_; }
    QLabel* cycleLabel() const { return cycleLabel_; }
    QLabel* perSecondLabel() const { return perSecondLabel_; }
    // The toolbar's "Velocità": a slider over the four speeds and its value.
    QSlider* speedSlider() const { return speedSlider_; }
    QLabel* speedLabel() const { return speedLabel_; }
    // The speed the user chose, kept in the user's settings.
    static inline const QString kSpeedKey = QStringLiteral("run/speed");

    // The arena window at its start-up place and size, and the stored
    // background applied.
    void showArena();
    // Opens a child window of the main window, closable from its frame and
    // with Ctrl+F4, or raises it when open; it takes the keyboard focus.
    QMdiSubWindow* showChild(QWidget* child);
    // Moves every child window back into the visible client area.
    void keepChildrenInView();
    // "Finestre": the child windows and the tool windows this one owns (the
    // managers, the creature windows, the tracers) side by side in rows, or
    // cascaded; sizes never change, so the arena keeps its size. "Chiudi
    // tutte" closes them all but the arena.
    void tileChildren();
    void cascadeChildren();
    void closeChildren();
    // Ctrl+F4: the active window of its own (a creature window, a tracer),
    // else the active child window, never the arena.
    void closeActiveChild();
    // The client area's point (x, y) on the screen, for top-level tool
    // windows that must open inside it.
    QPoint clientPoint(int x, int y) const;

    WorldDocument& document() { return document_; }
    // Before a changed world is replaced: Save / Discard / Cancel. True
    // when the world may go.
    bool confirmDiscard();
    // Exit: the unsaved-work question when there is any, else the plain one.
    bool confirmExit();
    static inline const QString kUnsavedText = QString::fromUtf8(QT_TRANSLATE_NOOP(
        "Message", "La simulazione è stata modificata. Salvarla prima di continuare?"));
    static inline const QString kUnsavedTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Conferma..."));
    static constexpr const char* kLanguageText =
        QT_TRANSLATE_NOOP("Message", "La lingua scelta sarà usata al prossimo avvio.");
    static constexpr const char* kLanguageTitle = QT_TRANSLATE_NOOP("Message", "Lingua");
    // Stores where this window and the guide are, for the next start.
    void rememberPlaces();

    // Status bar: a hint that stays until replaced, or a passing message.
    void showHint(const QString& text, int milliseconds = 0);
    QLabel* runStateLabel() const { return runState_; }
    QLabel* fileLabel() const { return fileLabel_; }
    QLabel* cycleStatusLabel() const { return cycleStatus_; }
    // Shown while the arena is being recorded.
    QLabel* recordingLabel() const { return recordLabel_; }
    // The note of failures passed over, and the window it opens.
    QLabel* failuresLabel() const { return failuresLabel_; }
    FailuresWindow* showFailures();
    // Refreshes the status bar and the open information window.
    void refreshStatus();

    NewSimulationDialog* newSimulationDialog() const { return newForm_; }
    InfoWindow* infoWindow() const { return info_; }
    void openInfo();
    void openColour();
    void openComments();
    CommentsWindow* commentsWindow() const { return comments_; }
    ColorWindow* colourWindow() const { return colour_; }

    // The settings file beside the program.
    QString settingsPath() const;

  signals:
    // The pop-up's "Proprietà", and creature and object dialogs requested
    // by the mouse, for the windows that other parts of the program open.
    void creatureWindowRequested(int position);
    // An edit of the world, its undo or its redo, or a single cycle run
    // while it waits: views of it refresh.
    void worldEdited();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Placed {
        QWidget* window;
        QSize size;
        bool tool;  // a window of its own, placed in screen coordinates
    };
    QList<QWidget*> toolWindows() const;
    // The arena first, then the other child windows, then the tool windows.
    QList<Placed> arrangedWindows() const;
    // At the client area's point.
    void place(const Placed& placed, QPoint client);
    void newSimulationFinished();
    void buildStatusBar();
    // Places the command's action at the end of menu.
    QAction* add(QMenu* menu, Command command);
    void buildToolbar();
    void buildMenus();
    void connectModel();
    void applyStoredBackground();
    void setGraphicsPictures(bool on);
    // The user's choice of speed: the loop's pace and the stored setting.
    void chooseSpeed(RunControl::Speed speed);
    void showSpeed(RunControl::Speed speed);
    void showCycleStatus();
    // "Annulla <edit>" and "Ripeti <edit>" as the history and the run allow.
    void refreshUndoItems();
    // The world holds something, changed since it was opened or saved.
    bool hasUnsavedWork();

    SimulationState& s_;
    SimulationLoop& loop_;
    RunControl& run_;
    QString programDir_;
    ArenaInteraction mouse_;
    QMdiArea* area_ = nullptr;
    ArenaWindow* arena_ = nullptr;
    QMdiSubWindow* arenaSub_ = nullptr;
    QMenu* nascosto_ = nullptr;
    std::array<QAction*, kCommandCount> actions_{};
    QMap<QString, QMenu*> menus_;
    QCheckBox* cycleBox_ = nullptr;
    QCheckBox* perSecondBox_ = nullptr;
    QLabel* cycleLabel_ = nullptr;
    QLabel* perSecondLabel_ = nullptr;
    QSlider* speedSlider_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    bool bestOn_ = false;
    QPointer<NewSimulationDialog> newForm_;
    QPointer<InfoWindow> info_;
    QPointer<ColorWindow> colour_;
    QPointer<CommentsWindow> comments_;
    QPointer<QWidget> about_;
    QPointer<QWidget> news_;
    WorldDocument document_;
    WorldSnapshot dragBefore_;
    QTimer status_;
    QLabel* runState_ = nullptr;
    QLabel* cycleStatus_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLabel* recordLabel_ = nullptr;
    QLabel* failuresLabel_ = nullptr;
    uint64_t failuresShown_ = 0;
    QPointer<FailuresWindow> failures_;
};

}  // namespace zo
