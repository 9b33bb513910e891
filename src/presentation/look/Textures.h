#pragma once
// Textures painted in code for the looks. They are made only when a window draws them
// (Detailed()): headless runs and tests on the null renderer get plain colours and pay nothing.

#include <memory>

#include "engine/core/Math.h"
#include "presentation/look/Theme.h"

namespace sw {
class Texture2D;
}

namespace sw::look {

// True when a real renderer draws the scene, so textures and scenery are worth making.
bool Detailed();

// The cut face of the ground in the terrain strip's texture coordinates: earth and rock up to
// v = 0.92, the band of the surface's edge to 0.96, the surface itself above (the top rows).
std::shared_ptr<Texture2D> GroundFaceTexture(const Theme& t);
// The walked-on surface seen from above, tiling.
std::shared_ptr<Texture2D> SurfaceTexture(const Theme& t);
// The floor of the gap: earth, gravel and a little of the surface's colour, tiling.
std::shared_ptr<Texture2D> FloorTexture(const Theme& t);
// Steep walls of the gap, tiling.
std::shared_ptr<Texture2D> RockTexture(const Theme& t);
// A tileable cloud puff (white with alpha), one per seed.
std::shared_ptr<Texture2D> CloudTexture(uint32_t seed);
// Facades: a grid of windows, lit at random when `night`; one window cell per 1/8 of the texture.
std::shared_ptr<Texture2D> FacadeTexture(uint32_t seed, bool night, Color lit);
// Vertical strata for mesas and canyon walls (v = height), tiling across.
std::shared_ptr<Texture2D> StrataTexture(const Theme& t);
// A vertical gradient with a ragged line: rock below, the accent colour (snow) above v = edge.
std::shared_ptr<Texture2D> PeakTexture(Color rock, Color snow, float edge, uint32_t seed);

// Water: ripples on the surface (tiling, scrolled as the water moves), and the cut face's
// light near the top and dark below (v = 1 at the surface).
std::shared_ptr<Texture2D> WaterTexture();
std::shared_ptr<Texture2D> WaterFaceTexture();

// Shared by every stage: asphalt of a road deck along its length (u across, v along, one
// lane dash per unit of v), plain steel with a light sheen, a tyre's tread and wheel rim.
std::shared_ptr<Texture2D> AsphaltTexture();
// The building phase's drawing of a bar: a light middle with dark edges across u.
std::shared_ptr<Texture2D> BlueprintTexture();

}  // namespace sw::look
