/*
 * Answers the program's dialog requests with Qt's standard boxes: messages with a fixed set of
 * button choices, one-line text input, open and save file choices, and opening a document in the
 * help viewer. Each box gets as parent the modal box or the active window, when there is one, so
 * it appears over what the user is looking at. Titles, texts and filters pass through shownText
 * before they are shown. File choices start from the folder that FolderMemory keeps, and a chosen
 * file updates it.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include "FolderMemory.h"
#include "HelpViewer.h"

namespace zo {

// Prefers the modal box in progress, then the active window, and only then parent_, which may be
// null.
QWidget* QtDialogs::dialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return parent_;
}

namespace {
// A question hidden behind a window that stays on top (a manager, a
// plug-in's dialog) would be answered blind: it goes above them all.
void keepAboveToolWindows(QWidget& box) {
    // One stay-on-top window is enough, so the search stops at the first visible one; the box
    // itself is skipped.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &box && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
    }
}
}  // namespace

Answer QtDialogs::message(const QString& text, const QString& title, Buttons buttons) {
    // Starts with no icon and no buttons; the buttons are chosen below, from buttons.
    QMessageBox box(QMessageBox::NoIcon, shownText(title), shownText(text), QMessageBox::NoButton,
                    dialogParent());
    keepAboveToolWindows(box);
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::SaveDiscardCancel:
            box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            // These buttons get translated labels in the "Message" context, and Save is the
            // default, so Return saves.
            box.button(QMessageBox::Save)->setText(QCoreApplication::translate("Message", "Salva"));
            box.button(QMessageBox::Discard)
                ->setText(QCoreApplication::translate("Message", "Non salvare"));
            box.button(QMessageBox::Cancel)
                ->setText(QCoreApplication::translate("Message", "Annulla"));
            box.setDefaultButton(QMessageBox::Save);
            break;
    }
    // The box is shown, raised and activated before exec, so it comes in front and takes the
    // keyboard.
    box.show();
    box.raise();
    box.activateWindow();
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Save:
            return Answer::Save;
        case QMessageBox::Discard:
            return Answer::Discard;
        default:
            // Closed without a button: the answer that changes nothing.
            if (buttons == Buttons::YesNo) return Answer::No;
            if (buttons == Buttons::Ok) return Answer::Ok;
            return Answer::Cancel;
    }
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& initial) {
    bool ok = false;
    // Cancel gives nullopt; OK with an empty field gives an empty string, which counts as an
    // answer.
    QString text = QInputDialog::getText(dialogParent(), shownText(title), shownText(prompt),
                                         QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

namespace {
// Filters come as "description|pattern" pairs; Qt wants "description (pattern)"
// entries separated by ";;".
QString qtFilter(const QString& filter) {
    // Text without '|' is taken to be in Qt's form already and is returned unchanged.
    if (!filter.contains(u'|')) return filter;
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Parts are read two at a time, and an odd last part, having no pattern, is dropped:
    // "Text|*.txt|All|*.*" becomes "Text (*.txt);;All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        // A description that already shows a bracket is kept as it is, so its patterns are not
        // added twice.
        entries << (description.contains(u'(')
                        ? description
                        : description + QStringLiteral(" (") + pattern + u')');
    }
    return entries.join(QStringLiteral(";;"));
}
}  // namespace

std::optional<QString> QtDialogs::file(const FileRequest& r) {
    QString start = FolderMemory::startFolder(r);
    // A suggested file name is joined to the remembered folder, or stands alone when there is no
    // folder.
    if (!r.fileName.isEmpty()) start = start.isEmpty() ? r.fileName : start + u'/' + r.fileName;
    const QString filter = qtFilter(shownText(r.filter));
    const QString title = shownText(r.title);
    QWidget* parent = dialogParent();
    QString path = r.save ? QFileDialog::getSaveFileName(parent, title, start, filter)
                          : QFileDialog::getOpenFileName(parent, title, start, filter);
    // An empty path means the user cancelled; the folder is remembered only when a file was
    // chosen.
    if (path.isEmpty()) return std::nullopt;
    FolderMemory::remember(path);
    return path;
}

bool QtDialogs::document(const QString& path) {
    // Parented to parent_ rather than to dialogParent(); returns true when the viewer gave back a
    // window.
    return HelpViewer::showFile(path, parent_) != nullptr;
}

}  // namespace zo
