// The positions grid against plain scans: the grid itself, and the senses
// that look for creatures through it, over randomised worlds.
#include "zo/NearGrid.h"

#include <gtest/gtest.h>

#include <random>

#include "../support/GuiTestApp.h"
#include "Laser.h"
#include "NomClass.h"
#include "Radar.h"

namespace {

// Positions crowded on a small arena, on its edges, on one spot, or spread
// over the whole 16-bit range.
enum class Layout { Arena, Edges, SameSpot, Spread };

struct Points {
    std::vector<int16_t> xs, ys;
};

Points randomPoints(std::mt19937& rng, int n, Layout layout) {
    Points p;
    auto pick = [&](int lo, int hi) {
        return static_cast<int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng));
    };
    const int16_t sx = pick(3, 396), sy = pick(3, 296);
    for (int i = 0; i < n; ++i) {
        switch (layout) {
            case Layout::Arena:
                p.xs.push_back(pick(3, 396)), p.ys.push_back(pick(3, 296));
                break;
            case Layout::Edges:
                p.xs.push_back(pick(0, 1) ? pick(0, 12) : pick(385, 399));
                p.ys.push_back(pick(0, 1) ? pick(0, 12) : pick(285, 299));
                break;
            case Layout::SameSpot:
                p.xs.push_back(pick(0, 3) ? sx : pick(3, 396));
                p.ys.push_back(pick(0, 3) ? sy : pick(3, 296));
                break;
            case Layout::Spread:
                p.xs.push_back(pick(-32768, 32767)), p.ys.push_back(pick(-32768, 32767));
                break;
        }
    }
    return p;
}

std::shared_ptr<NomClass> creature(int k, int x, int y, int energy) {
    auto c = std::make_shared<NomClass>();
    c->setName(QStringLiteral("c%1").arg(k % 7));  // names repeat, as after crossings
    c->setXpos(static_cast<int16_t>(x));
    c->setYpos(static_cast<int16_t>(y));
    c->setEnergia(static_cast<int16_t>(energy));
    return c;
}

const Layout kLayouts[] = {Layout::Arena, Layout::Edges, Layout::SameSpot, Layout::Spread};

}  // namespace

TEST(NearGrid, EveryQueryFindsWhatAPlainFilterFindsInOrder) {
    std::mt19937 rng(19);
    for (Layout layout : kLayouts)
        for (int n : {0, 1, 2, 17, 255, 3000}) {
            const Points p = randomPoints(rng, n, layout);
            zo::NearGrid grid;
            grid.build(p.xs, p.ys);
            ASSERT_EQ(grid.size(), n);
            for (int q = 0; q < 300; ++q) {
                // Around a point, often one of the points; sometimes huge or empty.
                const int cx = n && q % 2 ? p.xs[static_cast<size_t>(q % n)]
                                          : std::uniform_int_distribution<int>(-40, 440)(rng);
                const int cy = n && q % 2 ? p.ys[static_cast<size_t>(q % n)]
                                          : std::uniform_int_distribution<int>(-40, 340)(rng);
                const int w = q % 17 == 0 ? 70000 : std::uniform_int_distribution<int>(-1, 45)(rng);
                const int h = q % 13 == 0 ? 70000 : std::uniform_int_distribution<int>(-1, 45)(rng);
                const int x0 = cx - w / 2, y0 = cy - h / 2, x1 = x0 + w, y1 = y0 + h;
                std::vector<int> want, got;
                for (int i = 0; i < n; ++i)
                    if (p.xs[static_cast<size_t>(i)] >= x0 && p.xs[static_cast<size_t>(i)] <= x1 &&
                        p.ys[static_cast<size_t>(i)] >= y0 && p.ys[static_cast<size_t>(i)] <= y1)
                        want.push_back(i);
                EXPECT_TRUE(grid.forEachIn(x0, y0, x1, y1, [&](int i) {
                    got.push_back(i);
                    return true;
                }));
                ASSERT_EQ(got, want) << "layout " << int(layout) << " n " << n << " query " << q;
                // Stopping at the first match.
                int calls = 0;
                const bool finished = grid.forEachIn(x0, y0, x1, y1, [&](int) {
                    ++calls;
                    return false;
                });
                EXPECT_EQ(finished, want.empty());
                EXPECT_EQ(calls, want.empty() ? 0 : 1);
                EXPECT_EQ(grid.anyIn(x0, y0, x1, y1), !want.empty());
            }
        }
}

TEST(CreatureGrid, PublishedOnlyForItsCollectionWhileNobodyMoves) {
    NomletCollection nomlet, other;
    auto a = creature(1, 10, 10, 0);
    nomlet.Add(a);
    nomlet.Add(creature(2, 20, 20, 0));
    zo::CreatureGrid grid;
    grid.build(nomlet);
    zo::CreatureGrid::publish(&grid);
    EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), &grid);
    EXPECT_EQ(zo::CreatureGrid::publishedFor(other), nullptr);
    nomlet.Add(creature(3, 30, 30, 0));  // a count it was not built for
    EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), nullptr);
    grid.build(nomlet);
    zo::CreatureGrid::publish(&grid);
    a->setXpos(11);  // a creature moved: the grid no longer holds
    EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), nullptr);
}

// The same random shots in two copies of a world, one with the grid
// published and one scanning every creature: every energy stays the same.
TEST(LaserWithGrid, SameEnergiesAsThePlainScan) {
    std::mt19937 rng(7);
    for (Layout layout : kLayouts)
        for (int n : {0, 1, 2, 40, 255}) {
            const Points p = randomPoints(rng, n, layout);
            NomletCollection indexed, plain;
            for (int i = 0; i < n; ++i) {
                // Energies near the limits the laser respects.
                const int e = std::uniform_int_distribution<int>(-31000, 31000)(rng);
                const int x = p.xs[static_cast<size_t>(i)], y = p.ys[static_cast<size_t>(i)];
                indexed.Add(creature(i, x, y, e));
                plain.Add(creature(i, x, y, e));
            }
            // A shooter outside the collection too, as a creature just removed.
            auto loneA = creature(99, 200, 150, 100), loneB = creature(99, 200, 150, 100);
            talbrino_raggio::Laser laser;
            zo::CreatureGrid grid;
            grid.build(indexed);
            for (int shot = 0; shot < 400; ++shot) {
                const auto sw =
                    static_cast<int16_t>(std::uniform_int_distribution<int>(-32768, 32767)(rng));
                const int who = n ? shot % (n + 1) : 0;
                _NomClass& a = who < n ? *indexed.Item(who + 1) : *loneA;
                _NomClass& b = who < n ? *plain.Item(who + 1) : *loneB;
                zo::CreatureGrid::publish(&grid);
                ASSERT_EQ(zo::CreatureGrid::publishedFor(indexed), &grid);
                laser.Esegui(sw, indexed, a, 1);
                zo::CreatureGrid::withdraw();
                laser.Esegui(sw, plain, b, 1);
                laser.clear();
                for (int i = 1; i <= n; ++i)
                    ASSERT_EQ(indexed.Item(i)->Energia(), plain.Item(i)->Energia())
                        << "layout " << int(layout) << " shot " << shot << " creature " << i;
                ASSERT_EQ(loneA->Energia(), loneB->Energia());
            }
        }
}

// A target at every offset around the shooter, in each direction: the edges
// of the beam exactly.
TEST(LaserWithGrid, EveryOffsetAroundTheShooter) {
    const int16_t words[] = {-32768, -16384, 0, 16384};
    talbrino_raggio::Laser laser;
    for (int dx = -26; dx <= 26; ++dx)
        for (int dy = -26; dy <= 26; ++dy)
            for (int16_t sw : words) {
                NomletCollection indexed, plain;
                for (NomletCollection* w : {&indexed, &plain}) {
                    w->Add(creature(0, 100, 100, 0));
                    w->Add(creature(1, 100 + dx, 100 + dy, 0));
                }
                zo::CreatureGrid grid;
                grid.build(indexed);
                zo::CreatureGrid::publish(&grid);
                laser.Esegui(sw, indexed, *indexed.Item(1), 1);
                zo::CreatureGrid::withdraw();
                laser.Esegui(sw, plain, *plain.Item(1), 1);
                laser.clear();
                ASSERT_EQ(indexed.Item(2)->Energia(), plain.Item(2)->Energia())
                    << dx << "," << dy << " word " << sw;
                ASSERT_EQ(indexed.Item(1)->Energia(), plain.Item(1)->Energia());
            }
}

// The detector through its grid against the plain scan of its table.
TEST(RadarWithGrid, SameAnswersAsThePlainScan) {
    using talbrino_radar::libraryTable;
    std::mt19937 rng(11);
    for (Layout layout : kLayouts)
        for (int n : {0, 1, 2, 40, 255}) {
            libraryTable().reset();
            const Points p = randomPoints(rng, n, layout);
            NomletCollection nomlet;
            for (int i = 0; i < n; ++i)
                nomlet.Add(
                    creature(i, p.xs[static_cast<size_t>(i)], p.ys[static_cast<size_t>(i)], 0));
            auto lone = creature(99, 0, 0, 0);
            zo::CreatureGrid grid;
            for (int call = 0; call < 600; ++call) {
                // Now and then the loop's grid, until somebody moves.
                if (call % 3 == 0 && !zo::CreatureGrid::published()) {
                    grid.build(nomlet);
                    zo::CreatureGrid::publish(&grid);
                }
                const auto sw =
                    static_cast<int16_t>(std::uniform_int_distribution<int>(-32768, 32767)(rng));
                const int who = n ? call % (n + 1) : 0;
                _NomClass& c = who < n ? *nomlet.Item(who + 1) : *lone;
                // Between calls the creatures move; only the first one's calls
                // bring the table up to date.
                if (n && call % 50 == 49) {
                    auto& m = *nomlet.Item(1 + call % n);
                    m.setXpos(static_cast<int16_t>(m.Xpos() + 5));
                }
                uint8_t got = 1;
                talbrino_radar::Radar::Esegui(sw, nomlet, c, got);
                // The scan as first written, over the table as the call left it.
                const int X = c.Xpos(), Y = c.Ypos(), q = ((sw >> 8) + 128) / 64;
                uint8_t want = 0;
                for (int i = 1; i <= n && !want; ++i) {
                    const auto e = libraryTable().entry(i);
                    const int dx = X - e.x, dy = Y - e.y;
                    const bool seen = q == 0   ? std::abs(dx) <= 9 && dy >= -21 && dy <= 2
                                      : q == 1 ? std::abs(dx) <= 9 && dy >= 4 && dy <= 21
                                      : q == 2 ? std::abs(dy) <= 9 && dx >= -21 && dx <= 2
                                               : std::abs(dy) <= 9 && dx >= 4 && dx <= 21;
                    if (seen) want = 1;
                }
                ASSERT_EQ(got, want) << "layout " << int(layout) << " n " << n << " call " << call;
            }
            zo::CreatureGrid::withdraw();
        }
    // Every offset of a creature around one that is not in the world (so
    // does not see itself); the first creature, far away, brings the table
    // up to date.
    const int16_t words[] = {-32768, -16384, 0, 16384};
    auto looker = creature(98, 100, 100, 0);
    for (int dx = -26; dx <= 26; ++dx)
        for (int dy = -26; dy <= 26; ++dy) {
            NomletCollection nomlet;
            nomlet.Add(creature(0, 1000, 1000, 0));
            nomlet.Add(creature(1, 100 - dx, 100 - dy, 0));
            uint8_t ignored = 0;
            talbrino_radar::Radar::Esegui(0, nomlet, *nomlet.Item(1), ignored);
            for (int16_t sw : words) {
                uint8_t got = 0;
                talbrino_radar::Radar::Esegui(sw, nomlet, *looker, got);
                const int q = ((sw >> 8) + 128) / 64;
                const bool want = q == 0   ? std::abs(dx) <= 9 && dy >= -21 && dy <= 2
                                  : q == 1 ? std::abs(dx) <= 9 && dy >= 4 && dy <= 21
                                  : q == 2 ? std::abs(dy) <= 9 && dx >= -21 && dx <= 2
                                           : std::abs(dy) <= 9 && dx >= 4 && dx <= 21;
                ASSERT_EQ(got, want ? 1 : 0) << dx << "," << dy << " word " << sw;
            }
        }
    libraryTable().reset();
}
