/*
 * A fixed-size tool window holding a plain text editor tied to two callbacks: read_ supplies the
 * comment and write_ receives it after every edit. The loading_ flag keeps reload's own
 * setPlainText from being written back.
 */
#include "CommentsWindow.h"

#include <QPlainTextEdit>

#include "SmallWindows.h"
#include "app/core/Twips.h"

namespace zo {

namespace {
constexpr int twips(int t) {
    return twipsToPixels(t);
}
}  // namespace

CommentsWindow::CommentsWindow(std::function<QString()> read,
                               std::function<void(const QString&)> write, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint),
      read_(std::move(read)),
      write_(std::move(write)) {
    setObjectName(QStringLiteral("Commenti"));
    setWindowTitle(tr("Editor testo."));
    setFixedSize(twips(5790), twips(3240));
    setBackdrop(this, 3);
    editor_ = new QPlainTextEdit(this);
    editor_->setGeometry(twips(45), twips(45), twips(5685), twips(3135));
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    editor_->setFont(f);
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, QColor(190, 191, 201));
    pal.setColor(QPalette::Text, Qt::black);
    editor_->setPalette(pal);
    // textChanged fires for programmatic changes as well as for typing, so the flag is what tells
    // the two apart.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_) write_(editor_->toPlainText());
    });
    // The text is loaded only after the connection exists, and reload raises loading_ first, so
    // opening the window writes nothing back.
    reload();
}

void CommentsWindow::reload() {
    loading_ = true;
    editor_->setPlainText(read_());
    loading_ = false;
}

}  // namespace zo
