/*
 * Filters the quads, then walks them in order, giving each one four vertices and six indices and
 * either extending the last draw or opening a new one. The quads are not sorted, so later ones
 * stay on top.
 */
#include "engine/render/OverlayBatch.h"

#include <algorithm>

namespace sw {

namespace {
bool HasClip(const Rect& r) {
    return r.width > 0 && r.height > 0;
}

bool Visible(const Quad2D& q) {
    if (q.pixels.width <= 0 || q.pixels.height <= 0 || q.color.a <= 0) return false;
    if (!HasClip(q.clip)) return true;
    // Intersects quad and clip. A quad that only touches the clip edge has x1 equal to x0 and is
    // dropped.
    float x0 = std::max(q.pixels.x, q.clip.x),
          x1 = std::min(q.pixels.x + q.pixels.width, q.clip.x + q.clip.width);
    float y0 = std::max(q.pixels.y, q.clip.y),
          y1 = std::min(q.pixels.y + q.pixels.height, q.clip.y + q.clip.height);
    return x1 > x0 && y1 > y0;
}
}  // namespace

void OverlayBatch::Build(const std::vector<Quad2D>& quads) {
    vertices_.clear();
    indices_.clear();
    draws_.clear();
    for (const Quad2D& q : quads) {
        if (!Visible(q)) continue;
        // Clips without area all become the same Rect{}, so such quads compare equal and can share
        // a draw.
        Rect clip = HasClip(q.clip) ? q.clip : Rect{};
        if (draws_.empty() || draws_.back().texture != q.texture || !(draws_.back().clip == clip)) {
            OverlayDraw d;
            d.texture = q.texture;
            d.clip = clip;
            d.firstIndex = static_cast<uint32_t>(indices_.size());
            draws_.push_back(d);
        }
        // Indices are absolute in the shared vertex array: the second visible quad uses 4, 5, 6
        // and 4, 6, 7.
        uint32_t base = static_cast<uint32_t>(vertices_.size());
        const Rect& p = q.pixels;
        const Rect& t = q.uv;
        vertices_.push_back({{p.x, p.y, 0}, {t.x, t.y}, q.color});
        vertices_.push_back({{p.x + p.width, p.y, 0}, {t.x + t.width, t.y}, q.color});
        vertices_.push_back({{p.x + p.width, p.y + p.height, 0}, {t.x + t.width, t.y + t.height}, q.color});
        vertices_.push_back({{p.x, p.y + p.height, 0}, {t.x, t.y + t.height}, q.color});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
        draws_.back().indexCount += 6;
        ++draws_.back().quadCount;
    }
}

}  // namespace sw
