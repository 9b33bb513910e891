#pragma once
// The settings half of a stage's world: while it is enabled the scene draws with its theme's
// sky, ambient light and fog, and the camera's far plane reaches the farthest scenery (and no
// farther: things the stage parks out of sight stay there). Disabled or gone, the renderer's
// plain defaults come back, so a menu or another stage never inherits them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "presentation/look/Theme.h"

namespace sw {
class Transform;
}

namespace sw::look {

class WorldLook : public Component {
  public:
    Theme theme = ThemeForMap(1);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Applies `t` to the renderer's settings.
    static void Apply(const Theme& t);
};

// Stars over a night stage: points fixed in the view's directions (they do not move as the
// camera pans, being that far away), drawn as one batch of small quads.
class StarField : public Renderer {
  public:
    int count = 360;
    float brightness = 1;
    uint32_t seed = 1;

    void Collect(RenderQueue& queue) const override;
};

// Moves its clouds slowly across the sky, round again past either side.
class CloudDrift : public Component {
  public:
    std::vector<Transform*> clouds;
    float speed = 0.35f;  // units per second
    float span = 140;

    void Update() override;
};

}  // namespace sw::look
