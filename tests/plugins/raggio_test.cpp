/*
 * Drives the laser sense through its Laser model and its ZoExt wrapper. The tests check which way
 * a switch word aims a shot, which creatures a shot hits, how energy moves and where it stops, and
 * how the picture queue reaches the host and is emptied. The energy lost and absorbed live in
 * librarySettings(), which every instance shares. Building a ZoExt sets both back to 14, and the
 * tests that change them rely on this.
 */
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPushButton>
#include <cmath>

#include "PluginTestKit.h"
#include "plugins/senses/Talbrino_Raggio/RaggioExt.h"
#include "tests/support/GuiTestApp.h"

using talbrino_raggio::beamPictures;
using talbrino_raggio::Laser;
using talbrino_raggio::librarySettings;
using talbrino_raggio::ZoExt;

namespace {

// The switch words that pick each direction.
constexpr int16_t kDown = -32768, kUp = -16384, kRight = 0, kLeft = 16384;

// The shooter, tiratore at 100,100 with no energy, is itself in the collection, but its own spot
// lies outside every hit window.
struct Shots : ::testing::Test {
    Shots() { nomlet.Add(shooter); }
    // One shot of the shooter; returns the energy it ended with.
    int fire(int16_t sw, uint8_t risultato = 1) {
        // risultato is the cell's activity flag, and 0 makes the call do nothing.
        laser.Esegui(sw, nomlet, *shooter, risultato);
        return shooter->Energia();
    }
    std::shared_ptr<NomClass> add(const QString& name, int x, int y, int energy = 0) {
        auto t = kit::creature(name, x, y, energy);
        nomlet.Add(t);
        return t;
    }
    Laser laser;
    std::shared_ptr<NomClass> shooter = kit::creature("tiratore", 100, 100, 0);
    NomletCollection nomlet;
};

}  // namespace

TEST_F(Shots, DirectionFromTheHighByteAndItsBeamPicture) {
    const auto& pictures = beamPictures();
    // Up and left shots are placed 20 pixels back from the shooter, the length of the 1x20 and
    // 20x1 pictures checked below, so the beam ends beside the shooter. Down and right shots start
    // at the shooter itself.
    struct Case {
        int16_t sw;
        int picture, x, y;
    } cases[] = {
        {0, 2, 100, 100},                              // right
        {-32768, 0, 100, 100},                         // down
        {-16384, 1, 100, 80},                          // up
        {-1, 1, 100, 80},                              // high byte 127: still up
        {16384, 3, 80, 100},                           // left
        {32767, 3, 80, 100},   {-16385, 0, 100, 100},  // high byte 63: down
    };
    for (const auto& k : cases) fire(k.sw);
    ASSERT_EQ(laser.count(), 7);
    for (int i = 0; i < 7; ++i) {
        // Shots are numbered from 1 in firing order, like the host's image rows.
        const auto& shot = laser.shot(i + 1);
        EXPECT_EQ(shot.picture, pictures[static_cast<size_t>(cases[i].picture)]) << cases[i].sw;
        EXPECT_EQ(shot.x, cases[i].x) << cases[i].sw;
        EXPECT_EQ(shot.y, cases[i].y) << cases[i].sw;
    }
    for (int v : {0, 1}) EXPECT_EQ(pictures[static_cast<size_t>(v)]->size(), QSize(1, 20));
    for (int h : {2, 3}) EXPECT_EQ(pictures[static_cast<size_t>(h)]->size(), QSize(20, 1));
}

TEST_F(Shots, HitWindowsAlongAndAcrossTheBeam) {
    // Read from the cases, a hit lies 1 to 22 pixels from the shooter along the shot and at most 9
    // across it. Right hits x 101..122 and left hits x 78..99. A target at the shooter's own
    // point, or 10 pixels off the axis, is missed.
    struct Case {
        int16_t sw;
        int x, y;
        bool hit;
    } cases[] = {
        {kRight, 122, 109, true},  {kRight, 101, 91, true},   {kRight, 123, 100, false},
        {kRight, 100, 100, false}, {kRight, 110, 110, false}, {kRight, 90, 100, false},
        {kLeft, 78, 91, true},     {kLeft, 77, 100, false},   {kLeft, 110, 100, false},
        {kDown, 109, 122, true},   {kDown, 100, 101, true},   {kDown, 100, 123, false},
        {kDown, 100, 90, false},   {kUp, 91, 78, true},       {kUp, 100, 101, false},
        {kUp, 110, 90, false},
    };
    for (const auto& k : cases) {
        // The collection and energy are rebuilt so that only this case's target can be hit, and
        // each expectation starts from 0.
        nomlet.clear();
        nomlet.Add(shooter);
        shooter->setEnergia(0);
        auto t = add("bersaglio", k.x, k.y, 0);
        fire(k.sw);
        // Defaults: the shot costs 2; a hit gains 14 and takes 14.
        EXPECT_EQ(shooter->Energia(), k.hit ? 12 : -2) << k.sw << " " << k.x << "," << k.y;
        EXPECT_EQ(t->Energia(), k.hit ? -14 : 0) << k.sw << " " << k.x << "," << k.y;
    }
}

TEST_F(Shots, EveryCreatureInTheBeamButNotTheShootersNamesake) {
    // a (5 ahead) and b (15 ahead, 4 across) are in the beam. The twin is inside it but shares the
    // shooter's name. fuori, 30 ahead, is past the reach.
    auto a = add("a", 105, 100), b = add("b", 115, 104), twin = add("tiratore", 110, 100);
    add("fuori", 130, 100);
    fire(kRight);
    EXPECT_EQ(a->Energia(), -14);
    EXPECT_EQ(b->Energia(), -14);
    EXPECT_EQ(twin->Energia(), 0);
    // There is one cost and two gains: 0 - 2 + 28 = 26. Two hits still queue only one picture.
    EXPECT_EQ(shooter->Energia(), -2 + 2 * 14);
    EXPECT_EQ(laser.count(), 1);
}

TEST_F(Shots, CostAndEnergyLimits) {
    // The cost is paid only above -30980 and never wraps round.
    struct Cost {
        int before, after;
    } costs[] = {{0, -2}, {-30980, -30980}, {-30979, -30981}, {-32768, -32768}, {32767, 32765}};
    for (const auto& k : costs) {
        shooter->setEnergia(static_cast<int16_t>(k.before));
        EXPECT_EQ(fire(kRight), k.after) << k.before;
    }

    // Targets and shooters outside -30000..30000 take no part; the shooter's
    // energy is looked at again before each target.
    auto t = add("t", 110, 100, 30001);
    shooter->setEnergia(0);
    // The shooter pays the cost even when the only target in the beam cannot be hit.
    EXPECT_EQ(fire(kRight), -2);
    EXPECT_EQ(t->Energia(), 30001);
    t->setEnergia(-30000);
    shooter->setEnergia(30003);  // 30001 after the cost
    EXPECT_EQ(fire(kRight), 30001);
    EXPECT_EQ(t->Energia(), -30000);
    shooter->setEnergia(30002);  // 30000 after the cost: it still hits
    EXPECT_EQ(fire(kRight), 30014);
    EXPECT_EQ(t->Energia(), -30014);

    t->setEnergia(0);
    // Targets are taken in collection order, so t, added first, is met first. The shooter's 29988
    // after the cost becomes 30002 on that hit, which leaves it out of range for u.
    auto u = add("u", 112, 100, 0);
    shooter->setEnergia(29990);  // hits t and reaches 30002: u is spared
    EXPECT_EQ(fire(kRight), 30002);
    EXPECT_EQ(t->Energia(), -14);
    EXPECT_EQ(u->Energia(), 0);

    // Settings loaded from a file beyond the sliders' range stop at the ends.
    librarySettings().lost = 32767;
    librarySettings().absorbed = 32767;
    t->setEnergia(-30000);
    shooter->setEnergia(20000);
    // Remove takes a 1-based index, so Count() drops u, the last one added.
    nomlet.Remove(nomlet.Count());
    // The cost is shotCost(32767) = 6553, leaving 13447. Adding 32767 would pass the top, so the
    // shooter stops at 32767, and the target's -30000 - 32767 stops at -32768.
    EXPECT_EQ(fire(kRight), 32767);
    EXPECT_EQ(t->Energia(), -32768);
}

TEST_F(Shots, InactiveCellDoesNothing) {
    auto t = add("t", 110, 100, 0);
    fire(kRight, 0);
    EXPECT_EQ(shooter->Energia(), 0);
    EXPECT_EQ(t->Energia(), 0);
    EXPECT_EQ(laser.count(), 0);
}

TEST_F(Shots, QueueHandedToTheHostAndEmptiedByAnyPut) {
    ZoExt ext;
    std::shared_ptr<_NomClass> name = shooter;
    OggettiCollection oggetti;
    uint8_t on = 1;
    int16_t sw = kUp;
    // The checks below show that the call leaves the switch word and the flag as they were.
    ext.Esegui(sw, nomlet, oggetti, name, on);
    sw = kLeft;
    ext.Esegui(sw, nomlet, oggetti, name, on);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(sw, kLeft);
    ASSERT_EQ(ext.NumImage(), 2);

    // Row 0 stays empty. Each shot fills a row from 1, with the picture in column 0, x in column 1
    // and y in column 2.
    ImageArray image(ext.NumImage());
    ext.GetImage(image);
    EXPECT_EQ(image(1, 0).toPicture(), beamPictures()[1]);
    EXPECT_EQ(image(1, 1), VARIANT(int16_t{100}));
    EXPECT_EQ(image(1, 2), VARIANT(int16_t{80}));
    EXPECT_EQ(image(2, 0).toPicture(), beamPictures()[3]);
    EXPECT_EQ(image(2, 1), VARIANT(int16_t{80}));
    EXPECT_TRUE(image(0, 0).isEmpty());

    // A smaller array than the queue gets what fits.
    ImageArray small(1);
    // With one row, only the first queued shot is copied and nothing fails.
    ext.GetImage(small);
    EXPECT_EQ(small(1, 0).toPicture(), beamPictures()[1]);

    // Each pass queues a shot first, so there is something for the put to clear, whatever value is
    // written.
    for (int16_t put : {int16_t{0}, int16_t{7}, int16_t{-1}}) {
        ext.Esegui(sw, nomlet, oggetti, name, on);
        ext.setNumImage(put);
        EXPECT_EQ(ext.NumImage(), 0) << put;
    }
    ImageArray none(0);
    // An empty queue copied into an empty array must simply return.
    ext.GetImage(none);
}

// More shots between two draws than the queue has rows: every shot takes
// effect, the pictures stop at the last row.
TEST_F(Shots, QueueNeverPassesItsLastRow) {
    // The energy of -5000 proves that every shot was charged, even after the queue filled up.
    for (int i = 0; i < 2500; ++i) fire(kRight);
    EXPECT_EQ(laser.count(), Laser::kQueueRows);
    EXPECT_EQ(shooter->Energia(), -2 * 2500);
    ImageArray image(2000);
    laser.GetImage(image);
    EXPECT_EQ(image(2000, 1), VARIANT(int16_t{100}));
    laser.clear();
    fire(kRight);
    EXPECT_EQ(laser.count(), 1);
}

TEST(RaggioExt, SettingsSharedByTheLibraryAndResetByANewInstance) {
    ZoExt one;
    auto two = std::make_unique<ZoExt>();
    EXPECT_EQ(one.DllName(), QStringLiteral("Talbrino_Raggio"));
    one.setDllName(QStringLiteral("altro"));
    EXPECT_EQ(one.DllName(), QStringLiteral("Talbrino_Raggio"));
    EXPECT_EQ(one.Nome(), QStringLiteral("Talbrino Laser 1.0"));
    one.setNome(QStringLiteral("Talbrino Laser 1.0  [2]"));

    StateArray in;
    for (int i = 1; i <= 12; ++i) in[i] = QStringLiteral("0");
    in[1] = QStringLiteral("Laser rosso");
    in[2] = QStringLiteral("40");
    in[3] = QStringLiteral(" 25 ");
    two->Gload(in);
    EXPECT_EQ(two->Nome(), QStringLiteral("Laser rosso"));
    EXPECT_EQ(librarySettings().lost, 40);
    EXPECT_EQ(librarySettings().absorbed, 25);

    StateArray out;
    out.resetForSave();
    one.Gsave(out);
    EXPECT_EQ(out[1], VARIANT(QStringLiteral("Talbrino Laser 1.0  [2]")));
    EXPECT_EQ(out[2], VARIANT(int16_t{40}));
    EXPECT_EQ(out[3], VARIANT(int16_t{25}));
    EXPECT_EQ(out[4], VARIANT(int16_t{0}));

    // Building a new instance sets both shared values back to 14.
    ZoExt third;
    EXPECT_EQ(librarySettings().lost, 14);
    EXPECT_EQ(librarySettings().absorbed, 14);
}

TEST(RaggioExt, OneDialogForTheLibraryThatFollowsItsSettings) {
    ZoExt one, two;
    NomletCollection nomlet;
    OggettiCollection oggetti;
    // The library holds one dialog, which exists only after the first proprietà call.
    ASSERT_EQ(ZoExt::dialog(), nullptr);
    one.proprietà(nomlet, oggetti);
    auto* d = ZoExt::dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Talbrino Laser 1.0"));
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->assorbita()->Text(), QStringLiteral("Assorbita"));
    EXPECT_EQ(d->persa()->Text(), QStringLiteral("Persa"));
    EXPECT_EQ(d->assorbita()->Max, 500);
    EXPECT_EQ(d->persa()->Max, 500);
    EXPECT_EQ(d->assorbita()->Value(), 14);
    EXPECT_EQ(d->persa()->Value(), 14);

    // A restore changes the library's settings; the dialog shows them.
    StateArray in;
    in[1] = QStringLiteral("L");
    in[2] = QStringLiteral("60");
    in[3] = QStringLiteral("70");
    two.Gload(in);
    // persa shows lost and assorbita shows absorbed, and a load updates them at once.
    EXPECT_EQ(d->persa()->Value(), 60);
    EXPECT_EQ(d->assorbita()->Value(), 70);
    librarySettings().lost = 90;
    QPaintEvent paint(d->rect());
    // A direct change to the settings appears only when the dialog repaints and reads them again.
    QCoreApplication::sendEvent(d, &paint);
    EXPECT_EQ(d->persa()->Value(), 90);

    // Dragging a slider sets the library's value, for every instance.
    kit::drag(d->assorbita(), 200);
    kit::drag(d->persa(), 100);
    EXPECT_EQ(librarySettings().absorbed, 200);
    EXPECT_EQ(librarySettings().lost, 100);

    two.proprietà(nomlet, oggetti);
    EXPECT_EQ(ZoExt::dialog(), d);
    d->okButton()->click();  // hides only
    // Deferred deletions are run so that a deleteLater would show. The pointer survives, so OK
    // only hides the dialog.
    kit::flushDeletes();
    ASSERT_EQ(ZoExt::dialog(), d);
    EXPECT_FALSE(d->isVisible());
    one.proprietà(nomlet, oggetti);
    EXPECT_TRUE(d->isVisible());
    // The test deletes the dialog itself, since hiding never frees it.
    delete d;
}

// Every value the energy absorbed can hold, from the dialog or a file.
TEST(ShotCost, FloorOfAFifthForEverySixteenBitValue) {
    for (int a = -32768; a <= 32767; ++a) {
        const auto v = static_cast<int16_t>(a);
        // floor is needed because C++ integer division rounds towards zero. -1 / 5 is 0, but the
        // cost is -1, and -6 gives -2. The default of 14 gives 2.
        ASSERT_EQ(talbrino_raggio::shotCost(v), static_cast<int>(std::floor(v / 5.0))) << a;
    }
}
