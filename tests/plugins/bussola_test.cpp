/*
 * Checks the compass sense. Its Esegui writes into the cell's byte whether the object at the
 * chosen position of the object collection lies strictly on one side of the creature, the side
 * being picked by the top two bits of the switch word. When nothing is chosen, or no object sits
 * at that position, the byte keeps the cell's input. A choice is a position plus a remembered
 * name, set through choose, restored by Gload or picked in the properties dialog, and each one
 * also updates a last-choice number shared by the library, which Gsave and Gload carry beside the
 * instance's own choice.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "EstensioniOggetti.h"
#include "PluginTestKit.h"
#include "plugins/senses/Talbrino_Bussola2D/BussolaExt.h"
#include "tests/support/GuiTestApp.h"

using talbrino_bussola2d::Bussola;
using talbrino_bussola2d::lastChosenNumber;
using talbrino_bussola2d::ZoExt;

namespace {

// Sets the object's place through its mouse coordinates, which are what the compass compares with
// the creature's Xpos and Ypos in the cases below.
std::shared_ptr<EstensioneOggetti> object(const QString& name, int x, int y) {
    auto o = std::make_shared<EstensioneOggetti>();
    o->setName(name);
    o->setMouseX(static_cast<int16_t>(x));
    o->setMouseY(static_cast<int16_t>(y));
    return o;
}

// The switch words of the four quarters: left, right, above, below.
constexpr int16_t kQuarters[] = {-32768, -16384, 0, 16384};

}  // namespace

// The creature stands at 100,100, and a smaller y counts as above. Comparisons are strict: an
// object on the same x is neither left nor right, so 100,100 lights no quarter, while 99,101 is
// both left and below.
TEST(Bussola, FourQuartersWithStrictComparisons) {
    auto me = kit::creature("c", 100, 100);
    struct Case {
        int x, y;
        uint8_t expected[4];  // left, right, above, below
    } cases[] = {
        {90, 100, {1, 0, 0, 0}},  {110, 100, {0, 1, 0, 0}}, {100, 90, {0, 0, 1, 0}},
        {100, 110, {0, 0, 0, 1}}, {100, 100, {0, 0, 0, 0}}, {99, 101, {1, 0, 0, 1}},
    };
    Bussola b;
    // Position 1 is the single object each case adds.
    b.chosenNumber = 1;
    for (const auto& k : cases) {
        OggettiCollection oggetti;
        oggetti.Add(object("o", k.x, k.y));
        for (int q = 0; q < 4; ++q) {
            // Seeding r with the opposite of the expected bit shows that Esegui wrote the bit
            // rather than leaving the input in place.
            uint8_t r = 1 - k.expected[q];
            b.Esegui(kQuarters[q], oggetti, *me, r);
            EXPECT_EQ(r, k.expected[q]) << k.x << "," << k.y << " quarter " << q;
        }
    }
    // Within a quarter the low part of the high byte and the low byte play no part.
    OggettiCollection oggetti;
    oggetti.Add(object("o", 100, 90));
    // 0, 255 and 16383 all have 0 in their top two bits, the above quarter, so each reads the
    // object at 100,90 as above.
    for (int16_t sw : {int16_t{0}, int16_t{255}, int16_t{16383}}) {
        uint8_t r = 0;
        b.Esegui(sw, oggetti, *me, r);
        EXPECT_EQ(r, 1) << sw;
    }
}

// Nothing chosen (chosenNumber 0, as a new Bussola starts) and a position past the collection's
// end both leave r as it came in, for either input value.
TEST(Bussola, NoObjectLeavesTheCellsInput) {
    auto me = kit::creature("c", 100, 100);
    OggettiCollection oggetti;
    oggetti.Add(object("o", 90, 100));
    Bussola b;
    for (uint8_t input : {uint8_t{0}, uint8_t{1}}) {
        uint8_t r = input;
        b.Esegui(-32768, oggetti, *me, r);  // nothing chosen
        EXPECT_EQ(r, input);
        b.chosenNumber = 2;  // a position no object holds
        b.Esegui(-32768, oggetti, *me, r);
        EXPECT_EQ(r, input);
        b.chosenNumber = 0;
    }
    // An empty entry a faulty plug-in left at the chosen position.
    oggetti.Add(nullptr);
    // Position 2 now holds the null entry, and r again keeps its input.
    b.chosenNumber = 2;
    uint8_t r = 1;
    b.Esegui(-32768, oggetti, *me, r);
    EXPECT_EQ(r, 1);
}

// choose stores the position, the name and the library's last choice together, but Esegui goes by
// position alone, so the object it tests changes when the collection shifts beneath it.
TEST(Bussola, TheObjectIsTheOneAtTheChosenPosition) {
    auto me = kit::creature("c", 100, 100);
    OggettiCollection oggetti;
    oggetti.Add(object("a", 90, 100));
    oggetti.Add(object("b", 110, 100));
    oggetti.Add(object("c", 80, 100));
    Bussola b;
    b.choose(QStringLiteral("b"), 2);
    EXPECT_EQ(b.chosenNumber, 2);
    EXPECT_EQ(b.chosenName, QStringLiteral("b"));
    EXPECT_EQ(lastChosenNumber(), 2);
    uint8_t r = 0;
    b.Esegui(-16384, oggetti, *me, r);  // right
    EXPECT_EQ(r, 1);
    oggetti.Remove(1);  // "c" now holds position 2, to the left
    // c is at 80, left of the creature, so the right quarter now gives 0 and the left quarter
    // gives 1.
    b.Esegui(-16384, oggetti, *me, r);
    EXPECT_EQ(r, 0);
    b.Esegui(-32768, oggetti, *me, r);
    EXPECT_EQ(r, 1);
    // 256 is past what the 8-bit choice can hold: choose throws, and the earlier choice 2 stays.
    EXPECT_THROW(b.choose(QStringLiteral("x"), 256), zo::Failure);
    EXPECT_EQ(b.chosenNumber, 2);
}

// Gsave puts the chosen position as an 8-bit value in slot 1, the library's last choice in slot 2,
// the chosen name in slot 3 and the instance's nome in slot 4; Gload reads the same four slots
// back from text.
TEST(Bussola, SavesItsChoiceTheLibrarysLastChoiceAndItsName) {
    Bussola b, other;
    b.nome = QStringLiteral("Bussola  [1]");
    b.choose(QStringLiteral("Talbrino PizZa Buona 1.0  [3]"), 3);
    // The last choice is shared, so other's 7, not b's 3, lands in slot 2.
    other.choose(QStringLiteral("x"), 7);  // the library's last choice
    StateArray out;
    out.resetForSave();
    b.Gsave(out);
    EXPECT_EQ(out[1], VARIANT(uint8_t{3}));
    EXPECT_EQ(out[2], VARIANT(int16_t{7}));
    EXPECT_EQ(out[3], VARIANT(QStringLiteral("Talbrino PizZa Buona 1.0  [3]")));
    EXPECT_EQ(out[4], VARIANT(QStringLiteral("Bussola  [1]")));
    // Slot 5 is not written: it still holds what resetForSave put there.
    EXPECT_EQ(out[5], VARIANT(int16_t{0}));

    StateArray in;
    const char* texts[] = {"4", "9", "Muro", "Bussola  [2]"};
    // Gload parses the numbers from text, and slot 2 sets the library's last choice to 9.
    for (int i = 1; i <= 4; ++i) in[i] = QString::fromUtf8(texts[i - 1]);
    Bussola restored;
    restored.Gload(in);
    EXPECT_EQ(restored.chosenNumber, 4);
    EXPECT_EQ(restored.chosenName, QStringLiteral("Muro"));
    EXPECT_EQ(restored.nome, QStringLiteral("Bussola  [2]"));
    EXPECT_EQ(lastChosenNumber(), 9);
    // Gload throws on it.
    in[1] = QStringLiteral("300");  // not an 8-bit number
    EXPECT_THROW(restored.Gload(in), zo::Failure);
}

// Chooser index i stands for collection position i + 1. The choice outlives closing and reopening
// the dialog.
TEST(BussolaExt, DialogOffersTheObjectsAndStoresTheChoice) {
    auto compass = std::make_unique<ZoExt>();
    EXPECT_EQ(compass->DllName(), QStringLiteral("Talbrino_Bussola2D"));
    EXPECT_EQ(compass->Nome(), QStringLiteral("Talbrino Bussola-2D 1.0"));
    EXPECT_EQ(compass->NumImage(), 0);
    compass->setNome(QStringLiteral("Talbrino Bussola-2D 1.0  [1]"));
    NomletCollection nomlet;
    OggettiCollection oggetti;
    oggetti.Add(object("Cibo  [1]", 10, 10));
    oggetti.Add(object("Muro  [2]", 20, 20));
    QImage brick(16, 16, QImage::Format_ARGB32);
    brick.fill(Qt::red);
    oggetti.Item(2)->setBmpImage(VARIANT(zo::makePicture(brick)));

    // With nothing chosen, the dialog opens visible, titled with the instance's nome, kept on top
    // and showing Nessuno.
    compass->proprietà(nomlet, oggetti);
    auto* d = compass->dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Talbrino Bussola-2D 1.0  [1]"));
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(d->helpButton()->text(), QStringLiteral("Help"));
    EXPECT_EQ(d->label()->text(), QStringLiteral("Applica bussola all'oggetto :"));
    EXPECT_EQ(d->shownText(), QStringLiteral("Nessuno"));
    ASSERT_EQ(d->chooser()->count(), 2);
    EXPECT_EQ(d->chooser()->itemText(1), QStringLiteral("Muro  [2]"));

    // Opening it again while it is open offers each object once.
    compass->proprietà(nomlet, oggetti);
    // A second proprietà while the dialog is open reuses the same dialog and refills the chooser
    // instead of appending to it; opening it chose nothing.
    EXPECT_EQ(compass->dialog(), d);
    EXPECT_EQ(d->chooser()->count(), 2);
    EXPECT_EQ(compass->model().chosenNumber, 0);

    // Index 1 is position 2, so activating it stores 2, the entry's text as the name, and the
    // library's last choice.
    emit d->chooser()->activated(1);
    EXPECT_EQ(compass->model().chosenNumber, 2);
    EXPECT_EQ(compass->model().chosenName, QStringLiteral("Muro  [2]"));
    EXPECT_EQ(lastChosenNumber(), 2);

    d->okButton()->click();  // hides and unloads
    // The OK click leaves deletion to a posted DeferredDelete; flushing it lets dialog() report
    // nullptr.
    kit::flushDeletes();
    EXPECT_EQ(compass->dialog(), nullptr);
    // Reopening after a choice shows the chosen name and selects its entry.
    compass->proprietà(nomlet, oggetti);
    ASSERT_NE(compass->dialog(), nullptr);
    EXPECT_EQ(compass->dialog()->shownText(), QStringLiteral("Muro  [2]"));
    // The choice reads as one: the entry itself is selected, with its picture.
    QComboBox* chooser = compass->dialog()->chooser();
    EXPECT_EQ(chooser->currentIndex(), 1);
    EXPECT_FALSE(chooser->itemIcon(1).isNull());
    EXPECT_EQ(chooser->itemIcon(1).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(compass->model().chosenNumber, 2);  // showing it chose nothing anew

    // When another object holds its place, the chosen name shows, not as a hint.
    oggetti.Item(2)->setName(QStringLiteral("Cibo  [3]"));
    // Position 2 now carries another name, so no entry is selected (index -1), yet the chosen name
    // still shows, in the normal text colour, since the placeholder and button text colours are
    // equal.
    compass->proprietà(nomlet, oggetti);
    EXPECT_EQ(chooser->currentIndex(), -1);
    EXPECT_EQ(compass->dialog()->shownText(), QStringLiteral("Muro  [2]"));
    EXPECT_EQ(chooser->palette().color(QPalette::PlaceholderText),
              chooser->palette().color(QPalette::ButtonText));

    // The chooser offers what the 8-bit choice can hold.
    for (int i = 0; i < 300; ++i) oggetti.Add(object(QString::number(i), 0, 0));
    // With 302 objects, the chooser stops at kMaxChoice entries, as many as the 8-bit choice
    // reaches.
    compass->proprietà(nomlet, oggetti);
    EXPECT_EQ(compass->dialog()->chooser()->count(), Bussola::kMaxChoice);
    compass.reset();  // its dialog goes with it
}
