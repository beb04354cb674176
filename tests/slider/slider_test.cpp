/*
 * Tests the ZoSlide control through its groove and its value field: stored properties, the
 * arithmetic from value to knob position, and how mouse drags, clicks, keys, the wheel and typed
 * values set the value. Helpers from the slider input support send events straight to the groove
 * or the field, and a QSignalSpy on Change counts the notifications. The rule checked throughout
 * is that user input raises Change once, and only when the value differs, while setValue from code
 * never raises it. The fixture's range of 0..225 lets one pixel of the knob's 6..231 run on the
 * 241-pixel groove stand for one value.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "controls/slider/ZoSlide.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/SliderInput.h"

namespace {

// Moves the mouse over the groove with buttons held, left alone by default, as a drag looks
// between press and release.
void dragTo(ZoSlide& s, int x, Qt::MouseButtons held = Qt::LeftButton) {
    sendToGroove(&s, QEvent::MouseMove, x, Qt::NoButton, held);
}
// A release reports the released button with no button still held.
void releaseAt(ZoSlide& s, int x, Qt::MouseButton button = Qt::LeftButton) {
    sendToGroove(&s, QEvent::MouseButtonRelease, x, button, Qt::NoButton);
}
// Gives the knob position the control computes for a value in its own range, with repaint false;
// the key and typing tests check the knob against it.
int knobOf(const ZoSlide& s, int value) {
    return ZoSlide::knobFromValue(value, s.Min, s.Max, ZoSlide::kGrooveWidth, false);
}

struct Slider : ::testing::Test {
    Slider() {
        s.Max = 225;
        s.setValue(0);
        s.show();
    }
    ZoSlide s;
    QSignalSpy changes{&s, &ZoSlide::Change};
};

}  // namespace

TEST(ZoSlideStore, LoadsDefaultsAndRoundTrips) {
    ZoSlide s;
    EXPECT_EQ(s.Min, 0);
    EXPECT_EQ(s.Max, 32767);
    EXPECT_EQ(s.Value(), 32767);
    EXPECT_EQ(s.Text(), QString());
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.valueCaption(), QStringLiteral("0"));  // until the value is next set
    EXPECT_EQ(s.groove()->width(), 241);

    // readProperties loads stored values without marking them changed. Only the setters called
    // afterwards add to changedProperties, and writeProperties empties the set again.
    s.readProperties({{"max", 1000}, {"value", 40}, {"text", "Energia"}, {"enabled", false}});
    EXPECT_EQ(s.Max, 1000);
    EXPECT_EQ(s.Value(), 40);
    EXPECT_EQ(s.Text(), QStringLiteral("Energia"));
    EXPECT_FALSE(s.Enabled());
    EXPECT_TRUE(s.changedProperties().isEmpty());

    s.setText(QStringLiteral("Morsi"));
    s.setValue(30);
    EXPECT_EQ(s.changedProperties(), (QSet<QString>{"text", "value"}));
    const QVariantMap stored = s.writeProperties();
    EXPECT_TRUE(s.changedProperties().isEmpty());
    // Loading what was written gives back the same properties, enabled state included.
    ZoSlide t;
    t.readProperties(stored);
    EXPECT_EQ(t.Max, 1000);
    EXPECT_EQ(t.Value(), 30);
    EXPECT_EQ(t.Text(), QStringLiteral("Morsi"));
    EXPECT_FALSE(t.Enabled());
}

// Worked case: 40 of 0..1000 gives 6 + 40 × 225 / 1000 = 15, and 30 of 0..200 gives 6 + 33.75,
// kept as 39. Values outside the range go to the ends, 6 or 231, and equal ends leave the knob at
// 6.
TEST(ZoSlideArithmetic, KnobFromValue) {
    struct Case {
        int value, min, max;
        bool repaint;
        int x;
    } cases[] = {
        {0, 0, 225, false, 6},        {225, 0, 225, false, 231}, {114, 0, 225, false, 120},
        {40, 0, 1000, false, 15},     {30, 0, 200, false, 39},   {500, 0, 225, false, 231},
        {-5, 0, 225, false, 6},       {7, 5, 5, false, 6},       {0, 0, 225, true, 6},
        {32767, 0, 32767, true, 231}, {5, 0, 10, true, 118},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoSlide::knobFromValue(c.value, c.min, c.max, 241, c.repaint), c.x)
            << c.value << " of " << c.min << ".." << c.max;
}

// The knob follows the mouse within 6..231 and the value is read from it: x = 120 gives 120 − 6 =
// 114. A move that leaves the value as it was, such as -40 at 0 or 400 at 225, raises no Change.
TEST_F(Slider, DraggingWithTheLeftButtonSetsTheValueAndRaisesChangeWhenItDiffers) {
    struct Case {
        int x, knob, value;
        bool raises;
    } cases[] = {
        {-40, 6, 0, false}, {6, 6, 0, false},      {120, 120, 114, true},
        {7, 7, 1, true},    {231, 231, 225, true}, {400, 231, 225, false},
    };
    int raised = 0;
    for (const auto& c : cases) {
        dragTo(s, c.x);
        EXPECT_EQ(s.knobX(), c.knob) << c.x;
        EXPECT_EQ(s.Value(), c.value) << c.x;
        EXPECT_EQ(s.valueCaption(), QString::number(c.value));
        raised += c.raises;
        EXPECT_EQ(changes.count(), raised) << c.x;
    }
}

// With Min 100 and Max 325 the span is still 225, and the value is counted from 0, not from Min:
// the right end reads 225, not 325.
TEST_F(Slider, MinOnlySetsTheSpan) {
    s.Min = 100;
    s.Max = 325;
    dragTo(s, 231);
    EXPECT_EQ(s.Value(), 225);
    dragTo(s, 6);
    EXPECT_EQ(s.Value(), 0);
}

TEST_F(Slider, AClickRaisesChangeOnceAndProgramPutsNever) {
    // A value from code moves the knob and the caption but raises nothing.
    s.setValue(114);
    EXPECT_EQ(s.knobX(), 120);
    EXPECT_EQ(s.valueCaption(), QStringLiteral("114"));
    EXPECT_EQ(changes.count(), 0);

    // Press and release without moving: the container hears of the new value.
    QList<int> heard;
    QObject::connect(&s, &ZoSlide::Change, [&] { heard << s.Value(); });
    // A press and release at 60 gives 60 − 6 = 54 and raises once.
    clickSlider(&s, 60);
    EXPECT_EQ(s.knobX(), 60);
    EXPECT_EQ(s.Value(), 54);
    EXPECT_EQ(s.valueCaption(), QStringLiteral("54"));
    EXPECT_EQ(heard, QList<int>{54});
    // A second click on the same spot leaves the value as it is, so no second Change is raised.
    clickSlider(&s, 60);
    EXPECT_EQ(heard, QList<int>{54});

    // A drag ends with a release on the value it already raised.
    dragTo(s, 100);
    // The release at 94, the value the drag already raised, adds nothing.
    releaseAt(s, 100);
    EXPECT_EQ(heard, (QList<int>{54, 94}));

    // A right-button release neither sets the value nor raises.
    releaseAt(s, 200, Qt::RightButton);
    EXPECT_EQ(s.Value(), 94);
    s.setValue(10);
    // Only the click and the drag raised; setValue(10) did not.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(Slider, OnlyExactlyTheLeftButtonDrags) {
    s.setValue(50);
    // Left held together with right does not count as a drag, and neither do right alone or no
    // button.
    dragTo(s, 120, Qt::LeftButton | Qt::RightButton);
    dragTo(s, 120, Qt::RightButton);
    dragTo(s, 120, Qt::NoButton);
    EXPECT_EQ(s.Value(), 50);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(Slider, DisabledIgnoresTheMouseTheKeysAndTheWheel) {
    s.setValue(50);
    // Disabling greys the labels and the field and takes the groove out of the focus chain. The
    // End key and a wheel notch are then ignored, just as the mouse is.
    s.setEnabled(false);
    dragTo(s, 120);
    releaseAt(s, 120);
    EXPECT_EQ(s.Value(), 50);
    EXPECT_EQ(changes.count(), 0);
    for (auto* label : s.findChildren<QLabel*>()) EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(s.valueField()->isEnabled());
    EXPECT_EQ(s.groove()->focusPolicy(), Qt::NoFocus);
    pressKey(s.groove(), Qt::Key_End);
    QWheelEvent wheel(QPointF(8, 8), s.groove()->mapToGlobal(QPointF(8, 8)), {}, {0, 120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(s.groove(), &wheel);
    EXPECT_EQ(s.Value(), 50);
    EXPECT_EQ(changes.count(), 0);

    s.setEnabled(true);
    dragTo(s, 120);
    EXPECT_EQ(s.Value(), 114);
    for (auto* label : s.findChildren<QLabel*>()) EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(s.valueField()->isEnabled());
    EXPECT_NE(s.groove()->focusPolicy(), Qt::NoFocus);
}

TEST_F(Slider, EqualEndsKeepTheKnobLeftAndDragToZero) {
    // With Min and Max both 0, setValue(40) keeps 40 as value and caption with the knob at the
    // left end. A drag then reads 0 from any x, while the knob itself follows the mouse to 200.
    s.Max = 0;
    s.setValue(40);
    EXPECT_EQ(s.knobX(), 6);
    EXPECT_EQ(s.valueCaption(), QStringLiteral("40"));
    dragTo(s, 200);
    EXPECT_EQ(s.Value(), 0);
    EXPECT_EQ(s.knobX(), 200);
}

TEST_F(Slider, DrawsAWhiteKnobOnTheGroove) {
    // Value 114 puts the knob at 120. Pixels (120, 6) and (115, 2) inside the knob are white,
    // (126, 6) shows the palette's Dark colour, and the groove at x = 60 is not white.
    s.setValue(114);
    const QImage shot = s.groove()->grab().toImage();
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(shot.pixel(120, 6), white);
    EXPECT_EQ(shot.pixel(115, 2), white);
    EXPECT_EQ(shot.pixel(126, 6), s.palette().color(QPalette::Dark).rgb());
    EXPECT_NE(shot.pixel(60, 6), white);
}

// In 0..10000 the arrows move by 1, the Page keys by 1000, and Home and End go to the ends, each
// clamped; a key that leaves the value unchanged raises nothing. Edge rows: in 0..6, PageUp moves
// 3 to 4; End with Min 100 and Max 325 gives 225, the span; a start of 500 above 0..225 goes to
// 225 on Left; with equal ends any move gives 0.
TEST(ZoSlideKeys, StepPageAndJumpWithinTheRange) {
    struct Case {
        const char* what;
        int min, max, start, key, value;
        bool raises;
    } cases[] = {
        {"right", 0, 10000, 1000, Qt::Key_Right, 1001, true},
        {"up", 0, 10000, 1000, Qt::Key_Up, 1001, true},
        {"left", 0, 10000, 1000, Qt::Key_Left, 999, true},
        {"down", 0, 10000, 1000, Qt::Key_Down, 999, true},
        {"page up", 0, 10000, 1000, Qt::Key_PageUp, 2000, true},
        {"page down", 0, 10000, 1000, Qt::Key_PageDown, 0, true},
        {"home", 0, 10000, 1000, Qt::Key_Home, 0, true},
        {"end", 0, 10000, 1000, Qt::Key_End, 10000, true},
        {"page down past 0", 0, 10000, 500, Qt::Key_PageDown, 0, true},
        {"page up past the end", 0, 10000, 9500, Qt::Key_PageUp, 10000, true},
        {"left at 0", 0, 10000, 0, Qt::Key_Left, 0, false},
        {"home at 0", 0, 10000, 0, Qt::Key_Home, 0, false},
        {"right at the end", 0, 10000, 10000, Qt::Key_Right, 10000, false},
        {"page of a small range", 0, 6, 3, Qt::Key_PageUp, 4, true},
        {"end with min", 100, 325, 0, Qt::Key_End, 225, true},
        {"beyond the range", 0, 225, 500, Qt::Key_Left, 225, true},
        {"equal ends", 5, 5, 40, Qt::Key_Right, 0, true},
        {"equal ends at 0", 5, 5, 0, Qt::Key_End, 0, false},
        {"other key", 0, 10000, 1000, Qt::Key_A, 1000, false},
    };
    for (const auto& c : cases) {
        ZoSlide s;
        s.Min = static_cast<int16_t>(c.min);
        s.Max = static_cast<int16_t>(c.max);
        s.setValue(static_cast<int16_t>(c.start));
        // The spy is made after setValue, so only the key press can be counted.
        QSignalSpy changes(&s, &ZoSlide::Change);
        pressKey(s.groove(), c.key);
        EXPECT_EQ(s.Value(), c.value) << c.what;
        EXPECT_EQ(s.knobX(), knobOf(s, c.value)) << c.what;
        EXPECT_EQ(s.valueCaption(), QString::number(c.value)) << c.what;
        EXPECT_EQ(changes.count(), c.raises ? 1 : 0) << c.what;
    }
}

TEST_F(Slider, KeysAndTheWheelReachEveryValueAfterADrag) {
    s.Max = 10000;
    // (29 − 6) × 10000 / 225 ≈ 1022.2, read as 1022. Home then PageUp land on 1000, a value the
    // mouse steps over at this range.
    dragTo(s, 29);  // the knob moves 44 at a time
    EXPECT_EQ(s.Value(), 1022);
    pressKey(s.groove(), Qt::Key_Home);
    pressKey(s.groove(), Qt::Key_PageUp);
    EXPECT_EQ(s.Value(), 1000);

    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(8, 8), s.groove()->mapToGlobal(QPointF(8, 8)), {}, {0, delta},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(s.groove(), &e);
    };
    // A notch of 120 moves one step up. -240 moves two steps down and raises one Change.
    wheel(120);
    EXPECT_EQ(s.Value(), 1001);
    wheel(-240);
    EXPECT_EQ(s.Value(), 999);
    wheel(60);  // half a notch waits for the other half
    EXPECT_EQ(s.Value(), 999);
    wheel(60);
    EXPECT_EQ(s.Value(), 1000);
    EXPECT_EQ(s.knobX(), knobOf(s, 1000));
    // Six changes: the drag, Home, PageUp and three wheel moves, with the two half notches raising
    // one together.
    EXPECT_EQ(changes.count(), 6);
}

// Typed text applies on Return or Enter and is clamped: 20000 gives 10000 and -5 gives 0. Leading
// zeros are dropped, and "12a3" reads 123. Typing the current value, typing nothing, or pressing
// Escape leaves 4178 and raises no Change.
TEST(ZoSlideTyping, EnterAppliesTheTypedValueWithinTheRange) {
    struct Case {
        const char* typed;
        int key, value;
        bool raises;
    } cases[] = {
        {"1000", Qt::Key_Return, 1000, true},   {"1000", Qt::Key_Enter, 1000, true},
        {"20000", Qt::Key_Return, 10000, true}, {"0100", Qt::Key_Return, 100, true},
        {"-5", Qt::Key_Return, 0, true},        {"12a3", Qt::Key_Return, 123, true},
        {"4178", Qt::Key_Return, 4178, false},  {"", Qt::Key_Return, 4178, false},
        {"1000", Qt::Key_Escape, 4178, false},
    };
    for (const auto& c : cases) {
        ZoSlide s;
        s.Max = 10000;
        s.setValue(4178);
        QSignalSpy changes(&s, &ZoSlide::Change);
        typeSliderValue(&s, QString::fromLatin1(c.typed), c.key);
        EXPECT_EQ(s.Value(), c.value) << c.typed;
        EXPECT_EQ(s.valueCaption(), QString::number(c.value)) << c.typed;
        EXPECT_EQ(s.knobX(), knobOf(s, c.value)) << c.typed;
        EXPECT_EQ(changes.count(), c.raises ? 1 : 0) << c.typed;
    }
}

TEST_F(Slider, SetValueMovesTheKnobDuringAndAfterADrag) {
    s.Max = 10;
    // With Max 10, a drag to 120 reads 5 while the knob sits at the mouse.
    dragTo(s, 120);
    ASSERT_EQ(s.Value(), 5);
    ASSERT_EQ(s.knobX(), 120);
    // setValue(5) moves the knob to its computed place, 6 + 5 × 225 / 10 = 118.5, kept as 118, and
    // repaints it there even though the value did not change.
    s.setValue(5);  // the same value has its own place
    EXPECT_EQ(s.knobX(), 118);
    QImage shot = s.groove()->grab().toImage();
    EXPECT_EQ(shot.pixel(113, 6), qRgb(255, 255, 255));
    EXPECT_NE(shot.pixel(125, 6), qRgb(255, 255, 255));

    // With the button still held, a value from code moves the knob; the
    // release is the user's again.
    dragTo(s, 200);
    // While the button is still held, setValue(2) moves the knob to 6 + 45 = 51 and raises
    // nothing.
    s.setValue(2);
    EXPECT_EQ(s.knobX(), 51);
    EXPECT_EQ(s.valueCaption(), QStringLiteral("2"));
    shot = s.groove()->grab().toImage();
    EXPECT_EQ(shot.pixel(51, 6), qRgb(255, 255, 255));
    // The release reads the mouse again: (200 − 6) × 10 / 225 ≈ 8.6 gives 9. Since 9 differs from
    // 2 it raises, making three changes with the two drags.
    releaseAt(s, 200);
    EXPECT_EQ(s.Value(), 9);
    EXPECT_EQ(s.knobX(), 200);
    EXPECT_EQ(changes.count(), 3);
}

// A dialog holds a default Ok button and two sliders. Tab visits each enabled slider's groove and
// then its value field, and a focused groove shows the palette's Highlight colour at its corner.
TEST(ZoSlideInADialog, TabReachesTheSlidersAndTheirValues) {
    QDialog d;
    auto* layout = new QVBoxLayout(&d);
    auto* ok = new QPushButton(QStringLiteral("Ok"), &d);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    auto* a = new ZoSlide(&d);
    auto* b = new ZoSlide(&d);
    for (QWidget* w :
         {static_cast<QWidget*>(ok), static_cast<QWidget*>(a), static_cast<QWidget*>(b)})
        layout->addWidget(w);
    a->readProperties({{"max", 10000}, {"value", 0}, {"text", "Tempo"}});
    b->readProperties({{"max", 200}, {"value", 0}, {"text", "Morsi"}});
    a->setValue(1000);
    b->setValue(30);
    QSignalSpy aChanges(a, &ZoSlide::Change);
    QSignalSpy bChanges(b, &ZoSlide::Change);
    QSignalSpy accepted(&d, &QDialog::accepted);
    QSignalSpy rejected(&d, &QDialog::rejected);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ok->setFocus();
    auto press = [](int key) { pressKey(QApplication::focusWidget(), key); };

    // Tab from Ok lands on a's groove.
    press(Qt::Key_Tab);
    EXPECT_TRUE(a->hasFocus());
    const QRgb mark = a->palette().color(QPalette::Highlight).rgb();
    EXPECT_EQ(a->groove()->grab().toImage().pixel(0, 0), mark);
    EXPECT_NE(b->groove()->grab().toImage().pixel(0, 0), mark);
    press(Qt::Key_Right);
    EXPECT_EQ(a->Value(), 1001);
    EXPECT_EQ(aChanges.count(), 1);

    // Typing and leaving the field applies the value.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), a->valueField());
    // Tab applies the typed value, as Return does, and passes focus on to b.
    typeSliderValue(a, QStringLiteral("2500"), Qt::Key_Tab);
    EXPECT_EQ(a->Value(), 2500);
    EXPECT_EQ(aChanges.count(), 2);
    EXPECT_TRUE(b->hasFocus());

    // Enter and Escape in the field belong to the field, not to the dialog.
    press(Qt::Key_Tab);
    // The helper's default key applies 45 without the default button accepting the dialog. Escape
    // then drops the typed 7 without rejecting it.
    typeSliderValue(b, QStringLiteral("45"));
    typeSliderValue(b, QStringLiteral("7"), Qt::Key_Escape);
    EXPECT_EQ(b->Value(), 45);
    EXPECT_EQ(b->valueCaption(), QStringLiteral("45"));
    EXPECT_EQ(bChanges.count(), 1);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(rejected.count(), 0);

    // A slider switched off is passed by.
    b->setEnabled(false);
    ok->setFocus();
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), a->valueField());
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);

    // With nothing typed, Escape still closes the dialog.
    a->valueField()->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(aChanges.count(), 2);
}
