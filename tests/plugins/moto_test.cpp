#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>

#include "creature/NomClass.h"
#include "pluginframe/PluginHelp.h"
#include "plugins/senses/Talbrino_Moto/MotoExt.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SliderInput.h"
#include "zo/Dialogs.h"
#include "zo/Failure.h"

using talbrino_moto::Locomozione;
using talbrino_moto::MotoDialog;
using talbrino_moto::ZoExt;

namespace {

// The parameter word whose high byte gives d (the low byte plays no part).
int16_t wordFor(int d, int lowByte = 0) {
    return static_cast<int16_t>((d - 128) * 256 + lowByte);
}

struct Pushed {
    int16_t x, y;
};
Pushed push(const Locomozione& moto, int16_t sw, int16_t x0 = 0, int16_t y0 = 0,
            uint8_t risultato = 1) {
    NomClass c;
    c.setXstep(x0);
    c.setYstep(y0);
    moto.Esegui(sw, c, risultato);
    return {c.Xstep(), c.Ystep()};
}

}  // namespace

TEST(Locomozione, PushByQuarterOfTheHighByte) {
    struct Case {
        int16_t sw;
        int16_t speed;
        int16_t x, y;
    } cases[] = {
        {wordFor(0), 11, 0, 0},          // left, no offset
        {wordFor(50), 11, -6, 0},        // Int(1.375 * 5)
        {wordFor(63), 11, -8, 0},        //
        {wordFor(64), 11, 0, 0},         // right, no offset
        {wordFor(100), 11, 4, 0},        // Int(3.6 * 1.375)
        {-1, 11, 8, 0},                  // d = 127
        {0, 11, 0, 0},                   // d = 128: up by nothing
        {wordFor(150), 11, 0, -3},       // Int(11 * 2.2 / 8)
        {wordFor(191, 255), 11, 0, -8},  //
        {16384, 11, 0, 0},               // d = 192
        {32767, 11, 0, 8},               // d = 255
        {wordFor(255, 0), 11, 0, 8},     // low byte ignored
        {32767, 50, 0, 39},              // Int(6.3 * 50 / 8)
        {wordFor(10), 50, -6, 0},        // Int(6.25 * 1)
        {-1, 0, 0, 0},                   // speed 0: no push
    };
    for (const auto& c : cases) {
        Locomozione moto;
        moto.speed = c.speed;
        moto.maxStep = 100;
        const Pushed p = push(moto, c.sw);
        EXPECT_EQ(p.x, c.x) << "Switch " << c.sw << " speed " << c.speed;
        EXPECT_EQ(p.y, c.y) << "Switch " << c.sw << " speed " << c.speed;
    }
}

TEST(Locomozione, ClampsBothAxesAfterEveryPush) {
    Locomozione moto;
    moto.speed = 50;  // d = 48 pushes left by Int(6.25 * 4.8) = 30
    NomClass c;
    uint8_t on = 1;
    moto.Esegui(wordFor(48), c, on);
    EXPECT_EQ(c.Xstep(), -30);
    moto.Esegui(wordFor(48), c, on);
    EXPECT_EQ(c.Xstep(), -40);

    // Whatever branch ran, both steps come back within the maximum.
    EXPECT_EQ(push(moto, 0, 500, -500).x, 40);
    EXPECT_EQ(push(moto, 0, 500, -500).y, -40);

    moto.maxStep = 0;
    EXPECT_EQ(push(moto, 32767).y, 0);
    EXPECT_EQ(push(moto, -1).x, 0);

    // An inactive cell leaves the steps alone, even outside the maximum.
    const Pushed idle = push(moto, 32767, 500, -500, 0);
    EXPECT_EQ(idle.x, 500);
    EXPECT_EQ(idle.y, -500);
}

TEST(Locomozione, AStepThatDoesNotFitFailsTheCall) {
    Locomozione moto;
    moto.maxStep = 32767;
    NomClass c;
    c.setYstep(32760);
    uint8_t on = 1;
    EXPECT_THROW(moto.Esegui(32767, c, on), zo::Overflow);
    EXPECT_EQ(c.Ystep(), 32760);
}

TEST(MotoExt, SwitchAndResultPassThroughUnchanged) {
    ZoExt moto;
    NomletCollection nomlet;
    OggettiCollection oggetti;
    std::shared_ptr<_NomClass> creature = std::make_shared<NomClass>();
    int16_t sw = -1;
    uint8_t risultato = 1;
    moto.Esegui(sw, nomlet, oggetti, creature, risultato);
    EXPECT_EQ(creature->Xstep(), 8);
    EXPECT_EQ(sw, -1);
    EXPECT_EQ(risultato, 1);

    EXPECT_EQ(moto.DllName(), QStringLiteral("Talbrino_Moto"));
    moto.setDllName(QStringLiteral("Altro"));
    EXPECT_EQ(moto.DllName(), QStringLiteral("Talbrino_Moto"));
    EXPECT_EQ(moto.Nome(), QStringLiteral("Talbrino Locomozione 1.0"));
    moto.setNome(QStringLiteral("Talbrino Locomozione 1.0  [2]"));
    EXPECT_EQ(moto.Nome(), QStringLiteral("Talbrino Locomozione 1.0  [2]"));
    moto.setNumImage(5);
    EXPECT_EQ(moto.NumImage(), 0);
}

TEST(MotoExt, SavesAndRestoresItsThreeElements) {
    ZoExt moto;
    moto.model().speed = 25;
    moto.model().maxStep = 60;
    moto.setNome(QStringLiteral("Moto  [3]"));
    StateArray out;
    out.resetForSave();
    moto.Gsave(out);
    EXPECT_EQ(out[1], VARIANT(int16_t{25}));
    EXPECT_EQ(out[2], VARIANT(int16_t{60}));
    EXPECT_EQ(out[3], VARIANT(QStringLiteral("Moto  [3]")));
    for (int i = 4; i <= 12; ++i) EXPECT_EQ(out[i], VARIANT(int16_t{0})) << i;

    // Restoring hands back texts.
    StateArray in;
    for (int i = 1; i <= 12; ++i) in[i] = QStringLiteral("0");
    in[1] = QStringLiteral("25");
    in[2] = QStringLiteral(" 60 ");
    in[3] = QStringLiteral("Moto  [3]");
    ZoExt restored;
    restored.Gload(in);
    EXPECT_EQ(restored.model().speed, 25);
    EXPECT_EQ(restored.model().maxStep, 60);
    EXPECT_EQ(restored.Nome(), QStringLiteral("Moto  [3]"));

    in[2] = QStringLiteral("veloce");
    ZoExt failing;
    EXPECT_THROW(failing.Gload(in), zo::Failure);
    EXPECT_EQ(failing.model().speed, 25);  // taken before the failure
    EXPECT_EQ(failing.model().maxStep, 40);
}

// A dialog bound to the instance: it shows the instance's settings and its
// sliders write them back, into that instance only.
TEST(MotoExt, DialogBoundToTheInstance) {
    auto scripted = std::make_shared<zo::ScriptedDialogs>();
    zo::setDialogs(scripted);

    NomletCollection nomlet;
    OggettiCollection oggetti;
    ZoExt a, b;
    a.setNome(QStringLiteral("Talbrino Locomozione 1.0  [1]"));
    a.model().speed = 20;
    EXPECT_EQ(a.dialog(), nullptr);

    a.proprietà(nomlet, oggetti);
    MotoDialog* d = a.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Talbrino Locomozione 1.0  [1]"));
    EXPECT_EQ(d->velocitaSlider()->Text(), QStringLiteral("Velocità"));
    EXPECT_EQ(d->velocitaSlider()->Max, 50);
    EXPECT_EQ(d->massimaSlider()->Text(), QStringLiteral("Massima"));
    EXPECT_EQ(d->massimaSlider()->Max, 100);
    EXPECT_EQ(d->velocitaSlider()->Value(), 20);
    EXPECT_EQ(d->massimaSlider()->Value(), 40);
    EXPECT_FALSE(d->windowFlags() & Qt::WindowStaysOnTopHint);

    // Opening changed nothing: setting the sliders raised no event.
    QSignalSpy speedEvents(d, &MotoDialog::Maxspeed);
    a.proprietà(nomlet, oggetti);
    EXPECT_EQ(a.dialog(), d);
    EXPECT_EQ(speedEvents.count(), 0);
    EXPECT_EQ(a.model().speed, 20);

    dragSlider(d->velocitaSlider(), knobFor(33, 50));
    dragSlider(d->massimaSlider(), knobFor(60, 100));
    EXPECT_EQ(speedEvents.count(), 1);
    EXPECT_EQ(a.model().speed, 33);
    EXPECT_EQ(a.model().maxStep, 60);
    EXPECT_EQ(b.model().speed, 11);
    EXPECT_EQ(b.model().maxStep, 40);

    // The help text is looked for beside the library, here this test program,
    // which has none: the user is told.
    EXPECT_TRUE(ZoExt::helpFile().endsWith(QStringLiteral("/Talbrino_Moto.Txt")));
    ASSERT_FALSE(QFileInfo::exists(ZoExt::helpFile()));
    d->helpButton()->click();
    EXPECT_TRUE(scripted->documents.empty());
    ASSERT_EQ(scripted->messages.size(), 1u);
    EXPECT_EQ(scripted->messages[0].text, zo::frame::kNoHelpText);

    // Ok unloads it; the next opening loads it again with the current settings.
    QPointer<MotoDialog> first = d;
    d->okButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(a.dialog(), nullptr);
    a.proprietà(nomlet, oggetti);
    ASSERT_NE(a.dialog(), nullptr);
    EXPECT_EQ(a.dialog()->velocitaSlider()->Value(), 33);
    EXPECT_EQ(a.dialog()->massimaSlider()->Value(), 60);

    // The dialog goes with its instance.
    {
        ZoExt c;
        c.proprietà(nomlet, oggetti);
        first = c.dialog();
    }
    EXPECT_TRUE(first.isNull());

    zo::setDialogs(nullptr);
}
