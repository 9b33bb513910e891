#include "engine/render/Sprite.h"

#include "engine/render/Texture2D.h"

namespace sw {

Vec2 Sprite::Size() const {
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
    auto tex = std::make_shared<Texture2D>(4, 4, color);
    tex->Apply();
    return Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4);
}

}  // namespace sw
