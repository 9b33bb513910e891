/*
 * Builds sprites from a texture and a pixel rectangle, and works out their world size. The Create
 * overloads both end in the one taking a Rect, and Solid adds a cache of small single-colour
 * textures on top.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/render/Texture2D.h"

namespace sw {

Vec2 Sprite::Size() const {
    // Guards the division below; a 200 x 100 pixel rectangle at 100 pixels per unit gives 2 x 1.
    if (pixelsPerUnit <= 0) return {1, 1};
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit, Vec2 pivot) {
    Rect r;
    if (texture) r = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return Create(std::move(texture), r, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::Solid(Color color) {
    // One texture per colour for all such sprites, so neighbouring ones share a draw.
    static std::map<std::array<uint8_t, 4>, std::weak_ptr<Texture2D>> shared;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Colours are keyed by their clamped 8-bit channels (0.5 becomes 128), so nearly equal ones
    // share a texture. The weak pointer lets the texture go with its last user, and the next
    // request then makes a new one.
    std::weak_ptr<Texture2D>& slot = shared[{byte(color.r), byte(color.g), byte(color.b), byte(color.a)}];
    std::shared_ptr<Texture2D> tex = slot.lock();
    if (!tex) {
        tex = std::make_shared<Texture2D>(4, 4, color);
        tex->Apply();
        slot = tex;
    }
    // 4 pixels at 4 per unit make the sprite 1 x 1.
    return Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4);
}

}  // namespace sw
