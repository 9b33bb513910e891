#pragma once
// A rectangle of a texture shown as a flat picture in the world. Its size in world units is
// the rectangle's pixels over pixelsPerUnit; the pivot (0..1 of the rectangle, from the
// bottom left) sits on the object's position.

#include <memory>

#include "engine/core/Math.h"

namespace sw {

class Texture2D;

struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect rect;  // pixels of the texture, origin bottom left
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // Pixels at each edge (left, bottom, right, top) that a sliced interface image keeps unstretched.
    float border[4] = {0, 0, 0, 0};

    Vec2 Size() const;  // world units (1 x 1 when pixelsPerUnit is not positive)

    // A sprite of the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100,
                                          Vec2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                          float pixelsPerUnit = 100);
    // A 1 x 1 unit sprite of one colour (tint it further with SpriteRenderer::color).
    static std::shared_ptr<Sprite> Solid(Color color = Color::White());
};

}  // namespace sw
