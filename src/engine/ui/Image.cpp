/*
 * Draws a sprite as one quad, or as up to nine when sliced. Draw finds the texture and the
 * sprite's part of it, then fits the rectangle to the sprite's aspect if asked, and only then
 * slices or cuts, so both work on the fitted rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/render/Draw2D.h"
#include "engine/render/Texture2D.h"

namespace sw {

// Needs a sprite with a texture; Draw checks both before calling.
void Image::DrawSliced(const Rect& r, const Rect& uv, TextureId texture, const UiDrawArgs& args) const {
    const Sprite& s = *sprite;
    const float tw = static_cast<float>(s.texture->Width()), th = static_cast<float>(s.texture->Height());
    if (tw <= 0 || th <= 0) return;
    const float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    // Screen pixels of each border; the two borders of an axis never exceed the rectangle.
    float left = s.border[0] / ppu * args.scale, bottom = s.border[1] / ppu * args.scale;
    float right = s.border[2] / ppu * args.scale, top = s.border[3] / ppu * args.scale;
    // Both borders shrink by one factor: 30 + 30 in a width of 40 gives k = 2/3, so each becomes
    // 20 and no middle column is left.
    if (left + right > r.width && left + right > 0) {
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > r.height && top + bottom > 0) {
        float k = r.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // Columns and rows in screen pixels (top left origin) and in texture coordinates.
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + top, r.y + r.height - bottom, r.y + r.height};
    // Uses the unscaled border, so a corner shows all of its art even when squeezed on screen.
    // Rows run from the top, hence border[3] first in vs.
    const float us[4] = {uv.x, uv.x + s.border[0] / tw, uv.x + uv.width - s.border[2] / tw, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + s.border[3] / th, uv.y + uv.height - s.border[1] / th, uv.y + uv.height};
    const Color c = DrawColor(args.alpha);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect px{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (px.width <= 0 || px.height <= 0) continue;
            Draw2D::Quad(px, c, texture, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
        }
}

void Image::Draw(const UiDrawArgs& args) {
    Rect r = args.pixels;
    Rect uv{0, 0, 1, 1};
    TextureId texture = 0;
    if (sprite && sprite->texture) {
        Texture2D& tex = *sprite->texture;
        if (!tex.Id()) tex.Apply();
        texture = tex.Id();
        float tw = static_cast<float>(tex.Width()), th = static_cast<float>(tex.Height());
        if (tw > 0 && th > 0) {
            // In a texture 100 high, a sprite at y 10 with height 30 starts at v = (100 - 40) /
            // 100 = 0.6 and spans 0.3.
            const Rect& s = sprite->rect;
            // The sprite's rectangle counts from the bottom; texture coordinates from the top.
            uv = {s.x / tw, (th - (s.y + s.height)) / th, s.width / tw, s.height / th};
        }
        // A square sprite in a 200 x 100 rectangle gets w = 100 and moves right by 50 to stay
        // centred.
        if (preserveAspect && sprite->rect.width > 0 && sprite->rect.height > 0 && r.width > 0 && r.height > 0) {
            float aspect = sprite->rect.width / sprite->rect.height;
            float w = r.width, h = r.height;
            if (w / h > aspect)
                w = h * aspect;
            else
                h = w / aspect;
            r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
    }
    if (type == Type::Sliced && sprite && sprite->texture) {
        DrawSliced(r, uv, texture, args);
        return;
    }
    if (type == Type::Filled) {
        float f = Mathf::Clamp01(fillAmount);
        if (f <= 0) return;
        // Pixels and texture lose the same share, so the picture is uncovered rather than
        // squeezed. Width 200 at fillAmount 0.25 cuts 150 and leaves 50; filling from the right
        // also moves the left edge by 150.
        float cut = r.width * (1 - f);
        float uvCut = uv.width * (1 - f);
        if (fillOrigin == 1) {
            r.x += cut;
            uv.x += uvCut;
        }
        r.width -= cut;
        uv.width -= uvCut;
    }
    Draw2D::Quad(r, DrawColor(args.alpha), texture, uv);
}

}  // namespace sw
