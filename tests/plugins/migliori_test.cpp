#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "LawKit.h"
#include "PluginTestKit.h"
#include "creature/NomClass.h"
#include "plugins/laws/Talbrino_Migliori/MiglioriExt.h"
#include "tests/support/GuiTestApp.h"
#include "zo/Failure.h"
#include "zo/Random.h"

using lawkit::genome;
using talbrino_migliori::DarwinBest;
using talbrino_migliori::librarySettings;
using talbrino_migliori::Migliori;
using talbrino_migliori::Settings;
using talbrino_migliori::ZoExt;

namespace {

struct BestSelectionLaw : lawkit::LawWorld {
    std::shared_ptr<MutationSpy> add(int energy, int x = 100, int y = 100) {
        auto c = spy(energy, 5);
        c->setName(QString::number(nomlet.Count() + 1));
        c->setXpos(static_cast<int16_t>(x));
        c->setYpos(static_cast<int16_t>(y));
        c->setXstep(3);
        c->setYstep(4);
        nomlet.Add(c);
        return c;
    }
    // Every call but the one that selects; the draws queued next are the
    // selection's.
    void runUpToSelection() {
        for (int i = 1; i < librarySettings().tempo / 2; ++i) law.Esegui(nomlet, sensi);
    }

    Migliori law;  // its initialisation sets the library's defaults
};

}  // namespace

TEST_F(BestSelectionLaw, DefaultsAndTheIndicatorAtInitialisation) {
    Settings& s = librarySettings();
    EXPECT_EQ(s.tempo, 1000);
    EXPECT_EQ(s.mutaz, 2);
    EXPECT_EQ(s.randomMutation, 1);
    EXPECT_EQ(s.rndMax, 12);
    EXPECT_EQ(s.rndMin, 1);
    EXPECT_EQ(s.overange, 4);
    EXPECT_EQ(s.trascorso, 100);
    EXPECT_EQ(s.mean, QStringLiteral("0"));
    s.tempo = 50;
    s.trascorso = 3;
    Migliori another;
    EXPECT_EQ(s.tempo, 1000);
    EXPECT_EQ(s.trascorso, 100);
}

// One contest, a clone of the single parent placed beside it, energies
// restarting just above the period.
TEST_F(BestSelectionLaw, SelectionClonesOneParentBesideIt) {
    Settings& s = librarySettings();
    s.tempo = 300;
    s.overange = 1;
    s.randomMutation = 0;
    s.mutaz = 7;
    auto a = add(250), b = add(450, 50, 60), c = add(350);
    const auto gb = genome(*b);
    runUpToSelection();  // 149 calls: one unit per call
    EXPECT_EQ(a->Energia(), 101);
    EXPECT_EQ(a->mutations, 0);
    // Drained to 100, 300, 200: the mean is 200 and only a is below it.
    // Contest: 50, 150 (b), 100. The clone's own energy draws. A mutation.
    // The place: -10 and +9 from b. Then each creature's restart.
    queue({0.5, 0.5, 0.5});
    queue({0.5, 0.5});
    queue({0.9});
    queue({0.0, 0.999});
    queue({0.5, 0.0, 0.999});
    law.Esegui(nomlet, sensi);

    EXPECT_EQ(genome(*a), gb);
    EXPECT_EQ(a->BmpImage(), b->BmpImage());
    EXPECT_EQ(a->mutations, 1);
    EXPECT_EQ(a->mutaValueSeen, 7);
    EXPECT_EQ(a->Xpos(), 40);
    EXPECT_EQ(a->Ypos(), 69);
    EXPECT_EQ(a->Xstep(), 0);
    EXPECT_EQ(a->Ystep(), 0);
    EXPECT_EQ(b->Xstep(), 3);  // the others keep their steps
    EXPECT_EQ(a->Energia(), 305);
    EXPECT_EQ(b->Energia(), 300);
    EXPECT_EQ(c->Energia(), 310);
    EXPECT_EQ(b->mutations + c->mutations, 0);
    EXPECT_EQ(s.mean, QStringLiteral(" 200"));
    EXPECT_EQ(law.periodCounter(), 0);
}

TEST_F(BestSelectionLaw, MutationChanceAndTheDrawnMutationValue) {
    Settings& s = librarySettings();
    s.tempo = 2;  // selects at every call
    s.overange = 1;
    struct Case {
        double value, chance;
        int mutations;
        int16_t mutaz;
    } cases[] = {{0.999, 0.05, 0, 7}, {0.999, 0.0501, 1, 7}, {0.0, 0.9, 1, 0}, {0.5, 0.9, 1, 3}};
    for (const auto& k : cases) {
        nomlet.clear();
        auto a = add(-100), b = add(100);
        a->setNcelle(60);
        b->setNcelle(60);
        b->CreaNuovo(sensi);
        // Contest, clone, drawn value (1..12 % of 60 cells), chance, place, restarts.
        queue({0.5, 0.5, 0.5, 0.5, k.value, k.chance, 0.5, 0.5, 0.5, 0.5});
        law.Esegui(nomlet, sensi);
        EXPECT_EQ(a->mutations, k.mutations) << k.value << " " << k.chance;
        EXPECT_EQ(s.mutaz, k.mutaz) << k.value;
        if (k.mutations == 0) {
            EXPECT_EQ(genome(*a), genome(*b));
        }
    }
}

TEST_F(BestSelectionLaw, AFailingStatementIsPassedOver) {
    Settings& s = librarySettings();
    s.tempo = 2;
    s.overange = 1;
    s.randomMutation = 0;
    auto a = add(-100), b = add(300, 200, 200), c = add(-50);
    a->failMutation = true;
    c->setNcelle(2500);  // more cells than a network holds: its clone fails
    queue({0.5, 0.5, 0.5, 0.5, 0.5, 0.9, 0.5, 0.5});  // a: contest, clone, mutation, place
    queue({0.5});                                     // a's restart
    queue({0.5});                                     // b's restart
    // c: contest (a, restarted, wins the tie with b), mutation, place, restart.
    queue({0.5, 0.5, 0.5, 0.9, 0.0, 0.0, 0.5});
    law.Esegui(nomlet, sensi);
    EXPECT_EQ(a->mutations, 1);
    EXPECT_EQ(a->Xpos(), 200);  // placed after its mutation failed
    EXPECT_EQ(a->Energia(), 2);
    EXPECT_EQ(c->mutations, 1);               // went on after its clone failed
    EXPECT_EQ(c->BmpImage(), b->BmpImage());  // its parent, a, took b's picture
    EXPECT_EQ(c->Xpos(), 190);
    EXPECT_EQ(c->Ypos(), 190);
    EXPECT_EQ(c->Energia(), 2);
    EXPECT_EQ(s.mean, QStringLiteral(" 49"));
}

TEST_F(BestSelectionLaw, DrainOnEveryCallWithinTheLimits) {
    librarySettings().tempo = 10000;
    const int before[] = {0, 30000, 30001, 30002, 32767, -30000, -32768};
    for (int e : before) add(e);
    queue({0.5, 0.0, 0.999});  // for 30002 and 32767, and one left over
    law.Esegui(nomlet, sensi);
    const int after[] = {-1, 29999, 30000, 30250, 30000, -30000, -30000};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(nomlet.Item(i + 1)->Energia(), after[i]) << before[i];
    EXPECT_EQ(zo::draw(), 0.999);
}

TEST_F(BestSelectionLaw, IndicatorUsesThePeriodPlusOne) {
    Settings& s = librarySettings();
    s.tempo = 10;
    add(100);
    const int16_t trascorso[] = {72, 54, 36, 18, 0};
    for (int call = 0; call < 5; ++call) {
        law.Esegui(nomlet, sensi);
        EXPECT_EQ(s.trascorso, trascorso[call]) << call;
    }
    EXPECT_EQ(law.periodCounter(), 0);  // the fifth call selected

    // A period of 0 divides by 1 and selects at every call.
    s.tempo = 0;
    law.Esegui(nomlet, sensi);
    EXPECT_EQ(s.trascorso, 200);
    EXPECT_EQ(law.periodCounter(), 0);
    EXPECT_EQ(nomlet.Item(1)->Energia(), 0);
    // One of -1 would divide by 0: the indicator is passed over, the rest runs.
    s.tempo = -1;
    law.Esegui(nomlet, sensi);
    EXPECT_EQ(s.trascorso, 200);
    EXPECT_EQ(law.periodCounter(), 0);
}

TEST_F(BestSelectionLaw, MeanOfAnEmptyPopulationAndNegativeMeans) {
    Settings& s = librarySettings();
    s.tempo = 2;
    law.Esegui(nomlet, sensi);
    EXPECT_EQ(s.mean, QStringLiteral(" 0"));
    add(-300);
    add(-100);
    s.randomMutation = 0;
    law.Esegui(nomlet, sensi);
    EXPECT_EQ(s.mean, QStringLiteral("-201"));
}

TEST_F(BestSelectionLaw, SavesSevenSettingsAndRestoresThemOneByOne) {
    Settings& s = librarySettings();
    s = Settings{1200, 3, 1, 0, 9, 2, 1, 17};
    StateArray out;
    out.resetForSave();
    out[8] = QStringLiteral("lasciato");
    law.GSave(out);
    const int16_t expected[] = {1200, 3, 1, 0, 9, 2, 1};
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(out[i], VARIANT(expected[i - 1])) << i;
    EXPECT_EQ(out[8], VARIANT(QStringLiteral("lasciato")));

    s = Settings{};
    StateArray in;
    const char* texts[] = {"1500", "4", "1", "0", "20", " 5", "1", "50", "9"};
    for (int i = 1; i <= 9; ++i) in[i] = QString::fromUtf8(texts[i - 1]);
    law.GLoad(in);
    EXPECT_EQ(s.tempo, 1500);
    EXPECT_EQ(s.mutaz, 4);
    EXPECT_EQ(s.randomMutation, 0);
    EXPECT_EQ(s.rndMax, 20);
    EXPECT_EQ(s.rndMin, 5);
    EXPECT_EQ(s.overange, 4);  // not saved

    s = Settings{};
    in[3] = QStringLiteral("uno");
    EXPECT_THROW(law.GLoad(in), zo::Failure);
    EXPECT_EQ(s.mutaz, 4);  // before the failure: stored
    EXPECT_EQ(s.spareA, 1);
    EXPECT_EQ(s.randomMutation, 1);  // after it: untouched
}

TEST(MiglioriExt, ConstantNameAndTheLibrarysDialog) {
    ZoExt law, other;
    EXPECT_EQ(law.Nome(), QStringLiteral("Talbrino DarwinBest 1.0"));
    law.setNome(QStringLiteral("Altro"));
    EXPECT_EQ(law.Nome(), QStringLiteral("Talbrino DarwinBest 1.0"));
    law.setArenaExtX(640);
    law.setArenaExtY(480);
    EXPECT_EQ(law.ArenaExtX(), 640);
    EXPECT_EQ(law.ArenaExtY(), 480);
    EXPECT_EQ(other.ArenaExtX(), 0);

    Settings& s = librarySettings();
    law.Proprietà();
    DarwinBest* d = ZoExt::dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Talbrino Darwin Singlebest 1.0"));
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    struct Shown {
        const char* caption;
        int max, value;
    } shown[] = {{"Tempo", 10000, 1000}, {"Trascorso", 100, 100}, {"Mutaz %", 100, 2},
                 {"Rnd Min", 30, 1},     {"Rnd Max", 30, 12},     {"Overange", 60, 4}};
    ASSERT_EQ(d->sliderCount(), 6);  // no cross point
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d->slider(i)->Text(), QString::fromUtf8(shown[i].caption));
        EXPECT_EQ(d->slider(i)->Max, shown[i].max) << shown[i].caption;
        EXPECT_EQ(d->slider(i)->Value(), shown[i].value) << shown[i].caption;
    }
    EXPECT_EQ(d->randomMutation()->text(), QStringLiteral("Abilita Mutazioni RND"));
    EXPECT_TRUE(d->randomMutation()->isChecked());
    EXPECT_FALSE(d->mutaz()->Enabled());
    EXPECT_TRUE(d->rndMin()->Enabled());
    EXPECT_EQ(d->meanCaption()->text(), QStringLiteral("Energia Media"));
    EXPECT_EQ(d->mean()->text(), QStringLiteral("0"));

    kit::drag(d->tempo(), 2000);
    EXPECT_EQ(s.tempo, 2000);
    kit::drag(d->rndMax(), 0);
    EXPECT_EQ(s.rndMax, 0);
    EXPECT_EQ(s.rndMin, 0);
    EXPECT_EQ(d->rndMin()->Value(), 0);
    kit::drag(d->overange(), 30);
    EXPECT_EQ(s.overange, 30);
    d->randomMutation()->click();
    EXPECT_EQ(s.randomMutation, 0);
    EXPECT_TRUE(d->mutaz()->Enabled());
    EXPECT_FALSE(d->rndMax()->Enabled());

    // The law writes the indicator at every call and the mean at a selection.
    NomletCollection nomlet;
    SensiCollection sensi;
    s.tempo = 4;
    other.Esegui(nomlet, sensi);  // |Int(100 - 3 / 5 * 100)|
    EXPECT_EQ(d->trascorso()->Value(), 40);
    other.Esegui(nomlet, sensi);
    EXPECT_EQ(d->mean()->text(), QStringLiteral(" 0"));

    other.Proprietà();
    EXPECT_EQ(ZoExt::dialog(), d);
    d->okButton()->click();
    kit::flushDeletes();
    EXPECT_EQ(ZoExt::dialog(), nullptr);
    law.Proprietà();
    ASSERT_NE(ZoExt::dialog(), nullptr);
    EXPECT_EQ(ZoExt::dialog()->mean()->text(), QStringLiteral(" 0"));
    EXPECT_EQ(ZoExt::dialog()->tempo()->Value(), 4);
    delete ZoExt::dialog();
}
