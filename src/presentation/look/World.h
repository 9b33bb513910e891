#pragma once
// The world around a stage in its map's look: sky, light and fog settings, the drawn ground
// (the terrain's own profile, brought forward of the traffic and carried back into the
// distance), water in the gap, scenery in layers behind the stage (real depth, so it moves
// against the stage as the camera pans), clouds or stars, weather and the stage's effects.
// Built only where something draws (a window or the null renderer of tests); textures only in
// a window.

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "presentation/look/Theme.h"

namespace sw {
class Camera;
class Light;
}  // namespace sw

namespace sw::look {

// The drawn ground's top begins in front of everything that drives or stands on the stage, so
// a vehicle on the ground stands on its surface and never shows inside it; that front strip
// hides nothing (all of the stage lies above the profile). The cut face below stands behind
// the stage's own depth, where it hides what lies beyond the ground.
constexpr float kGroundFront = -1.0f;
constexpr float kGroundFace = 0.8f;

struct WorldLayout {
    int map = 1;
    int theme = 0;  // 0: the map's own look; 1..16: the look of that map
    std::vector<float> heights;
    Vec3 separation{1, -10, 2};
    bool water = false;
    float waterLevel = 0;
    Vec2 finish{0, 0};
    // How near the camera the drawn ground and water reach (a ship's course may come forward).
    float front = kGroundFront;
    // Where beams may be drawn (min, max corners): the drawing's grid paper while building.
    std::vector<std::pair<Vec2, Vec2>> buildAreas;
    // Stretches of road on the banks (x from, x to): from the start to the bridge, and on.
    std::vector<Vec2> roads;
};

const Theme& ThemeOf(const WorldLayout& layout);

// Where the drawn ground ends behind the stage and the scenery begins.
constexpr float kGroundBack = 16.0f;
// Nothing of the world lies farther than this (world z): the camera's far plane follows it.
constexpr float kWorldFar = 46.0f;

// Builds the world under a root object "World" and returns it (null when nothing draws).
// `terrain` is the stage's terrain object: its own renderer gives way to the drawn ground.
GameObject* BuildWorld(const WorldLayout& layout, Camera* camera, Light* light, GameObject* terrain);

// Behind the stage the drawn gap opens out with distance: x at depth z lies this many times
// as far from the gap's middle as at the front.
inline float GroundWiden(float z) {
    return 1 + (z > 1 ? (z - 1) * 0.035f : 0.0f);
}

// The drawn ground's height at x (the terrain's profile, held flat past its ends).
float ProfileHeight(const std::vector<float>& heights, Vec3 separation, float x);

}  // namespace sw::look
