/*
 * These tests check SimulationState's start values, what clearsub empties and keeps, the graphics
 * toggle, and how an arena resize reaches creatures and laws. They also cover ArenaSurface's tiled
 * background, its drawing primitives and clipping, and its behaviour when empty.
 */
#include <gtest/gtest.h>

#include "Doubles.h"
#include "app/core/SimulationState.h"
#include "tests/support/CoreTestApp.h"

using namespace coretest;

TEST(SimulationState, StartsAsNoSimulationAndClearsubEmptiesOnlyTheWorld) {
    Log log;
    zo::SimulationState s;
    EXPECT_EQ(s.creatures.count(), 0);
    // A new state starts paused with the tag "1", with no dragged object (-1), and with
    // best-display and graphics off.
    EXPECT_EQ(s.PauseTag, QStringLiteral("1"));
    EXPECT_EQ(s.DragObject, -1);
    EXPECT_EQ(s.ShowBest, 0);
    EXPECT_EQ(s.GraphicsOn, 0);

    s.arena.resize(50, 50);
    addCreature(s, log, 10, 10);
    s.SensiCollection.Add(std::make_shared<EstensioneSensi>());
    s.LeggiCollection.Add(std::make_shared<EstensioneLeggi>());
    s.OggettiCollection.Add(std::make_shared<EstensioneOggetti>());
    s.SensiDisponibili.Add(std::make_shared<EstensioneSensi>(), QStringLiteral("senso"));
    s.DefaultNcelle = 42;
    s.Cicli = 9;
    s.CicliSecondo = 3;
    s.SelectedCreature = 1;
    s.PauseTag.clear();
    s.arena.fillBox(0, 0, 49, 49, Qt::red);
    QString comment;
    QObject::connect(&s, &zo::SimulationState::commentReplaced,
                     [&](const QString& t) { comment = t; });

    // clearsub empties the creatures and the three extension collections, zeroes Cicli, and
    // replaces the comment with a single space, which emits commentReplaced. It also paints the
    // arena with the default background.
    s.clearsub();
    EXPECT_EQ(s.creatures.count() + s.SensiCollection.Count() + s.LeggiCollection.Count() +
                  s.OggettiCollection.Count(),
              0);
    EXPECT_EQ(s.Cicli, 0);
    EXPECT_EQ(s.CommentText, QStringLiteral(" "));
    EXPECT_EQ(comment, QStringLiteral(" "));
    EXPECT_EQ(s.arena.pixel(25, 25), zo::ArenaSurface::kDefaultBackground);
    // Untouched:
    EXPECT_EQ(s.DefaultNcelle, 42);
    EXPECT_EQ(s.CicliSecondo, 3);
    EXPECT_EQ(s.SelectedCreature, 1);
    EXPECT_TRUE(s.PauseTag.isEmpty());
    EXPECT_EQ(s.SensiDisponibili.Count(), 1);
}

TEST(SimulationState, GraphicsToggleAndResizeReachCreaturesAndLaws) {
    Log log;
    zo::SimulationState s;
    std::vector<bool> changes;
    QObject::connect(&s, &zo::SimulationState::graphicsChanged,
                     [&](bool on) { changes.push_back(on); });
    // The first toggle turns graphics on from 0 and the second turns them off, each emitting
    // graphicsChanged with the new value.
    s.toggleGraphics();  // from the start state: on
    s.toggleGraphics();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.GraphicsOn, 0);

    auto c = addCreature(s, log, 1, 1);
    auto law = std::make_shared<EstensioneLeggi>();
    s.LeggiCollection.Add(law);
    // Both axes reach every creature and every law.
    struct Size {
        int asked[2], kept[2];
    } sizes[] = {{{320, 240}, {320, 240}}, {{-5, 40000}, {0, 32767}}, {{123, 45}, {123, 45}}};
    for (const Size& z : sizes) {
        s.resizeArena(z.asked[0], z.asked[1]);
        EXPECT_EQ(s.arena.width(), z.kept[0]);
        EXPECT_EQ(s.arena.height(), z.kept[1]);
        EXPECT_EQ(c->ArenaX_Ext(), z.kept[0]);
        EXPECT_EQ(c->ArenaY_Ext(), z.kept[1]);
        EXPECT_EQ(law->ArenaExtX(), z.kept[0]);
        EXPECT_EQ(law->ArenaExtY(), z.kept[1]);
    }
}

TEST(ArenaSurface, KeepsDrawingUntilClearedOverItsBackground) {
    zo::ArenaSurface a(40, 30);
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::yellow);
    tile.setPixelColor(0, 0, Qt::blue);
    a.setBackgroundColour(Qt::black);
    a.setBackgroundPicture(tile);
    // The 4 by 4 tile repeats from (0, 0), and 8 and 12 are multiples of 4, so this pixel takes
    // the tile's blue corner.
    EXPECT_EQ(a.pixel(8, 12), QColor(Qt::blue));  // tiled
    EXPECT_EQ(a.pixel(9, 12), QColor(Qt::yellow));

    a.drawPicture(2.5, 3.5, solid(Qt::red, 2, 2));  // halves to even: (2, 4)
    EXPECT_EQ(a.pixel(2, 4), QColor(Qt::red));
    EXPECT_EQ(a.pixel(3, 5), QColor(Qt::red));
    EXPECT_NE(a.pixel(2, 3), QColor(Qt::red));
    a.setPixel(39, 29, Qt::green);
    a.line(0, 20, 39, 20, Qt::white);
    a.circle(20, 10, 4, Qt::cyan);
    EXPECT_EQ(a.pixel(39, 29), QColor(Qt::green));
    EXPECT_EQ(a.pixel(17, 20), QColor(Qt::white));
    // A circle of radius 4 centred at (20, 10) passes through (24, 10) and (16, 10).
    EXPECT_EQ(a.pixel(24, 10), QColor(Qt::cyan));
    EXPECT_EQ(a.pixel(16, 10), QColor(Qt::cyan));

    a.resize(60, 30);  // drawing kept, new part shows the background
    EXPECT_EQ(a.pixel(2, 4), QColor(Qt::red));
    // The widened part shows the tiled background, where 56 is a multiple of 4. Column 60 lies
    // past the new width, so pixel returns an invalid colour.
    EXPECT_EQ(a.pixel(56, 0), QColor(Qt::blue));
    EXPECT_FALSE(a.pixel(60, 0).isValid());

    // An empty picture, or a coordinate as large as 1e300, throws Failure instead of drawing.
    EXPECT_THROW(a.drawPicture(1.0, 1.0, zo::Picture()), zo::Failure);
    EXPECT_THROW(a.drawPicture(1e300, 1.0, solid(Qt::red, 1, 1)), zo::Failure);
    const QImage before = a.image();
    a.drawPicture(-100, 500, solid(Qt::red, 2, 2));  // off the surface: nothing
    EXPECT_EQ(a.image(), before);
    a.drawPicture(-1.0, -1.0, solid(Qt::green, 2, 2));  // clipped to its corner inside
    EXPECT_EQ(a.pixel(0, 0), QColor(Qt::green));
    EXPECT_NE(a.pixel(1, 0), QColor(Qt::green));
    EXPECT_NE(a.pixel(0, 1), QColor(Qt::green));
    a.fillBox(12, 9, 10, 8, Qt::magenta);  // corners in any order, both included
    EXPECT_EQ(a.pixel(10, 8), QColor(Qt::magenta));
    EXPECT_EQ(a.pixel(12, 9), QColor(Qt::magenta));
    EXPECT_NE(a.pixel(13, 9), QColor(Qt::magenta));
    EXPECT_NE(a.pixel(10, 10), QColor(Qt::magenta));

    a.clear();
    // Clearing brings back the tile, and (2, 4) maps to tile pixel (2, 0), which is yellow. A null
    // background picture then falls back to the black colour.
    EXPECT_EQ(a.pixel(2, 4), QColor(Qt::yellow));
    a.setBackgroundPicture(QImage());
    EXPECT_EQ(a.pixel(2, 4), QColor(Qt::black));

    // A default surface is 0 by 0, so drawing and clearing do nothing rather than throw, and every
    // pixel read is invalid.
    zo::ArenaSurface empty;
    EXPECT_EQ(empty.width(), 0);
    EXPECT_NO_THROW(empty.fillBox(0, 0, 5, 5, Qt::red));  // nothing to draw on
    EXPECT_NO_THROW(empty.clear());
    EXPECT_FALSE(empty.pixel(0, 0).isValid());
    EXPECT_EQ(empty.height(), 0);
}
