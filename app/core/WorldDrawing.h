#pragma once

#include <QColor>
#include <optional>

#include "ArenaSurface.h"
#include "SimulationState.h"

namespace zo {

// Where the world's pictures go on the arena. The loop, the redraws of a
// waiting world, a placement and a file just read all draw through here, so
// a creature or an object never jumps a pixel between them.
//
// A creature's 7 x 7 picture and an object's 16 x 16 one are centred on
// their point; the selection ring is centred on the creature's picture.
inline constexpr int kCreatureOffset = 4;
inline constexpr int kObjectOffset = 8;
inline constexpr int kRingOffset = 1;
inline constexpr int kSelectionRadius = 5;
inline constexpr int kBestRadius = 6;
extern const QColor kSelectionColour;

// Each draws one thing and fails as the surface does.
void drawObject(ArenaSurface& arena, const _EstensioneOggetti& object);
// The ring (when selected) and the picture fail apart: a ring off the
// surface keeps the picture.
void drawCreature(ArenaSurface& arena, const _NomClass& creature, bool selected);
void drawBestRing(ArenaSurface& arena, const _NomClass& creature, const QColor& colour);

struct BestRing {
    int position = 0;  // among the creatures, 1-based; 0 draws none
    QColor colour;
};

// Clears the surface and draws the whole world as a cycle leaves it: every
// object, then every creature, the one at SelectedCreature ringed, then the
// best ring when given. What cannot be drawn is left out.
void drawWorld(const SimulationState& state, ArenaSurface& arena,
               const std::optional<BestRing>& best = std::nullopt);

}  // namespace zo
