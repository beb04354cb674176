/*
 * Draws objects, creatures and rings on the arena at fixed offsets from each item's point, running
 * each draw through carryOn under one label so that, as the header states, what cannot be drawn is
 * left out while the rest still draws.
 */
#include "WorldDrawing.h"

#include "zo/CarryOn.h"

namespace zo {

namespace {
constexpr const char* kDrawing = "drawing";
}

const QColor kSelectionColour(70, 70, 255);

void drawObject(ArenaSurface& arena, const _EstensioneOggetti& object) {
    arena.drawPicture(object.MouseX() - kObjectOffset, object.MouseY() - kObjectOffset,
                      object.BmpImage().toPicture());
}

void drawCreature(ArenaSurface& arena, const _NomClass& c, bool selected) {
    if (selected)
        carryOn(kDrawing, [&] {
            arena.circle(c.Xpos() - kRingOffset, c.Ypos() - kRingOffset, kSelectionRadius,
                         kSelectionColour);
        });
    carryOn(kDrawing, [&] {
        arena.drawPicture(c.Xpos() - kCreatureOffset, c.Ypos() - kCreatureOffset, c.BmpImage());
    });
}

void drawBestRing(ArenaSurface& arena, const _NomClass& c, const QColor& colour) {
    arena.circle(c.Xpos() - kRingOffset, c.Ypos() - kRingOffset, kBestRadius, colour);
}

void drawWorld(const SimulationState& s, ArenaSurface& arena, const std::optional<BestRing>& best) {
    carryOn(kDrawing, [&] { arena.clear(); });
    // The collection is 1-based, so k runs from 1 to Count(); a null item is skipped.
    for (int k = 1; k <= s.OggettiCollection.Count(); ++k)
        carryOn(kDrawing, [&] {
            if (const auto& o = s.OggettiCollection.Item(k)) drawObject(arena, *o);
        });
    for (int i = 1; i <= s.creatures.count(); ++i)
        carryOn(kDrawing, [&] { drawCreature(arena, s.creatures.at(i), s.SelectedCreature == i); });
    // Position 0 draws no best ring; any other value indexes the creatures from 1, so 3 rings the
    // third.
    if (best && best->position != 0)
        carryOn(kDrawing,
                [&] { drawBestRing(arena, s.creatures.at(best->position), best->colour); });
}

}  // namespace zo
