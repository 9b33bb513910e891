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

struct RenderSettings {
    static inline Color ambientLight{0.35f, 0.35f, 0.4f, 1};
};

}  // namespace sw
