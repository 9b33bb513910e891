#pragma once
// Draws a sprite (or, without one, a plain 1 x 1 quad) in the object's plane, tinted by `color`
// (alpha blends) and by the material's colour when there is a material. Always drawn in the
// blended pass, back to front.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace sw {

class SpriteRenderer : public Renderer {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // World-unit size before the object's scale (the sprite's, or 1 x 1).
    Vec2 Size() const;

    void Collect(RenderQueue& queue) const override;
};

}  // namespace sw
