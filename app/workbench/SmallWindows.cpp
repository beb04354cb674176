/*
 * Builds the program's About and News tool windows, provides keyboard closing for small windows,
 * and opens the help guide and the web site. Both windows share the same steps: a fixed size, a
 * backdrop painted for that size, lines of text placed by their y position, and an OK button in
 * the bottom-right corner. closeWithKeys adds Escape and Enter shortcuts to any window. The site
 * is opened through a replaceable function held in a function-local static, so setUrlOpener
 * changes what openSite calls.
 */
#include "SmallWindows.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include "Pictures.h"
#include "app/core/Twips.h"
#include "app/host/Language.h"
#include "app/persistence/BackgroundSettings.h"
#include "zo/Dialogs.h"

namespace zo {

namespace {
constexpr int twips(int t) {
    return twipsToPixels(t);
}

// The label belongs to the parent and sits at x 12. adjustSize fits it to its text, so callers
// position each line by its y alone.
QLabel* textLine(QWidget* parent, const QString& text, double points, bool bold, int y) {
    auto* label = new QLabel(text, parent);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    f.setBold(bold);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
    label->setPalette(pal);
    label->move(12, y);
    label->adjustSize();
    return label;
}

// Reads the window's size, so it must be called after setFixedSize. For example, with a width of
// 262, the button's left edge is at 178, leaving a 12 px gap on the right and a 10 px gap below.
QPushButton* okButton(QWidget* w) {
    auto* ok = new QPushButton(QStringLiteral("OK"), w);
    ok->setGeometry(w->width() - 84, w->height() - 34, 72, 24);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, w, &QWidget::close);
    closeWithKeys(w, ok);
    return ok;
}

// Created on first use. The default hands the URL to QDesktopServices.
UrlOpener& opener() {
    static UrlOpener current = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return current;
}
}  // namespace

// The picture is painted at the widget's current size, so call this after the size is fixed.
void setBackdrop(QWidget* w, int seed) {
    QPalette pal = w->palette();
    pal.setBrush(QPalette::Window, QBrush(pictures::backdrop(w->width(), w->height(), seed)));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void closeWithKeys(QWidget* window, QAbstractButton* defaultButton) {
    // The shortcuts are children of the window and are deleted with it. With
    // WidgetWithChildrenShortcut they fire only while focus is inside this window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, window, [window] {
        // Inside the main window the frame goes too, and the window with it.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            frame->close();
        else
            window->close();
    });
    if (!defaultButton) return;
    // Return is the main keyboard key and Enter the keypad key; both click the default button.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), window);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(enter, &QShortcut::activated, defaultButton, &QAbstractButton::click);
    }
}

QWidget* createAboutWindow(QWidget* parent) {
    // WA_DeleteOnClose makes the OK button's close also delete the window.
    auto* w = new QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    w->setObjectName(QStringLiteral("About"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("About ZO2 1.2"));
    w->setFixedSize(twips(3930), twips(2295));
    setBackdrop(w, 1);
    textLine(w, QStringLiteral("ZO2 World Simulator 1.2"), 9.75, true, 12);
    auto* line = new QFrame(w);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(12, 38, w->width() - 24, 2);
    textLine(
        w, QCoreApplication::translate("SmallWindows", "Realizzato dal gruppo di sviluppo di ZO2"),
        8.25, false, 48);
    textLine(w,
             QCoreApplication::translate("SmallWindows", "Guida: menu Help → Come iniziare? (F1)"),
             8.25, false, 68);
    okButton(w);
    return w;
}

QWidget* createNewsWindow(QWidget* parent) {
    auto* w = new QWidget(parent, Qt::Tool);
    w->setObjectName(QStringLiteral("News"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("ZO2 Release 1.2    05-05-2001"));
    w->setFixedSize(twips(5250), twips(2805));
    setBackdrop(w, 2);
    textLine(w, QStringLiteral("ZO2 Orvita Life Simulator Release 1.2"), 9.75, true, 10);
    // QT_TRANSLATE_NOOP only marks the strings for extraction. Translation happens at display
    // time, and a line with no translation is shown as written.
    const char* items[] = {
        "+ Evolution Tracer 1.0",
        QT_TRANSLATE_NOOP("SmallWindows", "+ Editor di commenti"),
        QT_TRANSLATE_NOOP("SmallWindows", "+ VMn con informazioni statistiche"),
        QT_TRANSLATE_NOOP("SmallWindows", "+ Rete di neuroni dinamica (cresce)"),
        QT_TRANSLATE_NOOP("SmallWindows", "+ Novità nei gestori sensi/oggetti/leggi"),
        QT_TRANSLATE_NOOP("SmallWindows", "+ Nuove macchine"),
        "+ Bug Fixed? ;)"};
    // Lines start at y 36 and step by 17 px, so the seventh line sits at y 138.
    int y = 36;
    for (const char* item : items) {
        textLine(w, QCoreApplication::translate("SmallWindows", item), 8.25, false, y);
        y += 17;
    }
    okButton(w);
    return w;
}

// Only openSite uses the opener; openHelp goes through showDocument.
void setUrlOpener(UrlOpener o) {
    opener() = std::move(o);
}

bool openHelp(const QString& programDir) {
    // The guide in the interface's language, else the Italian one.
    QString path = programDir + u'/' + language::helpFileName();
    // If the language-specific file is missing, help.html is used instead. The message is shown
    // when neither file exists, or when showDocument returns false.
    if (!QFileInfo(path).isFile()) path = programDir + QStringLiteral("/help.html");
    if (QFileInfo(path).isFile() && showDocument(path)) return true;
    showMessage(QCoreApplication::translate("Message", "Inpossibile trovare il file della guida."),
                QCoreApplication::translate("Message", "Help non trovato!"));
    return false;
}

void openSite() {
    // The opener's result is discarded.
    opener()(QUrl(kSiteAddress));
}

}  // namespace zo
