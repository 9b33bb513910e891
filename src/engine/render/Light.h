#pragma once
// Scene lighting: one directional light (the first enabled Light on an active object, shining
// along its transform's forward axis) plus an ambient colour for the whole scene.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sw {

class Light : public Component {
  public:
    Light();
    ~Light() override;

    Color color = Color::White();
    float intensity = 1;

    static Light* Main();  // null: the renderer uses a default light from the upper left
};

// A sky drawn behind everything: a gradient by the height of the view direction and a glow
// about the sun. Off, the camera's background colour fills the view.
struct SkySettings {
    bool enabled = false;
    Color top{0.25f, 0.45f, 0.8f, 1};       // straight up
    Color horizon{0.75f, 0.85f, 0.95f, 1};  // level with the eye
    Color bottom{0.6f, 0.65f, 0.7f, 1};     // below the horizon
    Color glow{0, 0, 0, 1};                 // added about the sun; black for none
    Vec3 sunDirection{0, 0.5f, 1};          // toward the sun (need not be the light's direction)
    float glowTightness = 8;                // higher: a smaller glow
};

struct RenderSettings {
    static inline Color ambientLight{0.35f, 0.35f, 0.4f, 1};
    // Linear distance fog over everything drawn in the world (not the interface).
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;
    static inline SkySettings sky;

    // Back to the engine's plain defaults (no fog, no sky, the default ambient light).
    static void Reset() {
        ambientLight = {0.35f, 0.35f, 0.4f, 1};
        fog = false;
        fogColor = {0.5f, 0.5f, 0.5f, 1};
        fogStartDistance = 0;
        fogEndDistance = 300;
        sky = SkySettings{};
    }
};

}  // namespace sw
