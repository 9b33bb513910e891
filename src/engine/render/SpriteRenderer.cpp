/*
 * Collect builds one textured quad per sprite in object space, moves its corners to world space
 * and adds them to the render queue as two triangles.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"

namespace sw {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

Vec2 SpriteRenderer::Size() const {
    return sprite ? sprite->Size() : Vec2{1, 1};
}

void SpriteRenderer::Collect(RenderQueue& queue) const {
    Vec2 size = Size();
    Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    // The pivot lands on the local origin: a 2 x 1 sprite with pivot (0.5, 0) spans x -1 to 1 and
    // y 0 to 1.
    float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -pivot.y * size.y, y1 = y0 + size.y;

    TextureId tex = 0;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // v from the bottom of the image
    if (sprite && sprite->texture) {
        Texture2D& t = *sprite->texture;
        if (!t.Id()) t.Apply();
        tex = t.Id();
        // Avoids dividing by zero for an empty texture. In a 128-pixel-wide one, a rectangle at x
        // 32 and 32 wide gives u 0.25 to 0.5.
        if (t.Width() > 0 && t.Height() > 0) {
            u0 = sprite->rect.x / t.Width();
            u1 = (sprite->rect.x + sprite->rect.width) / t.Width();
            v0 = sprite->rect.y / t.Height();
            v1 = (sprite->rect.y + sprite->rect.height) / t.Height();
        }
    }
    // Swapping coordinates mirrors the picture inside the same corners, so the pivot and the
    // triangle winding do not change.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Color c = material ? Multiply(color, material->DrawColor()) : color;
    if (!(c.a > 0)) return;  // blends to nothing (a hover spot at rest); every node has one

    // Both positions are taken before anything is added: base offsets the triangle indices, and
    // first tells EndGeometry where this quad's indices begin.
    uint32_t first = queue.IndexCount();
    uint32_t base = queue.BaseVertex();
    // Vertex uv has v = 0 at the image's top row.
    queue.AddVertex({transform->TransformPoint({x0, y0, 0}), {u0, 1 - v0}, c});
    queue.AddVertex({transform->TransformPoint({x0, y1, 0}), {u0, 1 - v1}, c});
    queue.AddVertex({transform->TransformPoint({x1, y1, 0}), {u1, 1 - v1}, c});
    queue.AddVertex({transform->TransformPoint({x1, y0, 0}), {u1, 1 - v0}, c});
    queue.AddTriangle(base, base + 1, base + 2);
    queue.AddTriangle(base, base + 2, base + 3);
    queue.EndGeometry(this, first, tex, true, transform->Position(), !material || material->fogged);
}

}  // namespace sw
