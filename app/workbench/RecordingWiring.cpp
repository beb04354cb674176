/*
 * Wires the video and picture commands into the main window. The menu item and the toolbar button
 * share one toggle: it stops a running recording, or asks for a file and then a frame interval and
 * starts one. The recorder's recordingChanged signal is the single place that updates the item's
 * check mark, the button's icon and tooltip, and the status-bar label. Saving a picture asks for a
 * file and reports a failed write.
 */
#include "RecordingWiring.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

#include "MainWindow.h"
#include "Pictures.h"
#include "app/media/ArenaRecorder.h"
#include "app/persistence/FileNames.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {

void startRecording(ArenaRecorder& recorder) {
    FileRequest request;
    request.save = true;
    request.title = recording::kVideoTitle;
    request.filter = recording::kVideoFilter;
    request.fileName = QStringLiteral("arena.mp4");
    const auto chosen = askFile(request);
    // A cancelled dialog and an empty name both end the command before any interval is asked.
    if (!chosen || chosen->isEmpty()) return;
    const QString path = withExtension(*chosen, {QStringLiteral("mp4"), QStringLiteral("webm")});

    // A wrong interval is asked again, so the file need not be chosen again;
    // only Cancel ends the request.
    QString initial = QString::number(ArenaRecorder::kDefaultEvery);
    for (;;) {
        const auto typed = askText(recording::kEveryPrompt, recording::kVideoTitle, initial);
        if (!typed) return;
        bool ok = false;
        const int every = typed->trimmed().toInt(&ok);
        // Only whole numbers from 1 to kMaxEvery are accepted: "0", "-3" or "abc" fail either
        // toInt's check or the range check.
        if (ok && every >= 1 && every <= ArenaRecorder::kMaxEvery) {
            recorder.start(path, every);
            return;
        }
        showMessage(shownText(recording::kEveryRefused).arg(ArenaRecorder::kMaxEvery),
                    recording::kVideoTitle);
        // The refused text becomes the next prompt's initial value, so the user corrects it
        // instead of retyping it.
        initial = *typed;
    }
}

void savePicture(SimulationState& state, SimulationLoop& loop) {
    FileRequest request;
    request.save = true;
    request.title = recording::kPictureTitle;
    request.filter = recording::kPictureFilter;
    request.fileName = QStringLiteral("arena.png");
    const auto chosen = askFile(request);
    if (!chosen || chosen->isEmpty()) return;
    const QString path = withExtension(*chosen, {QStringLiteral("png")});
    // On failure the message includes the path, so the user sees which file could not be written.
    if (!saveArenaPicture(state, loop, path))
        showMessage(shownText(recording::kPictureFailed).arg(path), recording::kPictureTitle);
}

}  // namespace

ArenaRecorder* installRecordingCommands(MainWindow& main, SimulationState& state,
                                        SimulationLoop& loop) {
    // The main window is the Qt parent, so it deletes the recorder when it goes.
    auto* recorder = new ArenaRecorder(state, loop, &main);
    QAction* item = main.action(Command::RecordVideo);
    QAction* button = main.action(Command::ToolRecord);
    // Either control may start or stop a recording, so the choice is made from the recorder's
    // current state, not from the control's check state.
    auto toggle = [recorder] {
        if (recorder->isRecording())
            recorder->stop();
        else
            startRecording(*recorder);
    };
    // The recorder is the context object, so these connections end when the recorder is deleted.
    QObject::connect(item, &QAction::triggered, recorder, toggle);
    QObject::connect(button, &QAction::triggered, recorder, toggle);
    QObject::connect(
        recorder, &ArenaRecorder::recordingChanged, &main,
        [&main, recorder, item, button](bool on) {
            // The same slot serves a start or stop from either control, so the menu item is kept
            // in step even when the button was used.
            item->setChecked(on);
            button->setIcon(pictures::toolIcon(on ? QStringLiteral("registra_on")
                                                  : QStringLiteral("registra")));
            button->setToolTip(shownText(on ? recording::kStopTip : recording::kVideoTitle));
            // The label's tooltip shows the recording's path only while recording and is cleared
            // when it stops.
            main.recordingLabel()->setToolTip(on ? recorder->path() : QString());
            main.recordingLabel()->setVisible(on);
        });
    // A checkable item flips itself when chosen; the recorder says what is.
    QObject::connect(item, &QAction::triggered, recorder,
                     [item, recorder] { item->setChecked(recorder->isRecording()); });
    QObject::connect(main.action(Command::SavePicture), &QAction::triggered, &main,
                     [&state, &loop] { savePicture(state, loop); });
    return recorder;
}

}  // namespace zo
