// Every caller that draws the world puts its pictures on the same pixels and
// rings the selected creature alone, measured against a plain painter.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <functional>

#include "app/core/WorldDrawing.h"
#include "app/host/PluginHost.h"
#include "app/persistence/FileCommands.h"
#include "app/workbench/ArenaInteraction.h"
#include "tests/persistence/Fixtures.h"
#include "tests/support/GuiTestApp.h"
#include "tests/support/ScriptedDialogs.h"

using namespace filetest;

namespace {

QStringList split(const char* items) {
    return QString::fromLatin1(items).split(u'|');
}

// One object, with Anna standing on it and Bruno apart. Steps of 0 keep them
// where the file puts them.
QStringList drawnWorld() {
    const QStringList genome = split(" 8 | 21845 | 0 | 0 | 0 | 0 | 0 | 4 | 1 ");
    return split("TT/|disegno|$$| 7140 | 6170 | 459 | 394 | 12632064 | 0 | 2 | 60 ") +
           // the object at (50, 100)
           split("\xA3|FilePietra| 100 | 50 |Pietra  [1]| 9 ") + zeros(8) +
           // Anna at (52, 103), Bruno at (120, 40)
           split("GG| 0 | 52 | 103 | 0 | 0 | 0 |Anna| 3 |DNA") + genome +
           split(" 0 | 120 | 40 | 0 | 0 | 0 |Bruno| 13 |DNA") + genome;
}

// The world as it should look: objects, then creatures, the selected one
// ringed under its picture.
QImage expected(const zo::SimulationState& s) {
    QImage out(s.arena.width(), s.arena.height(), QImage::Format_ARGB32_Premultiplied);
    out.fill(s.arena.backgroundColour());
    QPainter p(&out);
    for (const auto& o : s.OggettiCollection)
        p.drawImage(o->MouseX() - 8, o->MouseY() - 8, *o->BmpImage().toPicture());
    for (int i = 1; i <= s.creatures.count(); ++i) {
        const _NomClass& c = s.creatures.at(i);
        if (i == s.SelectedCreature) {
            p.setPen(QColor(70, 70, 255));
            p.drawEllipse(QPoint(c.Xpos() - 1, c.Ypos() - 1), 5, 5);
        }
        p.drawImage(c.Xpos() - 4, c.Ypos() - 4, *c.BmpImage());
    }
    return out;
}

// Where two pictures first differ, for the failure message.
::testing::AssertionResult samePixels(const QImage& drawn, const QImage& wanted) {
    if (drawn.size() != wanted.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < wanted.height(); ++y)
        for (int x = 0; x < wanted.width(); ++x)
            if (drawn.pixelColor(x, y) != wanted.pixelColor(x, y))
                return ::testing::AssertionFailure()
                       << "first difference at " << x << "," << y << ": drawn "
                       << drawn.pixelColor(x, y).name().toStdString() << ", expected "
                       << wanted.pixelColor(x, y).name().toStdString();
    return ::testing::AssertionSuccess();
}

struct World {
    QTemporaryDir dir;
    std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
    zo::SimulationState state;
    zo::SimulationLoop loop{state, zo::SimulationLoop::Drive::Manual};
    zo::RunControl run{state, loop};
    zo::PluginCatalogue catalogue{QStringLiteral(ZO_TEST_FILES_DIR)};
    zo::HeadlessArenaFrame frame{state};
    zo::FileCommands commands{state, loop, run, catalogue, frame, dir.path()};
    zo::PluginHost host{state, catalogue};
    zo::ArenaInteraction mouse{state};
    QString file = dir.filePath(QStringLiteral("disegno.zos"));

    World() {
        zo::setDialogs(dialogs);
        catalogue.discover(state.SensiDisponibili, state.LeggiDisponibili,
                           state.OggettiDisponibili);
        writeFile(file, lines(drawnWorld()));
    }
    ~World() { zo::setDialogs(nullptr); }

    void open() {
        dialogs->chosenFiles.push_back(file);
        commands.openSimulation();
    }
};

}  // namespace

TEST(Drawing, EveryCallerDrawsTheSamePixelsWithOneRing) {
    struct Case {
        const char* caller;
        std::function<void(World&)> draw;
    } cases[] = {
        {"loop cycle", [](World& t) { ASSERT_EQ(t.loop.runCycles(1), 1); }},
        {"redraw after an edit", [](World& t) { t.mouse.redraw(); }},
        // Anna is chosen by the click; Bruno was selected before.
        {"selection by a click",
         [](World& t) {
             t.state.SelectedCreature = 2;
             t.mouse.release(zo::ArenaInteraction::Button::Left, 52, 103);
             ASSERT_EQ(t.state.SelectedCreature, 1);
         }},
        {"placement",
         [](World& t) {
             ASSERT_TRUE(t.host.armPlacement(1));
             ASSERT_TRUE(t.host.placeObject(200, 150));
         }},
        {"file opened", [](World& t) { t.open(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        World t;
        t.open();
        ASSERT_EQ(t.state.creatures.count(), 2);
        ASSERT_TRUE(t.state.isPaused());
        // A frame left from when Bruno was selected.
        const _NomClass& bruno = t.state.creatures.at(2);
        t.state.arena.circle(bruno.Xpos() - 1, bruno.Ypos() - 1, zo::kSelectionRadius,
                             zo::kSelectionColour);
        t.state.SelectedCreature = 1;

        c.draw(t);
        EXPECT_TRUE(samePixels(t.state.arena.image(), expected(t.state)));
    }
}
