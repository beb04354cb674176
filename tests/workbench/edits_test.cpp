/*
 * Runs every kind of edit against a whole Program started once per suite and checks the round trip
 * for each. It saves the example world, makes the edit, expects " *" on the file caption and the
 * matching Undo text, and checks that replacing commands and exit ask first. Undo and Redo are
 * then compared by the bytes they save. The Edits fixture keeps the program, scripted dialogs and
 * settings folder as static members shared by the suite, while each test gets its own temporary
 * directory for saved files. EveryEdit instantiates one test per EditCase.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/creatureviews/windows/Brain.h"
#include "app/creatureviews/windows/CreatureViews.h"
#include "app/creatureviews/windows/PropertiesWindow.h"
#include "app/program/Program.h"
#include "app/workbench/ColorWindow.h"
#include "app/workbench/CommentsWindow.h"
#include "app/workbench/HostWindows.h"
#include "app/workbench/ManagerWindow.h"
#include "app/workbench/SmallWindows.h"
#include "creature/NomClass.h"
#include "tests/support/CommandNames.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/Dialogs.h"
#include "zo/Random.h"

// Every kind of edit a user makes, through the commands the user has:
// what the file saves changes, the caption says so, the unsaved-work
// question comes, and Undo and Redo give back the saved bytes.

namespace {

using zo::Answer;
using B = zo::ArenaInteraction::Button;

// The program and dialogs outlive each test, so a case starts from whatever the previous one left;
// openExample() reloads the example to reset the world.
struct Edits : ::testing::Test {
    static inline std::unique_ptr<zo::Program> program;
    static inline std::shared_ptr<zo::ScriptedDialogs> dialogs;
    static inline QTemporaryDir settings;

    // The settings path is redirected before Program is built, so it never reads or writes the
    // user's own settings. Dialogs are installed before startup emits discoverPlugins.
    static void SetUpTestSuite() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        program = std::make_unique<zo::Program>(QStringLiteral(ZO_PROGRAM_DIR));
        dialogs = std::make_shared<zo::ScriptedDialogs>();
        zo::setDialogs(dialogs);
        emit program->startup.discoverPlugins();
    }
    // Resetting the program before clearing the hook keeps the scripted dialogs installed while
    // Program is destroyed.
    static void TearDownTestSuite() {
        program.reset();
        zo::setDialogs(nullptr);
    }

    QTemporaryDir dir;
    zo::SimulationState& s() { return program->state; }
    zo::MainWindow& window() { return program->main; }
    zo::CreatureViews& views() { return *program->views; }
    zo::ArenaInteraction& mouse() { return window().mouse(); }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    void trigger(zo::Command command) { window().action(command)->trigger(); }
    // The caption of the status bar's file field, as the user reads it.
    QString shownFile() {
        // Refreshes before reading so the caption reflects the state at this moment.
        window().refreshStatus();
        return window().fileLabel()->text();
    }
    // Saved through Salva simulazione: the file's bytes.
    QByteArray save() {
        // Scripts the file chooser to answer mondo.zos in the test's folder, so SaveSimulation
        // writes there and saves can be compared byte for byte.
        dialogs->chosenFiles = {file("mondo.zos")};
        trigger(zo::Command::SaveSimulation);
        QFile f(file("mondo.zos"));
        // EXPECT rather than ASSERT, since a gtest fatal assertion needs a function returning
        // void.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The example with creatures, senses, laws and objects, opened and paused.
    void openExample() {
        // Example3 replaces the world, so a Discard answer is queued for the unsaved-work
        // question; messages and answers are then cleared so later checks start empty.
        dialogs->answers = {Answer::Discard};
        trigger(zo::Command::Example3);
        dialogs->messages.clear();
        dialogs->answers.clear();
        // Cases use creatures 1 and 2 and object 1, so the example needs more than two creatures
        // and at least one object, and it must be paused.
        ASSERT_GT(s().creatures.count(), 2);
        ASSERT_GT(s().OggettiCollection.Count(), 0);
        ASSERT_TRUE(s().isPaused());
    }
    // Commands that replace the world ask first; cancelled, nothing goes.
    void expectQuestionsCancelled() {
        // For New and Open, a single Cancel answer must produce exactly one message with the
        // unsaved text and Save, Discard and Cancel buttons. confirmExit() must then return false,
        // and an unchanged creature count shows nothing was replaced.
        const int creatures = s().creatures.count();
        for (const zo::Command command :
             {zo::Command::NewSimulation, zo::Command::OpenSimulation}) {
            SCOPED_TRACE(command);
            dialogs->messages.clear();
            dialogs->answers = {Answer::Cancel};
            trigger(command);
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, zo::MainWindow::kUnsavedText);
            EXPECT_EQ(dialogs->messages[0].buttons, zo::Buttons::SaveDiscardCancel);
        }
        dialogs->messages.clear();
        dialogs->answers = {Answer::Cancel};
        EXPECT_FALSE(window().confirmExit());
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, zo::MainWindow::kUnsavedText);
        EXPECT_EQ(s().creatures.count(), creatures);
        EXPECT_TRUE(dialogs->files.empty() || dialogs->chosenFiles.empty());
        dialogs->messages.clear();
        dialogs->answers.clear();
    }
    // Offsets object k's MouseX and MouseY by 8 each; the cases click at that point to hit the
    // object.
    QPoint objectAt(int k) {
        auto o = s().OggettiCollection.Item(k);
        return {o->MouseX() + 8, o->MouseY() + 8};
    }
    QPoint creatureAt(int k) { return {s().creatures.at(k).Xpos(), s().creatures.at(k).Ypos()}; }
    // Triggers the manager's command and returns the first visible ManagerWindow, or null when
    // none is visible.
    zo::ManagerWindow* manager(zo::Command command) {
        trigger(command);
        for (auto* w : window().findChildren<zo::ManagerWindow*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
};

struct EditCase {
    const char* name;
    const char* undo;  // what the Modifica menu offers after it
    std::function<void(Edits&)> edit;
    std::function<void(Edits&)> prepare = {};  // before the world is saved
};
// Strips spaces and turns "à" into "a", so "proprietà di un oggetto" becomes
// "proprietadiunoggetto".
std::string caseName(const EditCase& c) {
    QString n = QString::fromUtf8(c.name);
    n.remove(u' ').replace(QString::fromUtf8("à"), QStringLiteral("a"));
    return n.toStdString();
}
// Test names carry the case, not its bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << caseName(c);
}

// undo holds a prefix of the expected Undo text, so entries ending in "di " or "in " match
// whatever creature or object name follows.
const EditCase kCases[] = {
    {"inserisci creature", "Annulla inserisci creature",
     [](Edits& t) {
         // The scripted text input answers the count prompt with 3.
         t.dialogs->typed = {QStringLiteral("3")};
         t.trigger(zo::Command::InsertCreatures);
     }},
    {"inserisci senso", "Annulla inserisci senso",
     [](Edits& t) { t.window().menu(QStringLiteral("senin"))->actions().at(0)->trigger(); }},
    {"inserisci legge", "Annulla inserisci legge",
     [](Edits& t) { t.window().menu(QStringLiteral("legin"))->actions().at(0)->trigger(); }},
    {"inserisci oggetto", "Annulla inserisci oggetto",
     [](Edits& t) {
         // The menu entry arms a placement; the press and release at (30, 30) put the object
         // there.
         t.window().menu(QStringLiteral("oggin"))->actions().at(0)->trigger();
         t.mouse().press(B::Left, 30, 30);
         t.mouse().release(B::Left, 30, 30);
     }},
    {"inserisci senso dal gestore", "Annulla inserisci senso",
     [](Edits& t) { t.manager(zo::Command::Senses)->insertSlot(1); }},
    {"elimina creatura", "Annulla elimina",
     [](Edits& t) {
         // A left release on creature 1 selects it, so the pop-up's remove command acts on it.
         const QPoint p = t.creatureAt(1);
         t.mouse().release(B::Left, p.x(), p.y());
         t.trigger(zo::Command::PopupRemove);
     }},
    {"elimina oggetto", "Annulla elimina",
     [](Edits& t) {
         const QPoint p = t.objectAt(1);
         t.mouse().release(B::Left, p.x(), p.y());
         t.trigger(zo::Command::PopupRemove);
     }},
    {"rimuovi tutte le leggi", "Annulla rimuovi tutto",
     [](Edits& t) { t.manager(zo::Command::Laws)->removeAll(); }},
    {"sposta oggetto", "Annulla sposta oggetto",
     [](Edits& t) {
         // Press on object 1, move with the button held, release 20 to the right and 15 down, so
         // the object ends up somewhere new.
         const QPoint p = t.objectAt(1);
         t.mouse().press(B::Left, p.x(), p.y());
         t.mouse().move(true, p.x() + 20, p.y() + 15);
         t.mouse().release(B::Left, p.x() + 20, p.y() + 15);
     }},
    {"proprietà di un oggetto", "Annulla proprietà di ",
     [](Edits& t) {
         // What a plug-in's own dialog does: new settings, told to no one.
         auto o = t.s().OggettiCollection.Item(1);
         StateArray a;
         a.resetForSave();
         o->Gsave(a);
         bool changed = false;
         // Scans from kLower + 1 to kUpper for the first numeric entry and adds 1 to it; the
         // ASSERT fails the case if none exists.
         for (int i = StateArray::kLower + 1; i <= StateArray::kUpper && !changed; ++i)
             if (a[i].isNumber()) {
                 a[i] = VARIANT(a[i].toDouble() + 1);
                 changed = true;
             }
         ASSERT_TRUE(changed);
         o->Gload(a);
     }},
    {"energia", "Annulla energia di ",
     [](Edits& t) {
         // Typing into creature 1's energy box is the edit itself.
         t.views().showProperties(1);
         t.views().propertiesWindow()->energyBox()->setText(QStringLiteral("1234"));
     }},
    {"immagine", "Annulla immagine di ",
     [](Edits& t) {
         t.views().showProperties(1);
         // A stock picture other than the one the creature has.
         const auto now = t.s().creatures.at(1).BmpImage();
         // Draws 0.0 unless stockPicture(0) is already the creature's picture, then 0.5; the case
         // relies on 0.0 picking stockPicture(0), so the new picture always differs.
         const double draw = NomClass::stockPicture(0) == now ? 0.5 : 0.0;
         zo::Random::instance().queueDraws({draw});
         t.views().propertiesWindow()->changePictureButton()->click();
     }},
    {"importa DNA", "Annulla importa DNA in ",
     [](Edits& t) {
         // Another creature's genome, through the arena's pop-up.
         for (const auto& [k, command] :
              {std::pair{2, zo::Command::PopupExportDna}, {1, zo::Command::PopupImportDna}}) {
             // First creature 2 is selected and exported to due.dna, then creature 1 is selected
             // and the same file imported into it; one chosenFiles answer serves both.
             const QPoint p = t.creatureAt(k);
             t.mouse().release(B::Left, p.x(), p.y());
             t.dialogs->chosenFiles = {t.file("due.dna")};
             t.trigger(command);
         }
     }},
    {"mutazione", "Annulla mutazione di ",
     [](Edits& t) {
         t.views().openNetworkViewOn(1);
         t.views().networkView()->mutateButton()->click();
     }},
    {"mescola immagini", "Annulla mescola immagini",
     [](Edits& t) { t.trigger(zo::Command::ShuffleImages); },
     [](Edits& t) {
         // Creatures with pictures of their own to shuffle.
         for (int k = 1; k <= t.s().creatures.count(); ++k)
             t.s().creatures.at(k).setBmpImage(NomClass::stockPicture(k % 10));
     }},
    {"commento", "Annulla commento",
     [](Edits& t) {
         t.trigger(zo::Command::Comments);
         t.window().commentsWindow()->editor()->setPlainText(QStringLiteral("Un mondo"));
     }},
    {"sfondo", "Annulla sfondo",
     [](Edits& t) {
         t.trigger(zo::Command::Background);
         // Emits the colour window's textureChosen signal with 2, applying a texture without a
         // click.
         emit t.window().colourWindow()->textureChosen(2);
     }},
};

class EveryEdit : public Edits, public ::testing::WithParamInterface<EditCase> {};

// prepare runs before the first save, and the bytes saved before the edit are the reference both
// Undo paths must reproduce. The first Undo returns to the save point, so the caption is clean.
// Saving after Redo moves the save point, so a later Undo marks the world changed again and must
// save the original bytes.
TEST_P(EveryEdit, MarksTheWorldAndUndoesToTheSavedBytes) {
    openExample();
    if (GetParam().prepare) GetParam().prepare(*this);
    const QByteArray before = save();
    EXPECT_EQ(shownFile(), QStringLiteral("mondo.zos"));

    GetParam().edit(*this);
    // Cleared so no file is scripted while the unsaved-work questions below are asked.
    dialogs->chosenFiles.clear();
    EXPECT_EQ(shownFile(), QStringLiteral("mondo.zos *"));
    QAction* undo = window().action(zo::Command::Undo);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(undo->text().startsWith(QString::fromUtf8(GetParam().undo)))
        << undo->text().toStdString();
    expectQuestionsCancelled();

    // Undo back to the save: clean again; Redo: changed again.
    trigger(zo::Command::Undo);
    EXPECT_EQ(shownFile(), QStringLiteral("mondo.zos"));
    trigger(zo::Command::Redo);
    EXPECT_EQ(shownFile(), QStringLiteral("mondo.zos *"));

    const QByteArray after = save();
    EXPECT_NE(after, before) << "the edit changed nothing the file saves";
    EXPECT_EQ(shownFile(), QStringLiteral("mondo.zos"));  // saved under the same name
    trigger(zo::Command::Undo);
    EXPECT_EQ(shownFile(), QStringLiteral("mondo.zos *"));
    EXPECT_EQ(save(), before);
    trigger(zo::Command::Redo);
    EXPECT_EQ(save(), after);

    // Closes every top-level window the case opened and every child, because the program is shared
    // with the next case.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window() && w->isVisible()) w->close();
    window().closeChildren();
}

// Applies the same renaming as caseName(), giving each instantiated test its case's name.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryEdit, ::testing::ValuesIn(kCases), [](const auto& info) {
    QString n = QString::fromUtf8(info.param.name);
    n.remove(u' ').replace(QString::fromUtf8("à"), QStringLiteral("a"));
    return n.toStdString();
});

// Running must clear the history, so Undo is disabled after Pause, but the world stays marked as
// changed until the next save.
TEST_F(Edits, RunningClosesTheHistoryAndStillMarksTheWorld) {
    openExample();
    save();
    trigger(zo::Command::ShuffleImages);
    EXPECT_TRUE(window().action(zo::Command::Undo)->isEnabled());
    trigger(zo::Command::Run);
    // Gives the running loop 50 ms of event processing before it is paused.
    QTest::qWait(50);
    trigger(zo::Command::Pause);
    EXPECT_FALSE(window().action(zo::Command::Undo)->isEnabled());
    EXPECT_EQ(shownFile(), QStringLiteral("mondo.zos *"));
    save();
    EXPECT_EQ(shownFile(), QStringLiteral("mondo.zos"));
}

// Writes a genome file and imports it into creature 1 while its properties and network windows are
// open. It checks the status message and that both windows show the imported genome and the
// creature's current energy.
TEST_F(Edits, DnaImportSaysSoAndTheOpenWindowsShowTheNewGenome) {
    openExample();
    // A genome without a single synapse, for the creature's whole network.
    {
        QFile dna(file("vuota.dna"));
        ASSERT_TRUE(dna.open(QIODevice::WriteOnly));
        // Writes one block per row from 0 to Ncelle inclusive, so for example 13 blocks when
        // Ncelle is 12.
        for (int row = 0; row <= s().creatures.at(1).Ncelle(); ++row)
            dna.write(" 8 \r\n 0 \r\n 0 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n 0 \r\n 0 \r\n");
    }
    views().showProperties(1);
    views().openNetworkViewOn(1);
    zo::Brain* brain = views().networkView();
    ASSERT_NE(brain, nullptr);
    ASSERT_NE(brain->value(zo::Brain::Row::Synapses), QStringLiteral("0"));
    // A change no window was told of: the import must bring it in.
    auto& target = s().creatures.at(1);
    // The energy is set to 4321, at least 1000 away from its old value, so windows still showing
    // the old energy fail the checks below.
    ASSERT_GT(std::abs(target.Energia() - 4321), 1000);
    target.setEnergia(4321);

    const QPoint p = creatureAt(1);
    mouse().release(B::Left, p.x(), p.y());
    s().SelectedCreature = 1;  // whichever creature stands on it
    dialogs->chosenFiles = {file("vuota.dna")};
    trigger(zo::Command::ImportDna);

    EXPECT_EQ(window().statusBar()->currentMessage(),
              QStringLiteral("DNA di vuota.dna importato in %1").arg(target.name()));
    // Cloning moves the energy by up to a tenth; the windows held the old one.
    const QString energy = QString::number(target.Energia());
    // A tenth of 4321 is about 432, so a tolerance of 500 covers the change cloning may make.
    EXPECT_NEAR(target.Energia(), 4321, 500);
    EXPECT_EQ(views().propertiesWindow()->energyBox()->text(), energy);
    EXPECT_EQ(brain->value(zo::Brain::Row::Synapses), QStringLiteral("0"));
    EXPECT_EQ(brain->value(zo::Brain::Row::Energy), energy);

    dialogs->chosenFiles.clear();
    // Closes the children and the properties window so the shared program starts the next test
    // without them.
    window().closeChildren();
    if (views().propertiesWindow()) views().propertiesWindow()->close();
}

}  // namespace
