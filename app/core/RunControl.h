#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>

#include "Population.h"
#include "SimulationLoop.h"
#include "SimulationState.h"

namespace zo {

// The figures of the simulation information window.
struct SimulationInfo {
    int creatures = 0;
    QString meanCells;  // mean Ncelle; "0" without creatures
    int senses = 0;
    int laws = 0;
    int objects = 0;
};

// Starting, pausing and counting, and the commands that create or empty a
// population: the model behind the toolbar, the menus and the
// new-simulation dialog. The views show what its signals say.
class RunControl : public QObject {
    Q_OBJECT
  public:
    static inline const QString kNoSimulationText =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Creare una nuova simulazione File -> Nuova"));
    static inline const QString kNoSimulationTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Attenzione"));
    static inline const QString kExitText = QStringLiteral(
        QT_TRANSLATE_NOOP("Message", "Si vuole realmente abbandonare la simulazione? "));
    static inline const QString kExitTitle =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Conferma..."));
    static inline const QString kEmptyCaption =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", " [Nuova Simulazione] "));
    // The arena's caption right after start-up.
    static inline const QString kStartupCaption =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", " [Nuova Simulazione]"));
    static constexpr int kBlinkMs = 150;
    static constexpr int kSecondMs = 1000;

    // The pictures the Play button shows: its own, or one of the two it
    // blinks between.
    enum class PlayPicture { Own, Image4, Image5 };

    // How fast a run with a window goes: "Lenta", "Normale", "Veloce", or
    // "Massima", as fast as the machine goes.
    enum class Speed { Slow, Normal, Fast, Max };
    static constexpr Speed kDefaultSpeed = Speed::Normal;
    // Cycles per second; 0 for no limit.
    static int cyclesPerSecond(Speed speed);

    RunControl(SimulationState& state, SimulationLoop& loop, QObject* parent = nullptr);
    ~RunControl() override;

    // "Avvia": false, with a message and nothing changed, without a simulation.
    bool play();
    // "Pausa": the loop stops at the end of its current cycle.
    void pause();
    // "Un ciclo": one cycle while the world waits; a running world pauses
    // at the end of its cycle instead. Without a simulation, the message
    // of "Avvia". True when a cycle ran.
    bool step();

    // Paces the loop; the model starts at Speed::Max, as runs without a
    // window go.
    void setSpeed(Speed speed);
    Speed speed() const { return speed_; }

    bool isBlinking() const { return blink_.isActive(); }
    void startBlinking();
    void stopBlinking();
    void blinkTick();
    PlayPicture playPicture() const { return playPicture_; }
    // The "Pausa" menu item: off until the first successful Play.
    bool pauseItemEnabled() const { return pauseItemEnabled_; }

    // Check box "Cicli:": while checked, every cycle shows its count. Checked
    // or not, the counter shows the count where the world waits and after
    // every command that sets it.
    void setCycleCounterShown(bool shown);
    QString cycleCounterText() const { return cycleText_; }
    // Check box "Cicli/Sec": checking starts a new reading each second.
    void setCyclesPerSecondShown(bool shown);
    bool isCountingSeconds() const { return second_.isActive(); }
    void secondTick();
    QString cyclesPerSecondText() const { return perSecondText_; }

    // "Pulisci arena".
    void clearArena();
    SimulationInfo info() const;
    // "&Esci " and closing the main window: true when the user confirms.
    bool confirmExit();

    // Menu "&Nuova simulazione   ": pauses and asks for the dialog.
    void newSimulationCommand();
    // Toolbar "Nuova simulazione": no simulation and no plug-ins any more.
    void emptySimulation();
    // "OK" of the dialog: false, with a message and nothing changed, for a
    // refused entry (the dialog then stays open); otherwise the new
    // population runs.
    bool acceptNewSimulation(const QString& countText, const QString& ncelleText);
    // "Annulla" of the dialog.
    void cancelNewSimulation();
    // "Inserisci Creature" and "Nuove Creature".
    int insertCreatures();

  signals:
    void playPictureChanged(PlayPicture picture);
    void pauseItemEnabledChanged(bool enabled);
    void cycleCounterChanged(const QString& text);
    void cyclesPerSecondChanged(const QString& text);
    void newSimulationDialogRequested();
    void arenaCaptionChanged(const QString& caption);
    void speedChanged(Speed speed);
    // The arena surface was cleared by a command.
    void arenaChanged();

  private:
    void showPicture(PlayPicture p);
    void cycleDone(int32_t cicli);
    void showCycleCount();

    SimulationState& s_;
    SimulationLoop& loop_;
    QTimer blink_;
    QTimer second_;
    PlayPicture playPicture_ = PlayPicture::Own;
    bool pauseItemEnabled_ = false;
    bool cycleCounterShown_ = false;
    Speed speed_ = Speed::Max;
    QString cycleText_ = QStringLiteral("0");
    QString perSecondText_ = QStringLiteral("0");
};

// The start-up sequence, one step per second: plug-in discovery, the windows
// shown, the splash closed.
class Startup : public QObject {
    Q_OBJECT
  public:
    static inline const QString kLoadingText =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Carica Plug-In"));
    static inline const QString kStartingText =
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "Avvia simulatore"));
    static inline const QString kVersion = QStringLiteral("1.2");
    // The arena window's place and outer size in the main window, in twips.
    static constexpr int kArenaLeft = 800;
    static constexpr int kArenaTop = 800;
    static constexpr int kArenaWidth = 7140;
    static constexpr int kArenaHeight = 6170;

    explicit Startup(QObject* parent = nullptr);
    void start();
    void tick();
    int ticks() const { return ticks_; }
    QString status() const { return status_; }

  signals:
    void statusChanged(const QString& text);
    void discoverPlugins();
    void showWindows();
    void closeSplash();

  private:
    QTimer timer_;
    int ticks_ = 0;
    QString status_;
};

}  // namespace zo
