#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>

#include "../support/GuiTestApp.h"
#include "ZoSlide.h"

namespace {

void mouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF p(x, 8);
    QMouseEvent e(type, p, w->mapToGlobal(p), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
void dragTo(ZoSlide& s, int x, Qt::MouseButtons held = Qt::LeftButton) {
    mouse(s.groove(), QEvent::MouseMove, x, Qt::NoButton, held);
}
void releaseAt(ZoSlide& s, int x, Qt::MouseButton button = Qt::LeftButton) {
    mouse(s.groove(), QEvent::MouseButtonRelease, x, button, Qt::NoButton);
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
    ZoSlide t;
    t.readProperties(stored);
    EXPECT_EQ(t.Max, 1000);
    EXPECT_EQ(t.Value(), 30);
    EXPECT_EQ(t.Text(), QStringLiteral("Morsi"));
    EXPECT_FALSE(t.Enabled());
}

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

TEST_F(Slider, DraggingWithTheLeftButtonSetsTheValueAndRaisesChange) {
    struct Case {
        int x, knob, value;
    } cases[] = {
        {-40, 6, 0}, {6, 6, 0}, {120, 120, 114}, {7, 7, 1}, {231, 231, 225}, {400, 231, 225},
    };
    int raised = 0;
    for (const auto& c : cases) {
        dragTo(s, c.x);
        EXPECT_EQ(s.knobX(), c.knob) << c.x;
        EXPECT_EQ(s.Value(), c.value) << c.x;
        EXPECT_EQ(s.valueCaption(), QString::number(c.value));
        EXPECT_EQ(changes.count(), ++raised);
    }
}

TEST_F(Slider, MinOnlySetsTheSpan) {
    s.Min = 100;
    s.Max = 325;
    dragTo(s, 231);
    EXPECT_EQ(s.Value(), 225);
    dragTo(s, 6);
    EXPECT_EQ(s.Value(), 0);
}

TEST_F(Slider, ReleaseAndProgramPutsRaiseNoChange) {
    s.setValue(114);
    EXPECT_EQ(s.knobX(), 120);
    EXPECT_EQ(s.valueCaption(), QStringLiteral("114"));

    // Press and release without moving: the knob and value follow, no event.
    mouse(s.groove(), QEvent::MouseButtonPress, 60, Qt::LeftButton, Qt::LeftButton);
    releaseAt(s, 60);
    EXPECT_EQ(s.knobX(), 60);
    EXPECT_EQ(s.Value(), 54);
    EXPECT_EQ(changes.count(), 0);

    releaseAt(s, 200, Qt::RightButton);
    EXPECT_EQ(s.Value(), 54);
}

TEST_F(Slider, OnlyExactlyTheLeftButtonDrags) {
    s.setValue(50);
    dragTo(s, 120, Qt::LeftButton | Qt::RightButton);
    dragTo(s, 120, Qt::RightButton);
    dragTo(s, 120, Qt::NoButton);
    EXPECT_EQ(s.Value(), 50);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(Slider, DisabledIgnoresTheMouse) {
    s.setValue(50);
    s.setEnabled(false);
    dragTo(s, 120);
    releaseAt(s, 120);
    EXPECT_EQ(s.Value(), 50);
    EXPECT_EQ(changes.count(), 0);
    for (auto* label : s.findChildren<QLabel*>()) EXPECT_FALSE(label->isEnabled());

    s.setEnabled(true);
    dragTo(s, 120);
    EXPECT_EQ(s.Value(), 114);
    for (auto* label : s.findChildren<QLabel*>()) EXPECT_TRUE(label->isEnabled());
}

TEST_F(Slider, EqualEndsKeepTheKnobLeftAndDragToZero) {
    s.Max = 0;
    s.setValue(40);
    EXPECT_EQ(s.knobX(), 6);
    EXPECT_EQ(s.valueCaption(), QStringLiteral("40"));
    dragTo(s, 200);
    EXPECT_EQ(s.Value(), 0);
    EXPECT_EQ(s.knobX(), 200);
}

TEST_F(Slider, DrawsAWhiteKnobOnTheGroove) {
    s.setValue(114);
    const QImage shot = s.groove()->grab().toImage();
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(shot.pixel(120, 6), white);
    EXPECT_EQ(shot.pixel(115, 2), white);
    EXPECT_EQ(shot.pixel(126, 6), s.palette().color(QPalette::Dark).rgb());
    EXPECT_NE(shot.pixel(60, 6), white);
}
