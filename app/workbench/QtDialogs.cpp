#include "QtDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "HelpViewer.h"

namespace zo {

Answer QtDialogs::message(const QString& text, const QString& title, Buttons buttons) {
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    if (buttons == Buttons::OkCancel) set = QMessageBox::Ok | QMessageBox::Cancel;
    if (buttons == Buttons::YesNo) set = QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(QMessageBox::NoIcon, title, text, set, parent_);
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& initial) {
    bool ok = false;
    QString text = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

namespace {
// Filters come as "description|pattern" pairs; Qt wants "description (pattern)"
// entries separated by ";;".
QString qtFilter(const QString& filter) {
    if (!filter.contains(u'|')) return filter;
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        entries << (description.contains(u'(')
                        ? description
                        : description + QStringLiteral(" (") + pattern + u')');
    }
    return entries.join(QStringLiteral(";;"));
}
}  // namespace

std::optional<QString> QtDialogs::file(const FileRequest& r) {
    QString start = r.directory;
    if (!r.fileName.isEmpty()) start = start.isEmpty() ? r.fileName : start + u'/' + r.fileName;
    const QString filter = qtFilter(r.filter);
    QString path = r.save ? QFileDialog::getSaveFileName(parent_, r.title, start, filter)
                          : QFileDialog::getOpenFileName(parent_, r.title, start, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

bool QtDialogs::document(const QString& path) {
    return HelpViewer::showFile(path, parent_) != nullptr;
}

}  // namespace zo
