#include "engine/ui/Image.h"

#include "engine/render/Draw2D.h"
#include "engine/render/Texture2D.h"

namespace sw {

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
            const Rect& s = sprite->rect;
            // The sprite's rectangle counts from the bottom; texture coordinates from the top.
            uv = {s.x / tw, (th - (s.y + s.height)) / th, s.width / tw, s.height / th};
        }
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
    if (type == Type::Filled) {
        float f = Mathf::Clamp01(fillAmount);
        if (f <= 0) return;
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
