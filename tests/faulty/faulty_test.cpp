#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "FaultyPlugins.h"
#include "app/persistence/WorldFile.h"
#include "app/program/Program.h"
#include "app/workbench/FailuresWindow.h"
#include "app/workbench/HostWindows.h"
#include "app/workbench/ManagerWindow.h"
#include "creature/NomClass.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "zo/CarryOn.h"
#include "zo/Dialogs.h"

// The whole program over a folder of plug-ins that fail: it keeps running and
// keeps everything it can.

using zo::PluginKind;

void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Counts a steady plug-in reports through its Gsave.
template <typename P>
std::array<int, 3> counts(const P& p) {
    StateArray a;
    a.resetForSave();
    if constexpr (std::is_same_v<P, std::shared_ptr<_EstensioneLeggi>>)
        p->GSave(a);
    else
        p->Gsave(a);
    return {a[1].toInt16(), a[2].toInt16(), a[3].toInt16()};
}

// A creature whose cell 0 drives sense `first` and cell 1 sense `second`.
std::shared_ptr<NomClass> creature(const QString& name, int first, int second) {
    DnaArray dna(0, 1);
    dna(0, 0) = dna(0, 1) = NomClass::kSenseCell;
    dna(1, 0) = static_cast<int16_t>(first);
    dna(1, 1) = static_cast<int16_t>(second);
    auto c = std::make_shared<NomClass>();
    c->setName(name);
    c->setArenaX_Ext(300);
    c->setArenaY_Ext(200);
    c->setXpos(100);
    c->setYpos(100);
    c->setNcelle(1);
    c->CreaClone(dna);
    c->ReLoadBMP();
    return c;
}

const char* faultyName(PluginKind kind) {
    return kind == PluginKind::Sense ? "Senso guasto"
           : kind == PluginKind::Law ? "Legge guasta"
                                     : "Oggetto guasto";
}
const char* steadyName(PluginKind kind) {
    return kind == PluginKind::Sense ? "Senso regolare"
           : kind == PluginKind::Law ? "Legge regolare"
                                     : "Oggetto regolare";
}
constexpr PluginKind kKinds[] = {PluginKind::Sense, PluginKind::Law, PluginKind::Object};

struct Faulty : ::testing::Test {
    // One program for the suite: plug-in libraries stay loaded, and what a
    // library keeps for itself must not differ from one test to the next.
    static inline std::unique_ptr<zo::Program> program;
    static inline std::shared_ptr<zo::ScriptedDialogs> dialogs;
    static inline QStringList discoveryMessages;

    static inline QTemporaryDir settings;

    static void SetUpTestSuite() {
        // The user's own settings (a chosen language) stay out of the suite.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        program = std::make_unique<zo::Program>(QStringLiteral(ZO_TEST_FAULTY_DIR));
        dialogs = std::make_shared<zo::ScriptedDialogs>();
        zo::setDialogs(dialogs);
        emit program->startup.discoverPlugins();
        for (const auto& m : dialogs->messages)
            discoveryMessages << m.title + QStringLiteral(": ") + m.text;
    }
    static void TearDownTestSuite() {
        program.reset();
        zo::setDialogs(nullptr);
    }

    zo::SimulationState& s() { return program->state; }
    zo::PluginHost& host() { return program->host; }
    zo::MainWindow& window() { return program->main; }

    int slot(PluginKind kind, const QString& name) {
        return static_cast<int>(host().availableNames(kind).indexOf(name)) + 1;
    }

    void SetUp() override {
        s().clearsub();
        s().resizeArena(300, 200);
        dialogs->messages.clear();
    }
    void TearDown() override {
        qunsetenv("ZO_TEST_FAULT");
        setLawFault(QString());
        s().clearsub();
    }

    // New faulty instances fail at `member`; so does the faulty law, which is
    // the available instance itself. Its name is its key, read once at
    // start-up: a law whose name fails is left out there.
    void setFault(const QString& member) {
        qputenv("ZO_TEST_FAULT", member.toUtf8());
        setLawFault(member.startsWith(QLatin1String("Nome")) ? QString() : member);
    }
    // The faults go once the world is saved. Clearing them changes plug-ins'
    // settings behind the user's back: that is no edit to ask about.
    void clearFaultsAfterSaving() {
        qunsetenv("ZO_TEST_FAULT");
        setLawFault(QString());
        window().document().edits().setSaved();
    }
    void setLawFault(const QString& member) {
        StateArray set;
        set[1] = VARIANT(member);
        try {
            s().LeggiDisponibili.Item(1)->GLoad(set);
        } catch (...) {  // the Gload fault itself
        }
    }

    // A faulty and a steady plug-in of each kind, in that order or the
    // other, through the arena pop-up or the manager windows.
    void insertPair(bool faultyFirst, bool byManager) {
        for (PluginKind kind : kKinds)
            for (const char* name : faultyFirst ? std::array{faultyName(kind), steadyName(kind)}
                                                : std::array{steadyName(kind), faultyName(kind)}) {
                const int k = slot(kind, QString::fromUtf8(name));
                bool inserted = false;
                if (byManager)
                    inserted = host().managerInsert(kind, k);
                else if (kind == PluginKind::Sense)
                    inserted = host().insertSense(k);
                else if (kind == PluginKind::Law)
                    inserted = host().insertLaw(k);
                else if (host().armPlacement(k))
                    inserted = host().placeObject(100 + 40 * s().OggettiCollection.Count(), 60);
                EXPECT_TRUE(inserted) << name;
            }
        s().PlacementArmed = 0;
    }

    void addCreatures(int firstSense, int secondSense) {
        for (const char* name : {"a", "b"})
            s().creatures.add(creature(QString::fromUtf8(name), firstSense, secondSense));
    }

    void trigger(zo::Command command) { window().action(command)->trigger(); }
};

}  // namespace

TEST_F(Faulty, DiscoveryReportsEachFailingLibraryAndOffersTheOthers) {
    const QString t = QStringLiteral("Attenzione Plug-in!: Impossibile caricare la macchina:  ");
    EXPECT_EQ(discoveryMessages,
              (QStringList{t + "Guasto_SensoCreazione", t + "Guasto_SensoNome",
                           t + "Guasto_SensoVuoto", t + "Guasto_LeggeNome",
                           t + "Guasto_OggettoCreazione", t + "Guasto_OggettoNome"}));
    EXPECT_EQ(host().availableNames(PluginKind::Sense),
              (QStringList{"Senso guasto", "Senso una volta", "Senso regolare"}));
    EXPECT_EQ(host().availableNames(PluginKind::Law),
              (QStringList{"Legge guasta", "Legge regolare"}));
    EXPECT_EQ(host().availableNames(PluginKind::Object),
              (QStringList{"Oggetto guasto", "Oggetto una volta", "Oggetto regolare"}));
}

TEST_F(Faulty, APluginThatCannotBeCreatedAgainIsNotInserted) {
    EXPECT_FALSE(host().insertSense(slot(PluginKind::Sense, "Senso una volta")));
    EXPECT_FALSE(
        host().managerInsert(PluginKind::Sense, slot(PluginKind::Sense, "Senso una volta")));
    ASSERT_TRUE(host().armPlacement(slot(PluginKind::Object, "Oggetto una volta")));
    EXPECT_FALSE(host().placeObject(40, 40));
    EXPECT_FALSE(
        host().managerInsert(PluginKind::Object, slot(PluginKind::Object, "Oggetto una volta")));
    EXPECT_EQ(s().SensiCollection.Count(), 0);
    EXPECT_EQ(s().OggettiCollection.Count(), 0);
}

// Each member of each kind fails in turn, by a standard exception and by
// another kind of throw: inserting, listing, opening, dragging, removing and
// running pass over the failing call, and the steady plug-ins beside the
// faulty ones see every cycle.
TEST_F(Faulty, EveryFailingMemberIsPassedOverAndTheWorldRunsOn) {
    const char* members[] = {"Esegui", "Gsave",   "Gload",    "proprietà", "Nome",
                             "Name",   "DllName", "NumImage", "GetImage",  "MouseX"};
    for (const char* member : members)
        for (const QString& how : {QString(), QStringLiteral("!")}) {
            const QString fault = QString::fromUtf8(member) + how;
            SCOPED_TRACE(fault.toStdString());
            SetUp();
            setFault(fault);
            // Its counts go on from the earlier cases.
            const auto lawBefore = counts(s().LeggiDisponibili.Item(2));

            // Senses 1 and 3 are faulty, 2 and 4 steady; the same order for
            // laws and objects.
            insertPair(true, false);
            insertPair(true, true);
            ASSERT_EQ(s().SensiCollection.Count(), 4);
            ASSERT_EQ(s().LeggiCollection.Count(), 4);
            ASSERT_EQ(s().OggettiCollection.Count(), 4);

            // The windows over the plug-ins: lists, dialogs, the mouse.
            for (PluginKind kind : kKinds) {
                EXPECT_EQ(host().insertedNames(kind).size(), 4);
                zo::ManagerWindow manager(kind, host());
                for (int line = 0; line < 4; ++line) {
                    manager.list()->setCurrentRow(line);
                    manager.openSelected();
                }
            }
            EXPECT_EQ(host().availableList().size(), 8);
            zo::ArenaInteraction& mouse = window().mouse();
            using B = zo::ArenaInteraction::Button;
            mouse.release(B::Left, 100, 60);  // the first faulty object
            mouse.doubleClick();
            mouse.press(B::Left, 92, 52);
            mouse.move(true, 102, 62);
            mouse.release(B::Left, 102, 62);

            // Two creatures drive the steady sense first, then the faulty one.
            addCreatures(2, 1);
            s().PauseTag.clear();
            program->loop.enter();
            EXPECT_EQ(program->loop.runCycles(3), 3);
            EXPECT_EQ(s().Cicli, 3);

            const auto steadySense = s().SensiCollection.Item(2);
            const auto steadyLaw = s().LeggiCollection.Item(2);
            const auto steadyObject = s().OggettiCollection.Item(2);
            // Steps: 3 cycles x 2 creatures; pictures given back every cycle;
            // one dialog at the pop-up's insertion, one from its window.
            EXPECT_EQ(counts(steadySense), (std::array<int, 3>{6, 3, 2}));
            EXPECT_EQ(counts(s().SensiCollection.Item(4)), (std::array<int, 3>{0, 3, 1}));
            // The law is one instance inserted twice.
            const auto lawNow = counts(steadyLaw);
            EXPECT_EQ(lawNow[0] - lawBefore[0], 6);
            EXPECT_EQ(lawNow[2] - lawBefore[2], 3);
            EXPECT_EQ(counts(steadyObject), (std::array<int, 3>{3, 0, 1}));

            // Removing the faulty plug-ins leaves the steady ones.
            host().remove(PluginKind::Sense, 0);
            host().remove(PluginKind::Law, 0);
            if (fault.startsWith(QLatin1String("MouseX"))) {
                host().remove(PluginKind::Object, 0);  // the mouse cannot find it
            } else {
                mouse.release(B::Left, 100, 60);
                trigger(zo::Command::PopupRemove);
            }
            EXPECT_EQ(s().SensiCollection.Item(1), steadySense);
            EXPECT_EQ(s().LeggiCollection.Item(1), steadyLaw);
            EXPECT_EQ(s().OggettiCollection.Item(1), steadyObject);
            program->loop.runCycles(1);
            EXPECT_EQ(s().Cicli, 4);
            TearDown();
        }
}

// Failures passed over are counted by plug-in: the status bar says how many,
// its link opens the list, and clearing the list hides the note.
TEST_F(Faulty, FailuresAreCountedAndShownInTheStatusBar) {
    zo::forgetPassedOver();
    window().refreshStatus();
    EXPECT_FALSE(window().failuresLabel()->isVisibleTo(&window()));

    setFault(QStringLiteral("Esegui"));
    insertPair(true, true);
    addCreatures(2, 1);
    s().PauseTag.clear();
    program->loop.enter();
    EXPECT_EQ(program->loop.runCycles(3), 3);
    window().refreshStatus();

    // By their names: the law fails once a cycle, the object in its turn and
    // when drawn, the sense in each creature's step and with its pictures.
    std::map<std::string, uint64_t> byPlugin;
    std::string unnamed;
    for (const zo::PassedOverCount& c : zo::passedOverCounts())
        if (c.where == "cycle") {
            byPlugin[c.plugin] += c.count;
            if (c.plugin.empty()) unnamed += c.what + "; ";
        }
    EXPECT_EQ(byPlugin[faultyName(PluginKind::Law)], 3u);
    const QString objectName = s().OggettiCollection.Item(1)->Name();
    EXPECT_EQ(byPlugin[objectName.toStdString()], 3u + 3u);
    const QString senseName = s().SensiCollection.Item(1)->Nome();
    EXPECT_EQ(byPlugin[senseName.toStdString()], 2u * 3u + 3u);
    EXPECT_EQ(byPlugin.count(""), 0u) << unnamed;
    const uint64_t total = zo::passedOverSinceForget();
    EXPECT_GE(total, 6u);
    QLabel* note = window().failuresLabel();
    EXPECT_TRUE(note->isVisibleTo(&window()));
    EXPECT_TRUE(
        note->text().contains(QStringLiteral("%1 errori nei plug-in — dettagli").arg(total)))
        << note->text().toStdString();

    emit note->linkActivated(QStringLiteral("dettagli"));
    zo::FailuresWindow* list = window().findChild<zo::FailuresWindow*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    QStringList rows;  // plug-in | times | last message
    for (int r = 0; r < list->table()->rowCount(); ++r)
        rows << list->table()->item(r, 1)->text() + u'|' + list->table()->item(r, 2)->text() +
                    u'|' + list->table()->item(r, 3)->text();
    EXPECT_TRUE(rows.contains(QString::fromUtf8(faultyName(PluginKind::Law)) +
                              QStringLiteral("|3|faulty plug-in: Esegui")))
        << rows.join(u',').toStdString();

    list->findChild<QPushButton*>(QStringLiteral("azzera"))->click();
    EXPECT_EQ(list->table()->rowCount(), 0);
    EXPECT_FALSE(note->isVisibleTo(&window()));
    list->close();
}

// A plug-in that cannot save, or cannot name its library, costs only its own
// record: the simulation and the universe saved hold every other one, and
// open again.
TEST_F(Faulty, ASaveWritesEveryRecordThatCanBeWritten) {
    QTemporaryDir dir;
    const QString zos = dir.filePath(QStringLiteral("mondo.zos"));
    const QString zou = dir.filePath(QStringLiteral("mondo.zou"));
    struct Case {
        const char* fault;
        int senses, laws, objects;  // reopened
    } cases[] = {
        {"Gsave", 2, 2, 2}, {"Gsave!", 2, 2, 2},  {"Nome!", 2, 2, 2},
        {"Name", 2, 2, 2},  {"DllName", 1, 2, 1}, {"DllName!", 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SetUp();
        setFault(QString::fromUtf8(c.fault));
        insertPair(true, false);
        addCreatures(2, 1);
        dialogs->chosenFiles = {zos, zou};
        trigger(zo::Command::SaveSimulation);
        trigger(zo::Command::SaveUniverse);
        clearFaultsAfterSaving();

        for (const zo::Command open : {zo::Command::OpenSimulation, zo::Command::OpenUniverse}) {
            SCOPED_TRACE(zo::commands::name(open).toStdString());
            dialogs->messages.clear();
            dialogs->chosenFiles = {open == zo::Command::OpenSimulation ? zos : zou};
            trigger(open);
            EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
            EXPECT_EQ(s().SensiCollection.Count(), c.senses);
            EXPECT_EQ(s().LeggiCollection.Count(), c.laws);
            EXPECT_EQ(s().OggettiCollection.Count(), c.objects);
            EXPECT_EQ(host().insertedNames(PluginKind::Sense).back(), "Senso regolare");
            EXPECT_EQ(s().creatures.count(), open == zo::Command::OpenSimulation ? 2 : 0);
        }
        TearDown();
    }
}

// A plug-in that refuses the settings a file brings: a simulation stops
// there, keeps what it read and says so; a universe asks, and on OK reads
// on past the record.
TEST_F(Faulty, AnOpenHandlesAPluginThatRejectsItsState) {
    QTemporaryDir dir;
    const QString zos = dir.filePath(QStringLiteral("mondo.zos"));
    const QString zou = dir.filePath(QStringLiteral("mondo.zou"));
    for (const QString& fault : {QStringLiteral("Gload"), QStringLiteral("Gload!")}) {
        SCOPED_TRACE(fault.toStdString());
        SetUp();
        setFault(fault);  // their saved settings ask for the fault again
        insertPair(false, false);
        addCreatures(1, 2);
        dialogs->chosenFiles = {zos, zou};
        trigger(zo::Command::SaveSimulation);
        trigger(zo::Command::SaveUniverse);
        clearFaultsAfterSaving();

        dialogs->messages.clear();
        dialogs->chosenFiles = {zos};
        trigger(zo::Command::OpenSimulation);
        // Stopped at the faulty law, the second law record.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].title, zo::WorldLoader::kStoppedTitle);
        EXPECT_TRUE(dialogs->messages[0].text.startsWith(
            QStringLiteral("La lettura del file si è fermata alla riga")))
            << dialogs->messages[0].text.toStdString();
        ASSERT_GE(s().LeggiCollection.Count(), 1);
        EXPECT_EQ(s().LeggiCollection.Item(1), s().LeggiDisponibili.Item(2));
        EXPECT_EQ(s().OggettiCollection.Count(), 0);
        EXPECT_EQ(s().creatures.count(), 0);
        EXPECT_TRUE(program->loop.isRunning());  // paused in the loop

        // The universe goes past each faulty record once the user says OK.
        dialogs->messages.clear();
        dialogs->chosenFiles = {zou};
        trigger(zo::Command::OpenUniverse);
        ASSERT_EQ(dialogs->messages.size(), 3u);
        for (const auto& m : dialogs->messages)
            EXPECT_EQ(m.title, QStringLiteral("Errore di caricamento..."));
        EXPECT_EQ(host().insertedNames(PluginKind::Object).first(), "Oggetto regolare");
        EXPECT_EQ(host().insertedNames(PluginKind::Sense).first(), "Senso regolare");
        EXPECT_EQ(s().LeggiCollection.Item(1), s().LeggiDisponibili.Item(2));
        TearDown();
    }
}
