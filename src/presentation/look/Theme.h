#pragma once
// The look of a map: sky, light and fog, the ground's colours, the water and the scenery behind
// the stage. Every map has one (maps 1 to 16, taken from the whole map number); a stage file
// may borrow another map's look with its "theme" field. Several maps share a kind of scenery
// with another time of day.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace sw::look {

enum class Scenery { Hills, Canyon, Mountains, City, Coast, Industrial, Forest, Dunes };

struct Theme {
    const char* name;
    Scenery scenery;
    uint32_t seed;

    // Sky: gradient from the horizon up, the sun's glow, stars and clouds.
    Color skyTop, skyHorizon, skyBottom;
    Color sunGlow;
    Vec3 sunDirection;  // toward the sun, seen from the stage
    float glowTightness;
    float stars;  // 0 none .. 1 dense
    int clouds;
    Color cloudColor;
    bool moon;

    // Light and fog.
    Vec3 lightEuler;  // the light's rotation (it shines along its forward axis)
    Color lightColor;
    float lightIntensity;
    Color ambient;
    Color fogColor;
    float fogStart, fogEnd;  // distances from the eye

    // Ground: the walked-on surface, the band under it at the ground's edge, the earth of the
    // cut face and the rock of steep walls.
    Color surface, band, earth, earthDeep, rock;

    // Water and the scenery's three depths, near to far.
    Color water;
    Color sceneryNear, sceneryMid, sceneryFar;
    Color accent;  // windows, snow caps, blossoms: the scenery's second colour
    bool night;    // lit windows and lamps, headlights that glow
    bool snowfall;
};

constexpr int kThemeCount = 16;

// The look of map 1..16 (maps outside the range take the nearest one).
const Theme& ThemeForMap(int map);

}  // namespace sw::look
