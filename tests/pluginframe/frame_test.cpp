/*
 * Tests the plugin frame's property dialog, its lazily loaded handle and its help lookup under a
 * running Qt application. Each test builds dialogs directly, drives them through their buttons,
 * close() and flushed deferred deletes, then checks what a user would see: window flags, fixed
 * size, captions, parenting and slider notes. The help tests install a scripted dialog service for
 * the fixture's lifetime, so help clicks are recorded as documents or messages instead of being
 * shown. The interface language is changed between cases, so each case sets it before checking.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "pluginframe/DialogHandle.h"
#include "pluginframe/PluginHelp.h"
#include "pluginframe/PropertyDialog.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"
#include "zo/InterfaceLanguage.h"

using namespace zo::frame;

namespace {

// No event loop runs in these tests, so objects whose deletion was posted would linger; this
// delivers the queued DeferredDelete events at once so a QPointer check sees whether the object is
// really gone.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The member initializer runs before the constructor body, so setDialogs receives a live service;
// the destructor removes it so later tests do not record into a dead fixture.
struct Help : ::testing::Test {
    Help() { zo::setDialogs(scripted); }
    ~Help() override { zo::setDialogs(nullptr); }
    std::shared_ptr<zo::ScriptedDialogs> scripted = std::make_shared<zo::ScriptedDialogs>();
};

// Only its address matters: it lies in this test program's own binary, which helpFileOf uses to
// find the folder beside it.
const char anchorInThisProgram = 0;

}  // namespace

// Checks both variants of the dialog. With sliders it gets the preset box and the short labels
// "Ok" and "?", and it stays on top. Without sliders it has no box and gets "OK" and "Help".
TEST(PropertyDialog, TopStripWithAndWithoutSliders) {
    PropertyDialog with({.caption = "Talbrino Prova 1.0", .topMost = true});
    ZoSlide* energia = with.addSlider(QStringLiteral("Energia"), 1000);
    with.addSlider(QStringLiteral("Morsi"), 200);
    // The preset box shows its name, offers nothing and takes no typing.
    ASSERT_NE(with.presetBox(), nullptr);
    EXPECT_FALSE(with.presetBox()->isEditable());
    EXPECT_EQ(with.presetBox()->placeholderText(), QStringLiteral("Predefinito"));
    EXPECT_EQ(with.presetBox()->currentIndex(), -1);
    EXPECT_EQ(with.presetBox()->count(), 0);
    EXPECT_EQ(with.okButton()->text(), QStringLiteral("Ok"));
    EXPECT_EQ(with.helpButton()->text(), QStringLiteral("?"));
    EXPECT_EQ(with.windowTitle(), QStringLiteral("Talbrino Prova 1.0"));
    EXPECT_EQ(with.sliderCount(), 2);
    EXPECT_EQ(with.slider(0), energia);
    EXPECT_EQ(energia->Text(), QStringLiteral("Energia"));
    EXPECT_EQ(energia->Max, 1000);
    EXPECT_EQ(with.slider(1)->Max, 200);

    const Qt::WindowFlags f = with.windowFlags();
    EXPECT_TRUE(f & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(with.isModal());
    // Fixed size is checked only after present(), once the layout has set the dialog's size.
    with.present();
    EXPECT_EQ(with.minimumSize(), with.maximumSize());  // fixed size

    PropertyDialog without({.caption = "Talbrino Muro 1.0", .withSliders = false});
    EXPECT_EQ(without.presetBox(), nullptr);
    EXPECT_EQ(without.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(without.helpButton()->text(), QStringLiteral("Help"));
    EXPECT_FALSE(without.windowFlags() & Qt::WindowStaysOnTopHint);
}

// HideAndClose destroys the dialog once OK's deletion is flushed. HideOnly keeps the object alive
// and hidden, yet closing it still destroys it.
TEST(PropertyDialog, OkHidesAndClosesOrOnlyHides) {
    QPointer<PropertyDialog> closing = new PropertyDialog({.ok = OkAction::HideAndClose});
    closing->present();
    closing->okButton()->click();
    flushDeletes();
    EXPECT_TRUE(closing.isNull());

    QPointer<PropertyDialog> hiding = new PropertyDialog({.ok = OkAction::HideOnly});
    hiding->present();
    hiding->okButton()->click();
    flushDeletes();
    ASSERT_FALSE(hiding.isNull());
    EXPECT_FALSE(hiding->isVisible());
    // The close box unloads every dialog.
    hiding->present();
    hiding->close();
    flushDeletes();
    EXPECT_TRUE(hiding.isNull());
}

// load() calls the factory only while nothing is loaded. After the dialog closes and its deletion
// is flushed, loaded() is null and the next load builds a new one, so made goes from 1 to 2.
TEST(DialogHandle, LoadsOnceReloadsAfterCloseAndGoesWithItsOwner) {
    QPointer<PropertyDialog> first;
    int made = 0;
    auto make = [&] {
        ++made;
        return new PropertyDialog({});
    };
    {
        DialogHandle<PropertyDialog> ciao;
        EXPECT_EQ(ciao.loaded(), nullptr);
        first = ciao.load(make);
        EXPECT_EQ(ciao.load(make), first.data());
        EXPECT_EQ(made, 1);
        first->present();
        first->close();
        flushDeletes();
        EXPECT_EQ(ciao.loaded(), nullptr);
        QPointer<PropertyDialog> second = ciao.load(make);
        EXPECT_EQ(made, 2);
        // Keeps the second dialog in the outer pointer, so the check after the block shows whether
        // the handle's destruction took that dialog with it.
        first = second;
    }
    EXPECT_TRUE(first.isNull());
}

TEST_F(Help, ShowsTheLibrarysTextThroughTheServiceOrSaysThereIsNone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.filePath(QStringLiteral("Talbrino_Prova.Txt"));
    QFile f(present);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Aiuto\r\n");
    f.close();
    const QString missing = dir.filePath(QStringLiteral("Talbrino_Manca.Txt"));
    // Each row gives the help file, whether the viewer accepts documents, the dialog variant, and
    // whether the text should end up shown without a warning.
    struct Case {
        QString file;
        bool viewerShows;
        bool withSliders;  // "?" or "Help"
        bool shown;
    } cases[] = {
        {present, true, true, true},    {present, true, false, true},
        {missing, true, true, false},    // nothing to show
        {present, false, false, false},  // the service has no viewer
        {QString(), true, true, false},  // no help file at all
    };
    for (const Case& c : cases) {
        // Records are cleared and the viewer's behaviour is reset on every pass, so each case sees
        // only its own click.
        scripted->documents.clear();
        scripted->messages.clear();
        scripted->showsDocuments = c.viewerShows;
        PropertyDialog d({.helpFile = c.file, .withSliders = c.withSliders});
        d.helpButton()->click();
        if (c.shown) {
            EXPECT_EQ(scripted->documents, std::vector<QString>{c.file});
            EXPECT_TRUE(scripted->messages.empty());
            continue;
        }
        // A missing file never reaches the viewer.
        EXPECT_EQ(scripted->documents.size(), c.viewerShows ? 0u : 1u) << c.file.toStdString();
        ASSERT_EQ(scripted->messages.size(), 1u) << c.file.toStdString();
        EXPECT_EQ(scripted->messages[0].text,
                  QStringLiteral("Non è disponibile Help per questa macchina"));
        EXPECT_EQ(scripted->messages[0].title, QStringLiteral("Attenzione!"));
        EXPECT_EQ(scripted->messages[0].buttons, zo::Buttons::Ok);
    }
}

// The help button picks the text in the interface's language, and the
// Italian one where a library has no translation.
TEST_F(Help, PicksTheTextInTheInterfacesLanguageOrFallsBackToItalian) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The files are created empty; only whether they exist affects which one is chosen.
    auto make = [&](const char* name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    };
    const QString both = make("Talbrino_Due.Txt");
    // A translation is named after the Italian file with "_" and the language code before ".Txt",
    // as in "Talbrino_Due_en.Txt".
    const QString bothEnglish = make("Talbrino_Due_en.Txt");
    const QString italianOnly = make("Talbrino_Solo.Txt");
    const struct {
        const char* language;
        QString file, shown;
    } cases[] = {
        {"it", both, both}, {"en", both, bothEnglish},    {"en", italianOnly, italianOnly},
        {"fr", both, both}, {"en", QString(), QString()},
    };
    for (const auto& c : cases) {
        zo::setInterfaceLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(localHelpFile(c.file), c.shown) << c.language << " " << c.file.toStdString();
    }
    // Through the dialog's button.
    scripted->documents.clear();
    zo::setInterfaceLanguage(QStringLiteral("en"));
    PropertyDialog d({.helpFile = italianOnly});
    d.helpButton()->click();
    PropertyDialog e({.helpFile = both});
    e.helpButton()->click();
    zo::setInterfaceLanguage(QStringLiteral("it"));
    e.helpButton()->click();
    // Traced: d in English has no translation and gives italianOnly; e in English gives
    // bothEnglish; e again after switching to Italian gives both. The language is read at each
    // click, not when the dialog is built.
    EXPECT_EQ(scripted->documents, (std::vector<QString>{italianOnly, bothEnglish, both}));
    EXPECT_TRUE(scripted->messages.empty());
}

TEST(PluginHelp, HelpFileLiesBesideTheLibrary) {
    // Because the anchor lives in the test executable, the help file is expected in the
    // application's folder, named with ".Txt" added.
    EXPECT_EQ(helpFileOf(&anchorInThisProgram, QStringLiteral("Talbrino_Moto")),
              QDir(QCoreApplication::applicationDirPath()).filePath("Talbrino_Moto.Txt"));
    // showHelp lives in the binary placed in ZO_PROGRAM_DIR. Both sides are canonicalized so links
    // or relative forms do not break the comparison.
    EXPECT_EQ(QDir(libraryFolderOf(reinterpret_cast<const void*>(&showHelp))).canonicalPath(),
              QDir(QStringLiteral(ZO_PROGRAM_DIR)).canonicalPath());
}

// Passing kNotSavedNote attaches a label to that slider only; a slider added without it has no
// note.
TEST(PropertyDialog, NoteStandsBesideASettingFilesDoNotKeep) {
    PropertyDialog d({});
    d.addSlider(QStringLiteral("Energia"), 1000, kNotSavedNote);
    d.addSlider(QStringLiteral("Morsi"), 200);
    ASSERT_NE(d.sliderNote(0), nullptr);
    EXPECT_EQ(d.sliderNote(0)->text(), QStringLiteral("(non salvato con il mondo)"));
    EXPECT_EQ(d.sliderNote(1), nullptr);
    d.present();
    const QRect slider = d.slider(0)->geometry();
    const QRect note = d.sliderNote(0)->geometry();
    EXPECT_TRUE(d.sliderNote(0)->isVisible());
    // The note must sit right of the slider, overlap it vertically and end inside the dialog's
    // width.
    EXPECT_GT(note.left(), slider.right());  // beside it, not under it
    EXPECT_TRUE(note.top() < slider.bottom() && note.bottom() > slider.top());
    EXPECT_LE(note.right(), d.width());  // and whole
}

// A title bar draws the caption beside an icon and its buttons; a dialog
// narrower than that cuts the caption.
TEST(PropertyDialog, WideEnoughForItsWholeCaption) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (bool withSliders : {true, false}) {
        PropertyDialog d(
            {.caption = QStringLiteral("Talbrino Muro 1.0"), .withSliders = withSliders});
        d.present();
        // The extra 60 pixels beyond the bold title's advance leave room for the icon and the
        // title bar buttons.
        EXPECT_GT(d.captionWidth(), QFontMetrics(bold).horizontalAdvance(d.windowTitle()) + 60);
        EXPECT_GE(d.width(), d.captionWidth());
        // A caption given later, as the timer's display name is, counts as well.
        d.setWindowTitle(QStringLiteral("Talbrino Timer Generator 1.0  [5]"));
        // No event loop runs, so the layout is activated by hand to apply the wider minimum that
        // the new title needs.
        d.layout()->activate();
        EXPECT_GE(d.width(), d.captionWidth()) << withSliders;
        EXPECT_EQ(d.minimumSize(), d.maximumSize());  // still fixed
    }
}

TEST(PropertyDialog, ParentlessDialogOpensAsAWindowOfTheOneInUse) {
    QMainWindow main;
    main.show();
    main.activateWindow();
    // Activation is handled through events, so these are processed before the active window is
    // asserted.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &main);

    auto* d =
        new PropertyDialog({.caption = QStringLiteral("Talbrino Prova 1.0"), .topMost = true});
    d->present();
    EXPECT_EQ(d->parentWidget(), &main);
    EXPECT_TRUE(d->isWindow());
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);  // its flags stay
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCoreApplication::processEvents();  // it takes the keyboard once the call is done
    EXPECT_EQ(QApplication::activeWindow(), d);

    // A window in use that goes away when closed would take the dialog along:
    // the main window holds it instead.
    auto* passing = new QWidget(&main, Qt::Window);
    passing->setAttribute(Qt::WA_DeleteOnClose);
    passing->show();
    passing->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), passing);
    QPointer<PropertyDialog> second = new PropertyDialog({});
    second->present();
    EXPECT_EQ(second->parentWidget(), &main);
    passing->close();
    flushDeletes();
    EXPECT_FALSE(second.isNull());

    // Opened by a menu's command, while the menu is the active window: the
    // main window holds it, so it does not hide and come back with the menu.
    QMenu menu(&main);
    QAction* item = menu.addAction(QStringLiteral("Inserisci"));
    QPointer<PropertyDialog> fromMenu;
    QObject::connect(item, &QAction::triggered, [&] {
        fromMenu = new PropertyDialog({});
        fromMenu->present();
    });
    // A zero timer fires once menu.exec() has entered its own loop. It triggers the action only if
    // the menu really became active, and it always closes the menu so exec() returns.
    QTimer::singleShot(0, [&] {
        if (QApplication::activeWindow() == &menu || QApplication::activePopupWidget() == &menu)
            item->trigger();
        menu.close();
    });
    menu.exec(main.geometry().center());
    // If the menu never became active the action never ran, so the remaining checks would have
    // nothing to test.
    ASSERT_FALSE(fromMenu.isNull());
    EXPECT_EQ(fromMenu->parentWidget(), &main);
    EXPECT_TRUE(fromMenu->isVisible());

    // A dialog that has a parent keeps it.
    QWidget other;
    // A parent given to the constructor takes precedence over the active window.
    auto* owned = new PropertyDialog({}, &other);
    owned->present();
    EXPECT_EQ(owned->parentWidget(), &other);
}
