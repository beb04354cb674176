/*
 * Builds the one help window and sends each request to it. showFile makes the window on first use
 * and keeps it in a guarded pointer; it restores or centres the new window, opens the file,
 * matches its stay-on-top flag to the window that asked, and then raises it. The toolbar actions,
 * the find bar's buttons and the shortcuts call back, forward, home and the find methods. The
 * browser's history signals turn the arrows on and off. Closing stores the window's place and,
 * with delete-on-close, destroys it, so the pointer turns null and the next request builds a new
 * viewer.
 */
#include "HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "HelpBrowser.h"
#include "WindowPlaces.h"

namespace zo {

namespace {
// A QPointer in a function-local static turns null by itself once the viewer is deleted on close,
// so current() and showFile never see a dangling window.
QPointer<HelpViewer>& theViewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}
}  // namespace

// A dialog-type window: the window manager keeps it above the main window that
// owns it, while it keeps the buttons of an ordinary window.
HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Guida"));
    // Closing deletes the viewer, which empties theViewer()'s pointer; the next showFile then
    // builds and places a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Guida"));
    resize(720, 640);

    browser_ = new HelpBrowser(this);

    tools_ = new QToolBar(this);
    tools_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = tools_->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Indietro"));
    back->setObjectName(QStringLiteral("indietro"));
    back->setShortcut(QKeySequence::Back);
    // Off until the browser's backwardAvailable signal, connected below, reports a page to go back
    // to; forward works the same way.
    back->setEnabled(false);
    QAction* forward =
        tools_->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Avanti"));
    forward->setObjectName(QStringLiteral("avanti"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    QAction* start = tools_->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Inizio"));
    start->setObjectName(QStringLiteral("inizio"));
    start->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    tools_->addSeparator();
    QAction* find = tools_->addAction(tr("Cerca"));
    find->setObjectName(QStringLiteral("cerca"));
    find->setShortcut(QKeySequence::Find);
    find->setToolTip(tr("Cerca nel testo (Ctrl+F)"));
    // WindowShortcut makes the keys work anywhere in this window, the find field included, but not
    // in other windows of the program.
    for (QAction* a : {back, forward, start, find}) a->setShortcutContext(Qt::WindowShortcut);
    connect(back, &QAction::triggered, this, &HelpViewer::back);
    connect(forward, &QAction::triggered, this, &HelpViewer::forward);
    connect(start, &QAction::triggered, this, &HelpViewer::home);
    connect(find, &QAction::triggered, this, &HelpViewer::showFindBar);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // sourceChanged also fires when a link is followed, so the title tracks every page and not
    // only the file that was opened.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::updateTitle);

    findBar_ = new QWidget(this);
    auto* bar = new QHBoxLayout(findBar_);
    bar->setContentsMargins(4, 2, 4, 2);
    findField_ = new QLineEdit(findBar_);
    findField_->setClearButtonEnabled(true);
    findField_->setPlaceholderText(tr("Testo da cercare"));
    auto* previous = new QPushButton(tr("Precedente"), findBar_);
    auto* next = new QPushButton(tr("Successivo"), findBar_);
    auto* close = new QToolButton(findBar_);
    close->setText(tr("Chiudi"));
    close->setToolTip(tr("Chiudi la ricerca (Esc)"));
    findStatus_ = new QLabel(findBar_);
    bar->addWidget(new QLabel(tr("Trova:"), findBar_));
    bar->addWidget(findField_, 1);
    bar->addWidget(previous);
    bar->addWidget(next);
    bar->addWidget(findStatus_);
    bar->addWidget(close);
    findBar_->hide();
    connect(findField_, &QLineEdit::returnPressed, this, &HelpViewer::findNext);
    // Any edit clears a "Non trovato" left over from the last search, so the label only ever
    // describes the current text.
    connect(findField_, &QLineEdit::textEdited, this, [this] { findStatus_->clear(); });
    connect(next, &QPushButton::clicked, this, &HelpViewer::findNext);
    connect(previous, &QPushButton::clicked, this, &HelpViewer::findPrevious);
    connect(close, &QToolButton::clicked, this, &HelpViewer::hideFindBar);
    // Find-next and find-previous keys repeat the search without clicking, even while the find bar
    // is hidden.
    auto* again = new QShortcut(QKeySequence::FindNext, this);
    connect(again, &QShortcut::activated, this, &HelpViewer::findNext);
    auto* before = new QShortcut(QKeySequence::FindPrevious, this);
    connect(before, &QShortcut::activated, this, &HelpViewer::findPrevious);

    // Escape first closes the find bar, then the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &HelpViewer::escape);
    auto* closeWindow = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeWindow, &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools_);
    layout->addWidget(browser_, 1);
    layout->addWidget(findBar_);
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::closeEvent(QCloseEvent* event) {
    // The place is stored before the close goes on, because with WA_DeleteOnClose the widget is
    // about to be destroyed.
    places::remember(this, places::kGuide);
    QWidget::closeEvent(event);
}

HelpViewer* HelpViewer::current() {
    return theViewer().data();
}

HelpViewer* HelpViewer::showFile(const QString& path, QWidget* parent) {
    const QFileInfo info(path);
    // Checked before any window exists, so a missing or unreadable path never creates or shows a
    // viewer.
    if (!info.isFile() || !info.isReadable()) return nullptr;
    QPointer<HelpViewer>& viewer = theViewer();
    // Owned by the main window, so the window manager keeps it above it.
    QWidget* owner = parent ? parent->window() : nullptr;
    if (!viewer) {
        viewer = new HelpViewer(owner);
        // Only a viewer made here gets placed: a stored place wins; otherwise, if the owner is
        // visible, it is centred over it. An existing viewer keeps wherever the user moved it.
        if (places::restore(viewer, places::kGuide)) {
            // Where the user left it last time.
        } else if (owner && owner->isVisible()) {
            // Over the window it belongs to, not in a corner of the screen.
            viewer->move(owner->geometry().center() - viewer->rect().center());
        }
    }
    // A failed open returns null. A viewer made just above stays hidden; it still exists and will
    // be reused.
    if (!viewer->open(path)) return nullptr;
    // Plug-in dialogs stay above the other windows; help asked from one comes
    // up above it, and help asked from anywhere else does not stay on top.
    const QWidget* asking = QApplication::activeWindow();
    // The active window is read before show() and activateWindow() change it. The viewer itself as
    // the asker does not count, so help reopened from the viewer drops its on-top flag.
    const bool onTop =
        asking && asking != viewer && asking->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // Changing window flags hides the widget in Qt, so the flag is only set when it differs;
    // show() below makes the window visible again.
    if (viewer->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        viewer->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    viewer->show();
    // The native handles exist only after show(), so the transient parent is set afterwards. This
    // lets the window manager keep the viewer with its owner.
    if (owner && owner->windowHandle() && viewer->windowHandle())
        viewer->windowHandle()->setTransientParent(owner->windowHandle());
    // show() alone does not restore a minimised window, so it is brought back to normal size
    // before it is raised.
    if (viewer->isMinimized()) viewer->showNormal();
    viewer->raise();
    viewer->activateWindow();
    viewer->browser_->setFocus();
    return viewer;
}

bool HelpViewer::open(const QString& path) {
    QFile probe(path);
    // Opening and closing at once only tests that the file can be read. The browser reads it again
    // itself, through HelpBrowser::loadResource.
    if (!probe.open(QIODevice::ReadOnly)) return false;
    probe.close();
    // An absolute local-file URL, so HelpBrowser's isLocalFile checks apply and home() finds the
    // same file whatever the working folder.
    home_ = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    browser_->setSource(home_);
    // Called directly as well as on sourceChanged, so the title is right straight after every
    // open.
    updateTitle();
    return true;
}

void HelpViewer::back() {
    browser_->backward();
}

void HelpViewer::forward() {
    browser_->forward();
}

void HelpViewer::home() {
    // home_ stays empty until the first successful open, so Inizio does nothing before then.
    if (!home_.isEmpty()) browser_->setSource(home_);
}

void HelpViewer::showFindBar() {
    findBar_->show();
    findField_->setFocus();
    findField_->selectAll();
}

void HelpViewer::hideFindBar() {
    findBar_->hide();
    findStatus_->clear();
    browser_->setFocus();
}

bool HelpViewer::findNext() {
    return find(false);
}

bool HelpViewer::findPrevious() {
    return find(true);
}

bool HelpViewer::find(bool backwards) {
    const QString text = findField_->text();
    // An empty field searches nothing and leaves the status label as it was.
    if (text.isEmpty()) return false;
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // QTextBrowser::find starts at the current cursor, so repeated calls step from one match to
    // the next.
    bool found = browser_->find(text, flags);
    if (!found) {
        // Go round: start again from the other end.
        const QTextCursor keep = browser_->textCursor();
        QTextCursor from(browser_->document());
        from.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        browser_->setTextCursor(from);
        found = browser_->find(text, flags);
        // With no match anywhere, the old cursor and its selection come back, so a failed search
        // does not move the view.
        if (!found) browser_->setTextCursor(keep);
    }
    // Cleared on success, so "Non trovato" only stays while the last search failed.
    findStatus_->setText(found ? QString() : tr("Non trovato"));
    return found;
}

void HelpViewer::escape() {
    // Escape closes the find bar first, and the whole window only when the bar is already hidden.
    if (findBar_->isVisible())
        hideFindBar();
    else
        close();
}

void HelpViewer::updateTitle() {
    QString title = browser_->documentTitle();
    // For plain texts the title is the file's base name, from HelpBrowser's generated <title>. An
    // HTML page without a title falls back to the file name, e.g. "guida.htm" gives "Guida -
    // guida.htm"; with neither, the title is plain "Guida".
    if (title.isEmpty()) title = QFileInfo(browser_->source().path()).fileName();
    setWindowTitle(title.isEmpty() ? tr("Guida") : tr("Guida - %1").arg(title));
}

}  // namespace zo
