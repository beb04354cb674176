#include "app/workbench/HelpViewer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include "app/workbench/QtDialogs.h"
#include "app/workbench/WindowPlaces.h"
#include "tests/support/GuiTestApp.h"

namespace {

// The viewer remembers its place: never in the user's own settings.
struct ScratchSettings : ::testing::Environment {
    QTemporaryDir dir;
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
};
::testing::Environment* const kScratchSettings =
    ::testing::AddGlobalTestEnvironment(new ScratchSettings);

// A guide long enough to scroll, with a link inside it, one to another page
// and one to a plug-in's text.
struct GuideFolder {
    QTemporaryDir dir;
    QString guide, other, text;

    GuideFolder() {
        QByteArray html =
            "<html><head><meta charset=\"utf-8\"><title>Guida di prova</title></head>"
            "<body><p><a href=\"#fine\">Vai alla fine</a> "
            "<a href=\"altra.html\">Altra pagina</a></p>";
        for (int i = 0; i < 200; ++i) html += "<p>Riga di riempimento.</p>";
        html +=
            "<h2><a name=\"fine\"></a>Fine</h2><p>Una parola rara, ancora rara.</p>"
            "</body></html>";
        guide = write("help.html", html);
        other = write("altra.html",
                      "<html><head><title>Altra</title></head><body><p>Seconda pagina.</p>"
                      "</body></html>");
        // Latin-1, CR LF, and markup that is only text.
        text = write("Talbrino_Prova.Txt", "Velocit\xe0   da 0 a 50\r\n<b>non grassetto</b>\r\n");
    }
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        return path;
    }
};

// Clicks the link whose text starts at the first occurrence of 'text'.
void clickLink(zo::HelpViewer* v, const QString& text) {
    QTextBrowser* b = v->browser();
    QTextCursor c = b->document()->find(text);
    ASSERT_FALSE(c.isNull()) << text.toStdString();
    b->setTextCursor(QTextCursor(b->document()));  // keep the view where it is
    QTextCursor inside(b->document());
    inside.setPosition(c.selectionStart() + 1);
    const QPoint at = b->cursorRect(inside).center();
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, at);
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(HelpViewer, FollowsLinksGoesBackAndFindsText) {
    GuideFolder folder;
    QWidget main;
    main.show();
    QPointer<zo::HelpViewer> v = zo::HelpViewer::showFile(folder.guide, &main);
    ASSERT_FALSE(v.isNull());
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->isWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));  // in front, taking the keys
    EXPECT_EQ(v->parentWidget(), &main);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Guida - Guida di prova"));
    EXPECT_EQ(v->browser()->source(), QUrl::fromLocalFile(folder.guide));
    EXPECT_EQ(v->browser()->verticalScrollBar()->value(), 0);

    // A link inside the page scrolls to its anchor; Back returns.
    clickLink(v, QStringLiteral("Vai alla fine"));
    EXPECT_EQ(v->browser()->source().fragment(), QStringLiteral("fine"));
    EXPECT_GT(v->browser()->verticalScrollBar()->value(), 0);
    v->back();
    EXPECT_EQ(v->browser()->source(), QUrl::fromLocalFile(folder.guide));
    EXPECT_EQ(v->browser()->verticalScrollBar()->value(), 0);

    // A relative link opens the other page here; Back, Forward and Home.
    clickLink(v, QStringLiteral("Altra pagina"));
    EXPECT_EQ(v->browser()->source(), QUrl::fromLocalFile(folder.other));
    EXPECT_TRUE(v->browser()->toPlainText().contains(QStringLiteral("Seconda pagina.")));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Guida - Altra"));
    v->back();
    EXPECT_EQ(v->browser()->source(), QUrl::fromLocalFile(folder.guide));
    v->forward();
    EXPECT_EQ(v->browser()->source(), QUrl::fromLocalFile(folder.other));
    v->home();
    EXPECT_EQ(v->browser()->source(), QUrl::fromLocalFile(folder.guide));

    // Ctrl+F opens the find bar; the search goes on and round; Escape closes the bar.
    EXPECT_FALSE(v->findBar()->isVisible());
    QTest::keyClick(v->browser(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(v->findBar()->isVisible());
    v->findField()->setText(QStringLiteral("rara"));
    EXPECT_TRUE(v->findNext());
    const int first = v->browser()->textCursor().selectionStart();
    EXPECT_EQ(v->browser()->textCursor().selectedText(), QStringLiteral("rara"));
    EXPECT_TRUE(v->findNext());
    EXPECT_GT(v->browser()->textCursor().selectionStart(), first);
    EXPECT_TRUE(v->findNext());  // round to the first again
    EXPECT_EQ(v->browser()->textCursor().selectionStart(), first);
    EXPECT_TRUE(v->findPrevious());
    EXPECT_GT(v->browser()->textCursor().selectionStart(), first);
    v->findField()->setText(QStringLiteral("assente"));
    EXPECT_FALSE(v->findNext());
    EXPECT_EQ(v->browser()->textCursor().selectedText(), QStringLiteral("rara"));  // kept
    QTest::keyClick(v->findField(), Qt::Key_Escape);
    EXPECT_FALSE(v->findBar()->isVisible());
    EXPECT_TRUE(v->isVisible());
    // The next Escape closes the window, and nothing is left behind.
    QTest::keyClick(v->browser(), Qt::Key_Escape);
    flushDeletes();
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(zo::HelpViewer::current(), nullptr);
}

TEST(HelpViewer, OneWindowShowsTheNewestDocumentAndPlainTextAsText) {
    GuideFolder folder;
    QWidget main;
    main.show();
    QPointer<zo::HelpViewer> v = zo::HelpViewer::showFile(folder.guide, &main);
    ASSERT_FALSE(v.isNull());
    v->showMinimized();

    // Asked again, the same window comes back to the front with the new document.
    EXPECT_EQ(zo::HelpViewer::showFile(folder.text, &main), v.data());
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->isMinimized());
    EXPECT_EQ(v->browser()->source(), QUrl::fromLocalFile(folder.text));
    const QString shown = v->browser()->toPlainText();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Velocità   da 0 a 50\n<b>non grassetto</b>")))
        << shown.toStdString();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Guida - Talbrino_Prova"));
    v->back();  // the guide is still in its history
    EXPECT_EQ(v->browser()->source(), QUrl::fromLocalFile(folder.guide));

    // What cannot be read is not shown, and the window keeps its page.
    EXPECT_EQ(zo::HelpViewer::showFile(folder.dir.filePath(QStringLiteral("manca.html")), &main),
              nullptr);
    EXPECT_EQ(v->browser()->source(), QUrl::fromLocalFile(folder.guide));

    // The dialog service opens documents in it, as a window of its parent.
    zo::QtDialogs service(&main);
    EXPECT_TRUE(service.document(folder.other));
    EXPECT_EQ(zo::HelpViewer::current(), v.data());
    EXPECT_EQ(v->browser()->source(), QUrl::fromLocalFile(folder.other));
    EXPECT_FALSE(service.document(folder.dir.filePath(QStringLiteral("manca.Txt"))));

    // Ctrl+W closes it too.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    QTest::keyClick(v->browser(), Qt::Key_W, Qt::ControlModifier);
    flushDeletes();
    EXPECT_TRUE(v.isNull());
    zo::QtDialogs parentless;
    EXPECT_TRUE(parentless.document(folder.guide));
    ASSERT_NE(zo::HelpViewer::current(), nullptr);
    EXPECT_EQ(zo::HelpViewer::current()->parentWidget(), nullptr);
    delete zo::HelpViewer::current();
}

TEST(HelpViewer, HelpAskedFromAWindowThatStaysOnTopComesUpAboveIt) {
    GuideFolder folder;
    QWidget main;
    main.show();
    QWidget dialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);  // as plug-in dialogs are
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QPointer<zo::HelpViewer> v = zo::HelpViewer::showFile(folder.text, &main);
    ASSERT_FALSE(v.isNull());
    EXPECT_TRUE(v->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(v->isVisible());

    // Asked from an ordinary window, it comes back as an ordinary window.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(zo::HelpViewer::showFile(folder.guide, &main), v.data());
    EXPECT_FALSE(v->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(v->isVisible());
    delete v.data();
}

TEST(HelpViewer, StaysAboveTheMainWindowAndComesBackWhereItWas) {
    GuideFolder folder;
    QSettings().remove(zo::places::kGuide);
    QWidget main;
    main.setGeometry(50, 50, 900, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    auto* inside = new QWidget(&main);  // asked from a widget of the main window
    QPointer<zo::HelpViewer> v = zo::HelpViewer::showFile(folder.guide, inside);
    ASSERT_FALSE(v.isNull());
    // Owned by the main window: a window of its own, kept above it.
    EXPECT_TRUE(v->isWindow());
    EXPECT_EQ(v->parentWidget(), &main);
    ASSERT_NE(v->windowHandle(), nullptr);
    EXPECT_EQ(v->windowHandle()->transientParent(), main.windowHandle());

    v->setGeometry(120, 140, 500, 400);
    v->close();
    flushDeletes();
    ASSERT_TRUE(v.isNull());
    v = zo::HelpViewer::showFile(folder.guide, &main);
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(v->geometry(), QRect(120, 140, 500, 400));
    delete v.data();
}

TEST(WindowPlaces, AStoredPlaceComesBackOnAScreen) {
    const QList<QRect> screens{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    const struct {
        QRect stored, expected;
    } cases[] = {
        {{100, 80, 600, 400}, {100, 80, 600, 400}},      // on the first screen: as it was
        {{1500, 100, 800, 600}, {1500, 100, 800, 600}},  // on the second
        {{5000, 3000, 600, 400}, {680, 624, 600, 400}},  // on none: onto the first
        {{-300, -200, 600, 400}, {0, 0, 600, 400}},      // partly off: pulled in
        {{1000, 900, 600, 400}, {1280, 680, 600, 400}},  // mostly on the second
        {{10, 10, 4000, 3000}, {1280, 0, 1920, 1080}},   // too large: shrunk to fit
    };
    for (const auto& c : cases)
        EXPECT_EQ(zo::places::keptOnScreen(c.stored, screens), c.expected)
            << c.stored.x() << "," << c.stored.y();

    QSettings().remove(zo::places::kMain);
    QWidget w;
    EXPECT_EQ(zo::places::restore(&w, zo::places::kMain), std::nullopt);  // nothing stored
    w.setGeometry(40, 60, 320, 240);
    zo::places::remember(&w, zo::places::kMain);
    QWidget again;
    EXPECT_EQ(zo::places::restore(&again, zo::places::kMain), std::optional<bool>(false));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(again.geometry(), zo::places::keptOnScreen(QRect(40, 60, 320, 240), {screen}));
}
