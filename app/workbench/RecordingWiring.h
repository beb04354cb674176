#pragma once

#include <QCoreApplication>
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
inline const QString kVideoTitle = QStringLiteral(QT_TRANSLATE_NOOP("Message", "Registra video"));
inline const QString kVideoFilter =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "Video MP4 (*.mp4);;Video WebM (*.webm)"));
inline const QString kEveryPrompt =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "Un fotogramma ogni quanti cicli?"));
inline const QString kEveryRefused =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "Scrivere un numero intero da 1 a %1."));
inline const QString kPictureTitle =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "Salva immagine arena"));
inline const QString kPictureFilter =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "Immagini PNG (*.png)"));
inline const QString kPictureFailed =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "Impossibile scrivere l'immagine\n%1"));
inline const QString kStopTip = QStringLiteral(QT_TRANSLATE_NOOP("Message", "Ferma registrazione"));
}  // namespace recording

}  // namespace zo
