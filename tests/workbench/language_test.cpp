// The interface in English: the translation file is complete and current,
// and the real workbench built after it is installed shows no Italian in its
// menus, its message boxes or Qt's own buttons.
#include "app/host/Language.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "app/core/ProductInfo.h"
#include "app/host/PluginCatalogue.h"
#include "app/persistence/DnaFile.h"
#include "app/persistence/FileCommands.h"
#include "app/persistence/WorldFile.h"
#include "app/program/Program.h"
#include "creature/NomClass.h"
#include "tests/support/CommandNames.h"
#include "tests/support/GuiTestApp.h"
#include "zo/InterfaceLanguage.h"

namespace {

// Both paths come from build-time macros: the program folder the tests load from, and the
// translation file kept under the source tree.
const QString kProgramDir = QStringLiteral(ZO_PROGRAM_DIR);
const QString kTsFile = QStringLiteral(ZO_SOURCE_DIR "/translations/zo2_en.ts");

// One translated message as read from the .ts file: its context, the Italian source, the optional
// comment that tells equal sources apart, and the English text. finished stays true unless the
// translation element carries a type attribute.
struct Message {
    QString context, source, comment, translation;
    bool finished = true;
};

// An element's text; a character XML cannot carry (the CR of a CR LF) is
// written as <byte value="xd"/>.
QString readText(QXmlStreamReader& xml) {
    QString text;
    // Called right after an element's StartElement, so depth starts at 1 and the loop stops at the
    // matching end, taking text from nested elements too. For <byte value="xd"/> the leading x is
    // dropped and "d" is read as hex, giving 13, the CR; the byte element's own end then brings
    // depth back down.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
            case QXmlStreamReader::Characters:
                text += xml.text();
                break;
            case QXmlStreamReader::StartElement:
                ++depth;
                if (xml.name() == QLatin1String("byte"))  // value="xd"
                    text += QChar(xml.attributes()
                                      .value(QLatin1String("value"))
                                      .mid(1)
                                      .toUShort(nullptr, 16));
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            default:
                break;
        }
    }
    return text;
}

// Walks the file in document order: each <name> sets the context for the messages after it, each
// <message> starts a fresh record with that context, and the record is stored only when its
// <translation> is reached, so source and comment are taken only if they come before it. A file
// that cannot be opened yields an empty list.
std::vector<Message> readTs(const QString& path) {
    std::vector<Message> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    QXmlStreamReader xml(&f);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = readText(xml);
        } else if (name == QLatin1String("message")) {
            m = Message{context, {}, {}, {}, true};
        } else if (name == QLatin1String("source")) {
            m.source = readText(xml);
        } else if (name == QLatin1String("comment")) {
            m.comment = readText(xml);
        } else if (name == QLatin1String("translation")) {
            // Any type attribute, such as unfinished, marks the message as not ready; an absent
            // attribute reads as an empty value.
            m.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            m.translation = readText(xml);
            out.push_back(m);
        }
    }
    // A malformed file fails the calling test here, though the messages read up to the error are
    // still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

TEST(Translation, EveryMessageHasAFinishedEnglishText) {
    const auto messages = readTs(kTsFile);
    // More than 200 messages keeps an empty or unreadable file from passing the loop below with
    // nothing to check.
    ASSERT_GT(messages.size(), 200u);
    for (const Message& m : messages) {
        EXPECT_TRUE(m.finished) << m.context.toStdString() << ": " << m.source.toStdString();
        // trimmed() so that a translation made only of spaces counts as missing.
        EXPECT_FALSE(m.translation.trimmed().isEmpty())
            << m.context.toStdString() << ": " << m.source.toStdString();
    }
}

// A text added to the sources without its translation fails here, not in
// front of a user: the file as lupdate would write it now has the same
// messages as the one in the repository.
TEST(Translation, TheFileHoldsEveryTextOfTheSources) {
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
    QProcess lupdate;
    // lupdate runs from the source root, so the directory names below are relative to it;
    // -source-language it declares the texts in the sources as Italian.
    lupdate.setWorkingDirectory(QStringLiteral(ZO_SOURCE_DIR));
    lupdate.start(
        QStringLiteral(ZO_LUPDATE),
        {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
         QStringLiteral("-source-language"), QStringLiteral("it"), QStringLiteral("app"),
         QStringLiteral("controls"), QStringLiteral("pluginframe"), QStringLiteral("plugins"),
         QStringLiteral("contracts"), QStringLiteral("-ts"), fresh});
    // Two minutes for lupdate to scan every listed directory; a timeout or a nonzero exit stops
    // the test before comparing, with lupdate's error output shown.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    // A message is identified by context, source and comment together, joined with a control
    // character so that different splits of the same letters, such as "ab"+"c" and "a"+"bc", give
    // different keys.
    auto keys = [](const std::vector<Message>& list) {
        std::set<QString> out;
        for (const Message& m : list)
            out.insert(m.context + u'\x1f' + m.source + u'\x1f' + m.comment);
        return out;
    };
    const auto inSources = keys(readTs(fresh));
    const auto translated = keys(readTs(kTsFile));
    // Checked both ways: a text in the sources but not in the file lacks its translation, and one
    // in the file but not in the sources is stale.
    for (const QString& k : inSources)
        EXPECT_TRUE(translated.count(k)) << "not in the translation: " << k.toStdString();
    for (const QString& k : translated)
        EXPECT_TRUE(inSources.count(k)) << "no longer in the sources: " << k.toStdString();
}

// Names and figures read the same in both languages.
bool sameInBothLanguages(const QString& text, const QStringList& pluginNames) {
    // Texts allowed to read the same in the Italian and English menus; contains compares whole
    // strings exactly, so the trailing space in the tracer entry is part of the match.
    static const QStringList kSame = {
        QStringLiteral("OFF"),
        QStringLiteral("ON"),
        QStringLiteral("Italiano"),
        QStringLiteral("English"),
        QStringLiteral("&File"),
        QStringLiteral("&Help"),
        QStringLiteral("Evolution Tracer "),
    };
    return kSame.contains(text) || pluginNames.contains(text);
}

// Every entry of a menu and its submenus, keyed by the object names on the
// way to it, with its text.
void collect(QMenu* menu, const QString& path, std::map<QString, QString>& out) {
    // Keys are built as path/name/text: a submenu is named by its menu's object name, a plain
    // action by its own, and only an action with neither an object name nor a submenu adds its
    // text, so unnamed siblings do not overwrite each other in the map. Submenus recurse with
    // their key as the new path, so equal names under different menus stay apart.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        const QString key = path + u'/' + (a->menu() ? a->menu()->objectName() : a->objectName()) +
                            u'/' +
                            (a->objectName().isEmpty() && !a->menu() ? a->text() : QString());
        out[key] = a->text();
        if (a->menu()) collect(a->menu(), key, out);
    }
}

// Walks every menu of the menu bar, each top menu's object name being the root key of its entries,
// then the menu the window returns for "nascosto", walked separately. Each top-level bar action is
// taken to have a menu.
std::map<QString, QString> menuTexts(zo::MainWindow& window) {
    std::map<QString, QString> out;
    for (QAction* top : window.menuBar()->actions()) {
        out[top->menu()->objectName()] = top->text();
        collect(top->menu(), top->menu()->objectName(), out);
    }
    collect(window.menu(QStringLiteral("nascosto")), QStringLiteral("nascosto"), out);
    return out;
}

// Fixture shared by the whole suite: the settings folder, the Italian menu texts and the English
// program are static and built once, so every test sees the same program and whatever state
// earlier tests left in it, such as a stored language choice.
class English : public ::testing::Test {
  protected:
    static inline std::unique_ptr<QTemporaryDir> settings;
    static inline std::map<QString, QString> italian;
    static inline std::unique_ptr<zo::Program> program;

    static void SetUpTestSuite() {
        settings = std::make_unique<QTemporaryDir>();
        // The organization name selects the settings file and setPath moves it into the temporary
        // folder, so the language choice stored by a later test stays out of the user's settings.
        QCoreApplication::setOrganizationName(QStringLiteral("ZO2-test"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings->path());
        {
            // The same window before any translation: the Italian to compare with.
            zo::SimulationState state;
            zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
            zo::RunControl run{state, loop};
            // The window gets its own state, loop and run control, and all of them are destroyed
            // at the end of this block, before any translation is installed.
            zo::MainWindow window{state, loop, run, kProgramDir};
            italian = menuTexts(window);
        }
        // Installing comes before the Program is built, so that the program's windows and menus
        // are created with the English texts.
        ASSERT_TRUE(zo::language::install(zo::language::kEnglish, kProgramDir));
        program = std::make_unique<zo::Program>(kProgramDir);
        // Plug-in discovery is raised by hand through the startup signal; the menus that list
        // plug-ins are filled at discovery.
        emit program->startup.discoverPlugins();
    }
    // Only the program is released here; the temporary settings folder is kept until the process
    // ends.
    static void TearDownTestSuite() { program.reset(); }
};

TEST_F(English, EveryMenuEntryIsTranslated) {
    QStringList plugins;
    // Every plug-in name of the three kinds may appear as a menu text, and it reads the same in
    // both languages.
    for (auto kind : {zo::PluginKind::Sense, zo::PluginKind::Law, zo::PluginKind::Object})
        plugins << program->host.availableNames(kind);
    ASSERT_FALSE(plugins.isEmpty());  // the pop-up's plug-in menus are walked too

    const auto english = menuTexts(program->main);
    // More than 60 entries, and more than 50 actually compared, show that the walk reached the
    // menus rather than passing on an almost empty map.
    ASSERT_GT(english.size(), 60u);
    int compared = 0;
    for (const auto& [key, text] : english) {
        EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString();
        if (sameInBothLanguages(text, plugins)) continue;
        const auto it = italian.find(key);
        if (it == italian.end()) continue;  // filled at discovery: "Vuoto" or names
        ++compared;
        // Compared as std::string so that a failure prints both texts.
        EXPECT_NE(text.toStdString(), it->second.toStdString())
            << key.toStdString() << " is still Italian";
    }
    EXPECT_GT(compared, 50);
    // The pop-up's empty plug-in slot, filled only at discovery, too.
    EXPECT_EQ(zo::shownText(QStringLiteral("Vuoto")), QStringLiteral("Empty"));
}

// Texts that carry a name, a path or a verdict are translated whole: no
// Italian piece is left around what was put in.
TEST_F(English, TextsBuiltAroundANameAreEnglish) {
    using zo::FileCommands;
    using zo::WorldFileKind;
    using zo::WorldLoader;
    using zo::WorldParser;
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.dna"));
    // Opening the file for writing creates it empty, and the temporary QFile closes it at once;
    // importing it must fail and leave its reason in dnaProblem, the last case below.
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    QString dnaProblem;
    NomClass creature;
    EXPECT_FALSE(zo::DnaFile::importFrom(empty, creature, &dnaProblem));
    const QString name = QStringLiteral("Anna");
    const QString path = QStringLiteral("/tmp/a.zos");
    // Each case pairs a text the code builds around a name, a path or a file's content with the
    // exact English expected, CR LF line breaks and double spaces included.
    const struct {
        const char* what;
        QString shown, english;
    } cases[] = {
        {"export DNA title", FileCommands::exportDnaTitle(name), "Save the DNA of the Nomlet Anna"},
        {"import DNA title", FileCommands::importDnaTitle(name), "Open the DNA of the Nomlet Anna"},
        {"save failed", FileCommands::saveFailedText(path),
         "Could not save the file /tmp/a.zos.\r\nAn existing file of that name was left "
         "untouched."},
        {"open failed", FileCommands::openFailedText(path), "Could not open the file /tmp/a.zos."},
        {"library missing from a universe",
         WorldLoader::missingLibraryText(WorldFileKind::Universe, name),
         "This library is not available: Anna"},
        {"library missing from a simulation",
         WorldLoader::missingLibraryText(WorldFileKind::Simulation, name),
         "This library is not available: Anna\r\n\r\nLook for it at " + zo::kSiteAddress},
        {"object outside", WorldLoader::outsideArenaText(name),
         "The object Anna has coordinates outside the arena"},
        {"a picture for a universe",
         WorldParser::foreignText("\x89PNG\r\n\x1a\n", WorldFileKind::Universe, "x.zou"),
         "The file x.zou is not a universe: it seems to be a picture."},
        {"a universe for a simulation",
         WorldParser::foreignText("$$\r\n 5 \r\n", WorldFileKind::Simulation, QString()),
         "The file is not a simulation: it seems to be a universe."},
        {"a genome for a universe",
         WorldParser::foreignText(" 1 \r\n 2 \r\n", WorldFileKind::Universe, QString()),
         "The file is not a universe: it seems to be a DNA file."},
        {"binary", WorldParser::foreignText("ab\x01\x02", WorldFileKind::Simulation, QString()),
         "The file is not a simulation: it is not a text file."},
        {"empty", WorldParser::foreignText("\r\n", WorldFileKind::Simulation, "y.zos"),
         "The file y.zos is empty."},
        {"other text", WorldParser::foreignText("ciao\r\n", WorldFileKind::Universe, QString()),
         "The file is not a universe."},
        {"plug-in not loaded", zo::PluginCatalogue::failureText(name),
         "Cannot load the machine:  Anna"},
        {"empty DNA file", dnaProblem,
         "The DNA was not imported: the file is empty.\r\nThe creature keeps its DNA."},
    };
    for (const auto& c : cases) {
        // The second check passes the built text through shownText, which must leave a text that
        // is already English unchanged.
        EXPECT_EQ(c.shown.toStdString(), c.english.toStdString()) << c.what;
        // What the real dialogs show is the same text.
        EXPECT_EQ(zo::shownText(c.shown), c.english) << c.what;
    }
}

// What a modal message box showed before it was answered.
struct Box {
    // yes is the text of the Yes button, empty when the box has none; seen records that a box was
    // there at all.
    QString text, title, yes;
    bool seen = false;
};

// The real message boxes: texts, titles and Qt's own buttons in English.
TEST_F(English, MessageBoxesAndQtButtonsAreEnglish) {
    // watch arms a zero-delay timer before the command runs: the command's modal box runs its own
    // event loop, the timer fires inside it, records the active modal box and closes it with the
    // given answer, so that trigger() returns. If no modal box is up when the timer fires, seen
    // stays false. The Box is captured by reference, so it must outlive the timer.
    auto watch = [](Box& seen, QMessageBox::StandardButton answer) {
        QTimer::singleShot(0, [&seen, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen = {
                box->text(), box->windowTitle(),
                box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->text() : QString(),
                true};
            box->done(answer);
        });
    };
    Box exit;
    // Answering No keeps the shared program running for the tests that follow.
    watch(exit, QMessageBox::No);
    program->main.action(zo::Command::Exit)->trigger();
    ASSERT_TRUE(exit.seen);
    EXPECT_EQ(exit.text, QStringLiteral("Do you really want to leave the simulation? "));
    EXPECT_EQ(exit.title, QStringLiteral("Confirm..."));
    EXPECT_EQ(exit.yes, QStringLiteral("&Yes"));  // not Italian's "&Sì"

    // The language in use is chosen again: nothing to say.
    Box same;
    watch(same, QMessageBox::Ok);
    program->main.action(zo::Command::LanguageItalian)->trigger();
    // No box opened, so the timer armed for it is still pending; processing events lets it fire
    // now and find nothing, instead of catching the next command's box and answering it first.
    QCoreApplication::processEvents();
    EXPECT_FALSE(same.seen);

    Box chosen;
    watch(chosen, QMessageBox::Ok);
    program->main.action(zo::Command::LanguageEnglish)->trigger();
    ASSERT_TRUE(chosen.seen);
    EXPECT_EQ(chosen.text, QStringLiteral("The chosen language will be used at the next start."));
    EXPECT_EQ(chosen.title, QStringLiteral("Language"));
    // Choosing English is stored both through the language module and as "en" under its settings
    // key, and the two menu entries swap their check marks.
    EXPECT_EQ(zo::language::stored(), zo::language::kEnglish);
    EXPECT_EQ(QSettings().value(zo::language::kSettingsKey).toString(), QStringLiteral("en"));
    EXPECT_TRUE(program->main.action(zo::Command::LanguageEnglish)->isChecked());
    EXPECT_FALSE(program->main.action(zo::Command::LanguageItalian)->isChecked());
}

// Every window the menus open, modal or not: its title and the texts on its
// labels, buttons and frames are not Italian texts that have an English one.
TEST_F(English, EveryWindowTheMenusOpenIsEnglish) {
    // Built from the .ts file: every Italian source, with ampersands removed and trimmed, whose
    // English differs; texts equal in both languages, such as names, can then never count as
    // Italian.
    std::map<QString, QString> italianOnly;  // Italian -> its English
    for (const Message& m : readTs(kTsFile)) {
        const QString it = QString(m.source).remove(u'&').trimmed();
        if (!it.isEmpty() && it != QString(m.translation).remove(u'&').trimmed())
            italianOnly.emplace(it, m.translation);
    }
    ASSERT_GT(italianOnly.size(), 200u);

    zo::MainWindow& main = program->main;
    main.show();
    std::vector<std::pair<QString, QString>> found;  // where, text
    int looked = 0;
    // look gathers the visible top-level windows other than the main window and pop-up menus, plus
    // the visible subwindows of the main window's MDI area, checks their titles and visible
    // labels, buttons and group boxes, and returns how many windows it found.
    auto look = [&](const QString& command) {
        QList<QWidget*> windows;
        for (QWidget* w : QApplication::allWidgets())
            if (w->isWindow() && w->isVisible() && w != &main && w->windowType() != Qt::Popup)
                windows << w;
        for (QMdiSubWindow* sub : main.area()->subWindowList())
            if (sub->isVisible()) windows << sub;
        auto check = [&](const QString& text, const QString& what) {
            const QString bare = QString(text).remove(u'&').trimmed();
            // looked counts every non-empty text read, so the final check can tell that the
            // windows really carried texts.
            looked += !bare.isEmpty();
            if (italianOnly.count(bare)) found.emplace_back(command + u' ' + what, bare);
        };
        for (QWidget* w : windows) {
            check(w->windowTitle(), QStringLiteral("title"));
            for (auto* l : w->findChildren<QLabel*>())
                if (l->isVisibleTo(w)) check(l->text(), QStringLiteral("label"));
            for (auto* b : w->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(w)) check(b->text(), QStringLiteral("button"));
            for (auto* g : w->findChildren<QGroupBox*>())
                if (g->isVisibleTo(w)) check(g->title(), QStringLiteral("frame"));
        }
        return windows.size();
    };
    // Closes everything look could have seen, then waits so that the closing takes effect before
    // the next command.
    auto closeAll = [&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->isWindow() && w->isVisible() && w != &main && w->windowType() != Qt::Popup)
                w->close();
        main.closeChildren();
        QTest::qWait(100);
    };
    const zo::Command commands[] = {
        zo::Command::Senses, zo::Command::Laws,          zo::Command::Objects,
        zo::Command::Tracer, zo::Command::Information,   zo::Command::Background,
        zo::Command::About,  zo::Command::NewSimulation, zo::Command::InsertCreatures};
    for (const zo::Command name : commands) {
        const QString command = zo::commands::name(name);
        QAction* action = main.action(name);
        ASSERT_NE(action, nullptr) << name;
        qsizetype seen = 0;
        // A modal window is looked at, then closed, while the command waits for it.
        QTimer::singleShot(300, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen = look(command);
                modal->close();
            }
        });
        action->trigger();
        QTest::qWait(400);
        // A non-modal window left trigger() to return at once, so it is looked at after the wait;
        // max keeps the count taken from a modal window, which is closed by now.
        seen = std::max(seen, look(command));
        EXPECT_GT(seen, 0) << name << " opened no window";
        closeAll();
    }
    // The plug-ins' own settings windows, opened as inserting them opens them.
    for (auto kind : {zo::PluginKind::Sense, zo::PluginKind::Law, zo::PluginKind::Object}) {
        const QStringList names = program->host.availableNames(kind);
        // Slots are numbered from 1 in the order of availableNames, which names[slot - 1] relies
        // on.
        for (int slot = 1; slot <= names.size(); ++slot) {
            const QString& name = names[slot - 1];
            // Windows opened by inserting are closed before the properties window opens, so that
            // look sees only the latter.
            ASSERT_TRUE(program->host.managerInsert(kind, slot)) << name.toStdString();
            QTest::qWait(100);
            closeAll();
            // The plug-in just inserted is the last line of its kind, and properties takes that
            // line counted from 0.
            const int line = static_cast<int>(program->host.insertedNames(kind).size()) - 1;
            program->host.properties(kind, line);
            QTest::qWait(200);
            look(name);
            closeAll();
        }
    }
    EXPECT_GT(looked, 80);  // the texts were read, the plug-ins' windows too
    // Failures are gathered and reported together at the end, so one Italian text does not hide
    // the rest.
    for (const auto& [where, text] : found)
        ADD_FAILURE() << where.toStdString() << ": \"" << text.toStdString() << "\" is Italian";
}

TEST_F(English, TheGuideIsTheEnglishOne) {
    // These checks rely on the English install done in SetUpTestSuite: the help file name, the
    // language handed to the plug-ins, and the English guide present in the program folder.
    EXPECT_EQ(zo::language::helpFileName(), QStringLiteral("help_en.html"));
    EXPECT_EQ(zo::interfaceLanguage(), QStringLiteral("en"));  // the plug-ins' help follows
    EXPECT_TRUE(QFile::exists(kProgramDir + QStringLiteral("/help_en.html")));
}

}  // namespace
