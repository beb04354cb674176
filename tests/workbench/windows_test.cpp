#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/persistence/BackgroundSettings.h"
#include "app/workbench/ColorWindow.h"
#include "app/workbench/CommentsWindow.h"
#include "app/workbench/SmallWindows.h"
#include "tests/support/Globals.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(ColorWindow, ChoicesApplyAtOnceAndSaveStoresTheLastOne) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(zo::BackgroundSettings::kFileName);

    // "Salva" with nothing chosen writes an empty line, read back as no default.
    {
        zo::ColorWindow w(ini);
        w.save();
        EXPECT_EQ(contents(ini), QByteArray("\r\n"));
        EXPECT_EQ(zo::BackgroundSettings::readDefault(ini), std::nullopt);
    }
    // Texture 2 then the square at row 2, column 4: the colour is what gets saved.
    zo::ColorWindow w(ini);
    QSignalSpy colours(&w, &zo::ColorWindow::colourChosen);
    QSignalSpy textures(&w, &zo::ColorWindow::textureChosen);
    w.chooseTexture(2);
    w.chooseColour(7);
    ASSERT_EQ(textures.count(), 1);
    EXPECT_EQ(textures[0][0].toInt(), 2);
    ASSERT_EQ(colours.count(), 1);
    EXPECT_EQ(colours[0][0].value<QColor>(), QColor(0, 192, 192));
    w.save();
    EXPECT_EQ(contents(ini), QByteArray("12632064\r\n"));
}

TEST(CommentsWindow, EveryEditReachesTheCommentAndReloadTakesItBack) {
    QString comment = QStringLiteral(" ");
    zo::CommentsWindow w([&] { return comment; }, [&](const QString& t) { comment = t; });
    EXPECT_EQ(w.editor()->toPlainText(), QStringLiteral(" "));
    w.editor()->setPlainText(QStringLiteral("prima riga\nseconda"));
    EXPECT_EQ(comment, QStringLiteral("prima riga\nseconda"));
    comment = QStringLiteral(" ");  // a new simulation
    w.reload();
    EXPECT_EQ(w.editor()->toPlainText(), QStringLiteral(" "));
    EXPECT_EQ(comment, QStringLiteral(" "));
}

// Records the addresses the program would open elsewhere, and puts the
// program's own opener back when the test ends.
struct RecordedOpener {
    QList<QUrl> opened;
    RecordedOpener() {
        zo::setUrlOpener([this](const QUrl& url) {
            opened << url;
            return false;
        });
    }
    ~RecordedOpener() {
        zo::setUrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    }
};

TEST(ProgramGuide, OpensTheProgramsGuideInTheViewerOrSaysItIsMissing) {
    ScriptedDialogsInstalled installed;
    const auto& scripted = installed.dialogs;
    RecordedOpener opener;
    const QList<QUrl>& opened = opener.opened;
    QTemporaryDir dir;
    EXPECT_FALSE(zo::openHelp(dir.path()));  // no guide
    EXPECT_TRUE(scripted->documents.empty());
    QFile doc(dir.filePath(QStringLiteral("help.html")));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    EXPECT_TRUE(zo::openHelp(dir.path()));
    scripted->showsDocuments = false;
    EXPECT_FALSE(zo::openHelp(dir.path()));  // a service without a viewer

    ASSERT_EQ(scripted->messages.size(), 2u);
    for (const auto& m : scripted->messages) {
        EXPECT_EQ(m.text, QStringLiteral("Inpossibile trovare il file della guida."));
        EXPECT_EQ(m.title, QStringLiteral("Help non trovato!"));
        EXPECT_EQ(m.buttons, zo::Buttons::Ok);
    }
    ASSERT_EQ(scripted->documents.size(), 2u);
    EXPECT_EQ(scripted->documents[0], doc.fileName());
    EXPECT_TRUE(opened.isEmpty());  // the guide never goes to an outside program
    zo::openSite();                 // a failing site command says nothing
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(scripted->messages.size(), 2u);
}
