#pragma once

#include <QString>

namespace zo {

class ArenaRecorder;
class MainWindow;
class SimulationLoop;
class SimulationState;

// "Registra video…" (menu and toolbar: the same command starts and stops
// it, the status bar marks it) and "Salva immagine arena…". The recorder
// lives as long as the window and closes its file when the window goes.
ArenaRecorder* installRecordingCommands(MainWindow& main, SimulationState& state,
                                        SimulationLoop& loop);

// The texts of the two commands' boxes.
namespace recording {
inline const QString kVideoTitle = QStringLiteral("Registra video");
inline const QString kVideoFilter = QStringLiteral("Video MP4 (*.mp4);;Video WebM (*.webm)");
inline const QString kEveryPrompt = QStringLiteral("Un fotogramma ogni quanti cicli?");
inline const QString kEveryRefused = QStringLiteral("Scrivere un numero intero da 1 a %1.");
inline const QString kPictureTitle = QStringLiteral("Salva immagine arena");
inline const QString kPictureFilter = QStringLiteral("Immagini PNG (*.png)");
inline const QString kPictureFailed = QStringLiteral("Impossibile scrivere l'immagine\n%1");
inline const QString kStopTip = QStringLiteral("Ferma registrazione");
}  // namespace recording

}  // namespace zo
