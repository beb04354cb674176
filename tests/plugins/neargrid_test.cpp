// The positions grid against plain scans: the grid itself, and the senses
// and objects that look for creatures (or objects) through a grid, over
// randomised worlds.
#include "zo/NearGrid.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "EstensioniOggetti.h"
#include "GridKit.h"
#include "creature/NomClass.h"
#include "plugins/objects/Talbrino_Cacciatore/Cacciatore.h"
#include "plugins/objects/Talbrino_CiboMobile/CiboMobile.h"
#include "plugins/objects/common/Serving.h"
#include "plugins/senses/Talbrino_Radar/Radar.h"
#include "plugins/senses/Talbrino_Raggio/Laser.h"
#include "plugins/senses/Talbrino_Vista/Vista.h"
#include "plugins/senses/common/RankSets.h"
#include "tests/support/GuiTestApp.h"
#include "zo/Numeric.h"
#include "zo/Random.h"

namespace {

// Positions crowded on a small arena, on its edges, on one spot, or spread
// over the whole 16-bit range.
enum class Layout { Arena, Edges, SameSpot, Spread, TwoCrowds };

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
            case Layout::TwoCrowds: {
                // Crowded, yet too far apart for a table of every coordinate.
                const int at = pick(0, 1) ? -20000 : 20000;
                p.xs.push_back(pick(at - 30, at + 30)), p.ys.push_back(pick(at - 30, at + 30));
                break;
            }
        }
    }
    return p;
}

std::shared_ptr<NomClass> creature(int k, int x, int y, int energy) {
    auto c = std::make_shared<NomClass>();
    // Placed in the world: a creature coming in moves as far as a grid can tell.
    c->countMovesIn(kit::worldMoves());
    c->setName(QStringLiteral("c%1").arg(k % 7));  // names repeat, as after crossings
    c->setXpos(static_cast<int16_t>(x));
    c->setYpos(static_cast<int16_t>(y));
    c->setEnergia(static_cast<int16_t>(energy));
    return c;
}

const Layout kLayouts[] = {Layout::Arena, Layout::Edges, Layout::SameSpot, Layout::Spread,
                           Layout::TwoCrowds};

}  // namespace

TEST(NearGrid, EveryQueryFindsWhatAPlainFilterFindsInOrder) {
    std::mt19937 rng(19);
    for (Layout layout : kLayouts)
        for (int n : {0, 1, 2, 17, 255, 3000}) {
            const Points p = randomPoints(rng, n, layout);
            zo::NearGrid grid;
            // Cells of one pixel up to wider than the queries, and a side
            // that is no power of two.
            const int leastCell = std::array{1, zo::NearGrid::kCell, 32, 100}[n % 4];
            grid.build(p.xs, p.ys, leastCell);
            ASSERT_EQ(grid.size(), n);
            // The same points as sets, where they are few and near enough.
            zo::sense::RankSets sets;
            const bool near = sets.build(grid);
            const bool far = layout == Layout::Spread || layout == Layout::TwoCrowds;
            if (!far && n > 0 && n <= 1024) {
                EXPECT_TRUE(near) << n;
            }
            if (n == 0 || n > 1024) {
                EXPECT_FALSE(near) << n;
            }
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
                ASSERT_EQ(got, want) << "layout " << int(layout) << " n " << n << " cell "
                                     << leastCell << " query " << q;
                // Stopping at the first match.
                int calls = 0;
                const bool finished = grid.forEachIn(x0, y0, x1, y1, [&](int) {
                    ++calls;
                    return false;
                });
                EXPECT_EQ(finished, want.empty());
                EXPECT_EQ(calls, want.empty() ? 0 : 1);
                EXPECT_EQ(grid.anyIn(x0, y0, x1, y1), !want.empty());
                EXPECT_EQ(grid.lastIn(x0, y0, x1, y1), want.empty() ? -1 : want.back());
                if (!near) continue;
                std::vector<uint32_t> listed(static_cast<size_t>(n));
                listed.resize(static_cast<size_t>(sets.collect(x0, y0, x1, y1, listed.data())));
                ASSERT_EQ(std::vector<int>(listed.begin(), listed.end()), want)
                    << "sets: layout " << int(layout) << " n " << n << " query " << q;
            }
        }
}

TEST(CreatureGrid, PublishedOnlyForItsCollectionWhileNobodyMoves) {
    NomletCollection nomlet, other;
    auto a = creature(1, 10, 10, 0);
    nomlet.Add(a);
    nomlet.Add(creature(2, 20, 20, 0));
    auto third = creature(3, 30, 30, 0);  // placed before the grid is
    kit::Published p;
    p.publish(nomlet);
    EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), &p.grid);
    EXPECT_EQ(zo::CreatureGrid::publishedFor(other), nullptr);
    nomlet.Add(third);  // a count it was not built for
    EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), nullptr);
    p.publish(nomlet);
    a->setXpos(11);  // a creature moved: the grid no longer holds
    EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), nullptr);
    // The names as they stand, until one changes; the same name again is no change.
    p.publish(nomlet);
    ASSERT_EQ(zo::CreatureGrid::publishedFor(nomlet), &p.grid);
    EXPECT_EQ(p.grid.name(0), QStringLiteral("c1"));
    EXPECT_EQ(p.grid.name(2), QStringLiteral("c3"));
    a->setName(QStringLiteral("c1"));
    EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), &p.grid);
    a->setName(QStringLiteral("renamed"));
    EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), nullptr);
    p.publish(nomlet);
    EXPECT_EQ(p.grid.name(0), QStringLiteral("renamed"));
}

// Names read where the creatures keep them are the names a copy reads: a
// creature of another kind answers for its own name, an empty entry has none.
TEST(CreatureGrid, NamesReadInPlaceAreTheNamesCopied) {
    struct Renamed : NomClass {
        QString name() const override { return QStringLiteral("told"); }
    };
    NomletCollection nomlet;
    auto a = creature(1, 10, 10, 0);
    nomlet.Add(a);
    nomlet.Add(nullptr);
    auto other = std::make_shared<Renamed>();
    other->countMovesIn(kit::worldMoves());
    other->setName(QStringLiteral("kept"));
    nomlet.Add(other);
    nomlet.Add(creature(4, 40, 40, 0));
    for (const bool inPlace : {false, true}) {
        zo::CreatureGrid grid;
        if (inPlace) grid.readNamesWith(&NomClass::nameInPlace);
        for (const QString& first : {QStringLiteral("c1"), QStringLiteral("renamed")}) {
            a->setName(first);
            const zo::CreatureGrid::Scope scope(grid, nomlet, *kit::worldMoves());
            ASSERT_EQ(zo::CreatureGrid::publishedFor(nomlet), &grid);
            const QString expected[] = {first, QString(), QStringLiteral("told"),
                                        QStringLiteral("c4")};
            for (int i = 0; i < nomlet.Count(); ++i) {
                EXPECT_EQ(grid.nameAt(i), expected[i]) << i << " in place " << inPlace;
                EXPECT_EQ(grid.name(i), expected[i]) << i << " in place " << inPlace;
            }
        }
    }
}

// A grid is found only while its scope lives, and only while no creature of
// its own world moves; the grid of an outer scope comes back after an inner one.
TEST(CreatureGrid, FoundOnlyWithinItsScopeWhileItsWorldStandsStill) {
    NomletCollection nomlet, elsewhere;
    nomlet.Add(creature(1, 10, 10, 0));
    auto stranger = std::make_shared<NomClass>();  // of another world
    auto strangersWorld = std::make_shared<zo::MoveCount>();
    stranger->countMovesIn(strangersWorld);
    elsewhere.Add(stranger);
    EXPECT_EQ(zo::CreatureGrid::published(), nullptr);
    zo::CreatureGrid outer, inner;
    {
        const zo::CreatureGrid::Scope a(outer, nomlet, *kit::worldMoves());
        EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), &outer);
        {
            const zo::CreatureGrid::Scope b(inner, elsewhere, *strangersWorld);
            EXPECT_EQ(zo::CreatureGrid::publishedFor(elsewhere), &inner);
            EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), nullptr);
            stranger->setXpos(5);
            EXPECT_EQ(zo::CreatureGrid::published(), nullptr);
        }
        // The stranger's move is none of this world's business.
        EXPECT_EQ(zo::CreatureGrid::published(), &outer);
        EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), &outer);
        EXPECT_EQ(outer.grid().x(0), 10);
    }
    EXPECT_EQ(zo::CreatureGrid::published(), nullptr);
    EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), nullptr);
    {
        // A copy counts nowhere until a world takes it in.
        const zo::CreatureGrid::Scope a(outer, nomlet, *kit::worldMoves());
        NomClass copy(*stranger);
        copy.setXpos(6);
        EXPECT_EQ(zo::CreatureGrid::publishedFor(nomlet), &outer);
    }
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
            kit::Published published;
            for (int shot = 0; shot < 400; ++shot) {
                const auto sw =
                    static_cast<int16_t>(std::uniform_int_distribution<int>(-32768, 32767)(rng));
                const int who = n ? shot % (n + 1) : 0;
                _NomClass& a = who < n ? *indexed.Item(who + 1) : *loneA;
                _NomClass& b = who < n ? *plain.Item(who + 1) : *loneB;
                published.publish(indexed);
                ASSERT_EQ(zo::CreatureGrid::publishedFor(indexed), &published.grid);
                laser.Esegui(sw, indexed, a, 1);
                published.reset();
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
                kit::Published p;
                p.publish(indexed);
                laser.Esegui(sw, indexed, *indexed.Item(1), 1);
                p.reset();
                laser.Esegui(sw, plain, *plain.Item(1), 1);
                laser.clear();
                ASSERT_EQ(indexed.Item(2)->Energia(), plain.Item(2)->Energia())
                    << dx << "," << dy << " word " << sw;
                ASSERT_EQ(indexed.Item(1)->Energia(), plain.Item(1)->Energia());
            }
}

// One shooter firing again and again from one spot while the others move,
// leave or arrive and the loop's grid is built again between its shots: the
// same energies as with the plain scan.
TEST(LaserWithGrid, ShotsFromOneSpotFollowTheNewGrid) {
    std::mt19937 rng(31);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    NomletCollection indexed, plain;
    auto both = [&](auto&& f) {
        f(indexed);
        f(plain);
    };
    for (int i = 0; i < 12; ++i) {
        const int x = pick(80, 120), y = pick(80, 120), e = pick(-100, 100);
        both([&](NomletCollection& w) { w.Add(creature(i, x, y, e)); });
    }
    talbrino_raggio::Laser withGrid, withScan;
    kit::Published p;
    for (int step = 0; step < 3000; ++step) {
        const int k = pick(1, indexed.Count()), v = pick(80, 120), e = pick(-1000, 1000);
        switch (pick(0, 6)) {
            case 0:  // the shooter too, now and then
                both([&](NomletCollection& w) { w.Item(k)->setYpos(static_cast<int16_t>(v)); });
                break;
            case 1:
                if (k > 1 && indexed.Count() > 3) both([&](NomletCollection& w) { w.Remove(k); });
                break;
            case 2:
                if (indexed.Count() < 16)
                    both([&](NomletCollection& w) { w.Add(creature(k, v, v, e)); });
                break;
            case 3:
                both([&](NomletCollection& w) { w.Item(k)->setEnergia(static_cast<int16_t>(e)); });
                break;
            case 4:  // kin no longer, or kin now: the grid's names follow
                both([&](NomletCollection& w) {
                    w.Item(k)->setName(QStringLiteral("c%1").arg(v % 3));
                });
                break;
        }
        if (!zo::CreatureGrid::published() || pick(0, 3) == 0) p.publish(indexed);
        for (int again = pick(1, 4); again > 0; --again) {
            const auto sw = static_cast<int16_t>(pick(-32768, 32767));
            withGrid.Esegui(sw, indexed, *indexed.Item(1), 1);
            withScan.Esegui(sw, plain, *plain.Item(1), 1);
            withGrid.clear();
            withScan.clear();
            for (int i = 1; i <= indexed.Count(); ++i)
                ASSERT_EQ(indexed.Item(i)->Energia(), plain.Item(i)->Energia())
                    << "step " << step << " creature " << i;
        }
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
            kit::Published published;
            for (int call = 0; call < 600; ++call) {
                // Now and then the loop's grid, until somebody moves.
                if (call % 3 == 0 && !zo::CreatureGrid::published()) published.publish(nomlet);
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

// Vision through its grid of objects against the plain scan of its table,
// while objects come, go and move and creatures move between the calls.
TEST(VistaWithGrid, SameAnswersAsThePlainScan) {
    for (int w = -32768; w <= 32767; ++w)
        ASSERT_EQ(talbrino_vista::Vista::bitOf(static_cast<int16_t>(w)),
                  static_cast<int>(std::floor(std::floor(w / 4.0) / 1024.0)) + 8)
            << w;

    struct Fov {
        int16_t x, y;
    } fovs[] = {{30, 30}, {0, 0}, {10, 45}, {-1, 5}, {32767, 32767}, {-32768, 200}};
    std::mt19937 rng(23);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto object = [&](int16_t x, int16_t y) {
        auto o = std::make_shared<EstensioneOggetti>();
        o->setMouseX(x);
        o->setMouseY(y);
        o->setID(pick(-2147483647 - 1, 2147483647));
        return o;
    };
    for (Layout layout : kLayouts)
        for (int m : {0, 1, 2, 10, 60, 1000})
            for (const Fov& fov : fovs) {
                talbrino_vista::Vista vista;
                talbrino_vista::librarySettings() = {fov.x, fov.y};
                const Points cp = randomPoints(rng, 40, layout), op = randomPoints(rng, m, layout);
                NomletCollection nomlet;
                for (int i = 0; i < 40; ++i)
                    nomlet.Add(creature(i, cp.xs[static_cast<size_t>(i)],
                                        cp.ys[static_cast<size_t>(i)], 0));
                OggettiCollection oggetti;
                for (int i = 0; i < m; ++i)
                    oggetti.Add(
                        object(op.xs[static_cast<size_t>(i)], op.ys[static_cast<size_t>(i)]));
                auto lone = creature(99, 0, 0, 0);  // not in the world: never refreshes
                for (int call = 0; call < 400; ++call) {
                    switch (pick(0, 40)) {
                        case 0:  // one more object, past the table now and then
                            oggetti.Add(object(static_cast<int16_t>(pick(-5, 405)),
                                               static_cast<int16_t>(pick(-5, 305))));
                            break;
                        case 1:
                            if (!oggetti.isEmpty()) oggetti.Remove(pick(1, oggetti.Count()));
                            break;
                        case 2:
                            if (!oggetti.isEmpty())
                                oggetti.Item(pick(1, oggetti.Count()))
                                    ->setMouseX(static_cast<int16_t>(pick(-5, 405)));
                            break;
                        case 3:
                            nomlet.Item(pick(1, 40))->setXpos(static_cast<int16_t>(pick(-5, 405)));
                            break;
                    }
                    const int who = call % 41;
                    _NomClass& c = who < 40 ? *nomlet.Item(who + 1) : *lone;
                    const auto sw = static_cast<int16_t>(pick(-32768, 32767));
                    uint8_t got = static_cast<uint8_t>(pick(0, 1));
                    vista.Esegui(sw, nomlet, oggetti, c, got);
                    ASSERT_EQ(got, vista.scan(sw, oggetti.Count(), c))
                        << "layout " << int(layout) << " objects " << m << " fov " << fov.x << ","
                        << fov.y << " call " << call;
                }
            }
    talbrino_vista::librarySettings() = {};
}

// Empty entries, which a faulty plug-in may leave in the collections: the
// senses pass over them, with the loop's grid and without, and agree.
TEST(SensesWithGrid, EmptyEntriesArePassedOver) {
    NomletCollection nomlet;
    nomlet.Add(nullptr);  // where the first creature would be
    for (int i = 0; i < 12; ++i) {
        nomlet.Add(creature(i, 100 + 3 * (i % 4), 100 + 4 * (i / 4), 1000));
        if (i == 5) nomlet.Add(nullptr);
    }
    nomlet.Add(creature(50, 3, 3, 1000));  // beams from here reach (0, 0)
    OggettiCollection oggetti;
    oggetti.Add(std::make_shared<EstensioneOggetti>());
    oggetti.Add(nullptr);
    talbrino_radar::libraryTable().reset();
    talbrino_vista::Vista vista;
    kit::Published p;
    for (const int16_t sw : {int16_t(-32768), int16_t(-16384), int16_t(0), int16_t(16384)})
        for (int i = 1; i <= nomlet.Count(); ++i) {
            const auto& c = nomlet.Item(i);
            if (!c) continue;
            uint8_t seen[2] = {}, seenObject[2] = {};
            int16_t energies[2] = {};
            for (int withGrid = 0; withGrid < 2; ++withGrid) {
                if (withGrid) p.publish(nomlet);
                talbrino_radar::Radar::Esegui(sw, nomlet, *c, seen[withGrid]);
                vista.Esegui(sw, nomlet, oggetti, *c, seenObject[withGrid]);
                talbrino_raggio::Laser laser;
                const int16_t before = c->Energia();
                laser.Esegui(sw, nomlet, *c, 1);
                energies[withGrid] = c->Energia();
                c->setEnergia(before);
                p.reset();
            }
            EXPECT_EQ(seen[0], seen[1]) << i << " " << sw;
            EXPECT_EQ(seenObject[0], seenObject[1]) << i << " " << sw;
            EXPECT_EQ(energies[0], energies[1]) << i << " " << sw;
        }
    talbrino_radar::libraryTable().reset();
}

// The objects that act on the creatures in reach, through the loop's grid
// against their plain scans: two copies of a world, every energy and the
// object's own state compared after each step.
TEST(ObjectsWithGrid, SameEnergiesAndStateAsThePlainScan) {
    enum class Family { Food, Poison, MovingFood, Predator };
    struct Model {
        explicit Model(Family f)
            : serving(f == Family::Poison ? zo::serving::Kind::Poison : zo::serving::Kind::Food,
                      QStringLiteral("s")) {}
        zo::serving::Serving serving;
        talbrino_cibomobile::CiboMobile moving;
        talbrino_cacciatore::Cacciatore predator;
    };
    std::mt19937 rng(31);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (Family family : {Family::Food, Family::Poison, Family::MovingFood, Family::Predator})
        for (Layout layout : kLayouts)
            for (int n : {0, 1, 2, 40, 255}) {
                const bool serving = family == Family::Food || family == Family::Poison;
                const Points p = randomPoints(rng, n, layout);
                NomletCollection indexed, plain;
                for (int i = 0; i < n; ++i) {
                    const int e = pick(-32768, 32767);
                    const int x = p.xs[static_cast<size_t>(i)], y = p.ys[static_cast<size_t>(i)];
                    indexed.Add(creature(i, x, y, e));
                    plain.Add(creature(i, x, y, e));
                }
                // The servings pass over an empty entry, which the grid keeps at (0, 0).
                if (serving && n > 1) {
                    const int at = pick(2, n);
                    indexed.Remove(at);
                    plain.Remove(at);
                    indexed.Add(nullptr);
                    plain.Add(nullptr);
                }
                Model a(family), b(family);
                for (int step = 0; step < 200; ++step) {
                    // Now and then the object moves; mostly near the creatures or (0, 0).
                    if (step % 4 == 0) {
                        const int k = n ? pick(0, n - 1) : 0;
                        const int x = step % 8 == 0 || !n
                                          ? pick(-20, 20)
                                          : p.xs[static_cast<size_t>(k)] + pick(-25, 25);
                        const int y = step % 8 == 0 || !n
                                          ? pick(-20, 20)
                                          : p.ys[static_cast<size_t>(k)] + pick(-25, 25);
                        const auto energy = static_cast<int16_t>(pick(-32768, 32767));
                        const auto bites = static_cast<uint8_t>(pick(1, 6));
                        for (Model* m : {&a, &b}) {
                            m->serving.mouseX = m->moving.mouseX = m->predator.mouseX =
                                zo::wrap16(x);
                            m->serving.mouseY = m->moving.mouseY = m->predator.mouseY =
                                zo::wrap16(y);
                            m->serving.energy = m->moving.energy = m->predator.energy = energy;
                            m->serving.setMorsi(bites);
                        }
                    }
                    kit::Published p;
                    p.publish(indexed);
                    ASSERT_EQ(zo::CreatureGrid::publishedFor(indexed), &p.grid);
                    zo::Random::instance().setSeed(static_cast<uint64_t>(step));
                    switch (family) {
                        case Family::Food:
                        case Family::Poison:
                            a.serving.Esegui(indexed);
                            break;
                        case Family::MovingFood:
                            a.moving.feed(indexed);
                            break;
                        case Family::Predator:
                            a.predator.drain(indexed);
                            break;
                    }
                    p.reset();
                    zo::Random::instance().setSeed(static_cast<uint64_t>(step));
                    switch (family) {
                        case Family::Food:
                        case Family::Poison:
                            b.serving.scan(plain);
                            break;
                        case Family::MovingFood:
                            b.moving.scanFeed(plain);
                            break;
                        case Family::Predator:
                            b.predator.scanDrain(plain);
                            break;
                    }
                    const auto where = [&] {
                        return "family " + std::to_string(int(family)) + " layout " +
                               std::to_string(int(layout)) + " n " + std::to_string(n) + " step " +
                               std::to_string(step);
                    };
                    for (int i = 1; i <= indexed.Count(); ++i) {
                        if (!indexed.Item(i)) continue;
                        ASSERT_EQ(indexed.Item(i)->Energia(), plain.Item(i)->Energia())
                            << where() << " creature " << i;
                    }
                    ASSERT_EQ(a.serving.bitesLeft(), b.serving.bitesLeft()) << where();
                    ASSERT_EQ(a.serving.picture(), b.serving.picture()) << where();
                    ASSERT_EQ(a.serving.mouseX, b.serving.mouseX) << where();
                    ASSERT_EQ(a.serving.mouseY, b.serving.mouseY) << where();
                }
            }
    zo::Random::instance().clearSeed();
}
