#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include "ArenaInteraction.h"
#include "ArenaView.h"
#include "RunControl.h"
#include "SimulationLoop.h"
#include "SimulationState.h"
#include "SmallWindows.h"

class QMdiArea;
class QMdiSubWindow;
class QLineEdit;

namespace zo {

// "Nuova Simulazione": collects the two numbers; the run control decides.
class NewSimulationDialog : public QWidget {
    Q_OBJECT
  public:
    explicit NewSimulationDialog(RunControl& run, QWidget* parent = nullptr);
    QLineEdit* countBox() const { return count_; }
    QLineEdit* cellsBox() const { return cells_; }
    void accept();
    void cancel();

  private:
    RunControl& run_;
    QLineEdit* count_;
    QLineEdit* cells_;
};

// "Informazioni simulazione": the figures taken once, when it opens.
class InfoWindow : public QWidget {
    Q_OBJECT
  public:
    InfoWindow(const SimulationInfo& info, QWidget* parent = nullptr);
    QString figure(int row) const;

  private:
    QList<QLineEdit*> figures_;
};

// The main window: toolbar, menus, the arena and the small windows.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(SimulationState& state, SimulationLoop& loop, RunControl& run,
               const QString& programDir, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Every toolbar and menu command, by its object name.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QMenu* popup() const { return nascosto_; }
    ArenaInteraction& mouse() { return mouse_; }
    ArenaWindow* arenaWindow() const { return arena_; }
    QMdiSubWindow* arenaSubWindow() const { return arenaSub_; }
    QMdiArea* area() const { return area_; }
    QCheckBox* cycleBox() const { return cycleBox_; }
    QCheckBox* perSecondBox() const { return perSecondBox_; }
    QLabel* cycleLabel() const { return cycleLabel_; }
    QLabel* perSecondLabel() const { return perSecondLabel_; }

    // The arena window at its start-up place and size, and the stored
    // background applied.
    void showArena();
    // Opens a child window of the main window (or raises it when open).
    QMdiSubWindow* showChild(QWidget* child);

    NewSimulationDialog* newSimulationDialog() const { return newForm_; }
    InfoWindow* infoWindow() const { return info_; }
    void openInfo();
    void openColour();
    void openComments();
    CommentsWindow* commentsWindow() const { return comments_; }

    // The settings file beside the program.
    QString settingsPath() const;

  signals:
    // The pop-up's "Proprietà", and creature and object dialogs requested
    // by the mouse, for the windows that other parts of the program open.
    void creatureWindowRequested(int position);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QAction* add(QMenu* menu, const QString& name, const QString& caption,
                 const QKeySequence& shortcut = {});
    void buildToolbar();
    void buildMenus();
    void connectModel();
    void applyStoredBackground();
    void setGraphicsPictures(bool on);

    SimulationState& s_;
    SimulationLoop& loop_;
    RunControl& run_;
    QString programDir_;
    ArenaInteraction mouse_;
    QMdiArea* area_ = nullptr;
    ArenaWindow* arena_ = nullptr;
    QMdiSubWindow* arenaSub_ = nullptr;
    QMenu* nascosto_ = nullptr;
    QMap<QString, QAction*> actions_;
    QMap<QString, QMenu*> menus_;
    QCheckBox* cycleBox_ = nullptr;
    QCheckBox* perSecondBox_ = nullptr;
    QLabel* cycleLabel_ = nullptr;
    QLabel* perSecondLabel_ = nullptr;
    bool bestOn_ = false;
    QPointer<NewSimulationDialog> newForm_;
    QPointer<InfoWindow> info_;
    QPointer<ColorWindow> colour_;
    QPointer<CommentsWindow> comments_;
};

}  // namespace zo
