/*
 * Rasterises small white shapes into textures, each described by a function that tells whether a
 * point of the unit square is inside. The first request for a shape runs its function over every
 * pixel and keeps the sprite in a function-local static; later requests return that same object. A
 * change made to a returned sprite is therefore seen by everyone who uses it. The two rounded
 * sprites also carry borders for slicing, and their corner size must agree with the multiplier
 * that Slice computes.
 */
#include "shell/HudArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace sw::HudArt {

namespace {

constexpr int kCornerPixels = 24;  // the rounded sprite's corner radius in texture pixels

// Coverage of `inside` (unit square, y up) sampled 4 x 4 per pixel, so edges are smooth.
std::shared_ptr<Sprite> Draw(int size, const std::function<bool(float, float)>& inside, int w = 0) {
    const int width = w > 0 ? w : size, height = size;
    auto tex = std::make_shared<Texture2D>(width, height, Color::Clear());
    tex->repeat = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Alpha is the share of the 16 samples that fall inside: 8 hits give 0.5. Pixels with
            // no hit keep the clear colour.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) /
                              static_cast<float>(width);
                    float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) /
                              static_cast<float>(height);
                    if (inside(u, v)) ++hits;
                }
            if (hits) tex->SetPixel(x, y, Color(1, 1, 1, static_cast<float>(hits) / 16));
        }
    tex->Apply();
    return Sprite::Create(tex);
}

// Inside a rounded box centred at (cx, cy) with half sizes (hx, hy) and corner radius r.
bool InRoundBox(float u, float v, float cx, float cy, float hx, float hy, float r) {
    // How far the point lies past the straight part of each side, 0 when it doesn't. With half
    // sizes 0.5 and r 0.25, the point (0.9, 0.9) gives 0.15 twice, and 0.045 <= 0.0625 is inside;
    // the corner (1, 1) gives 0.125 and is outside.
    float dx = std::max(std::fabs(u - cx) - (hx - r), 0.0f);
    float dy = std::max(std::fabs(v - cy) - (hy - r), 0.0f);
    return std::fabs(u - cx) <= hx && std::fabs(v - cy) <= hy && dx * dx + dy * dy <= r * r;
}

// Runs `make` only while the slot is empty. The slot must outlive the call, which is why callers
// pass a static.
std::shared_ptr<Sprite> Once(std::shared_ptr<Sprite>& slot,
                             const std::function<std::shared_ptr<Sprite>()>& make) {
    if (!slot) slot = make();
    return slot;
}

}  // namespace

float Slice(float radius) {
    // A radius of 12 gives 24 / 12 = 2, which halves the drawn corner. Zero or less falls back to
    // 1 and avoids the division.
    return radius > 0 ? static_cast<float>(kCornerPixels) / radius : 1;
}

std::shared_ptr<Sprite> Rounded() {
    static std::shared_ptr<Sprite> s;
    return Once(s, [] {
        // Two 24-pixel corners and a 4-pixel middle, 52 in all; only the middle has to stretch
        // when the image is sliced.
        const int size = kCornerPixels * 2 + 4;
        const float r = static_cast<float>(kCornerPixels) / static_cast<float>(size);
        auto sprite =
            Draw(size, [r](float u, float v) { return InRoundBox(u, v, 0.5f, 0.5f, 0.5f, 0.5f, r); });
        for (float& b : sprite->border) b = static_cast<float>(kCornerPixels);
        return sprite;
    });
}

std::shared_ptr<Sprite> RoundedEdge() {
    static std::shared_ptr<Sprite> s;
    return Once(s, [] {
        const int size = kCornerPixels * 2 + 4;
        const float r = static_cast<float>(kCornerPixels) / static_cast<float>(size);
        const float t = 2.5f / static_cast<float>(size);  // line width
        auto sprite = Draw(size, [r, t](float u, float v) {
            // Outer shape minus the same shape shrunk by t. The inner radius shrinks by t as well,
            // so the line keeps its width of 2.5 pixels round the corners.
            return InRoundBox(u, v, 0.5f, 0.5f, 0.5f, 0.5f, r) &&
                   !InRoundBox(u, v, 0.5f, 0.5f, 0.5f - t, 0.5f - t, std::max(r - t, 0.0f));
        });
        for (float& b : sprite->border) b = static_cast<float>(kCornerPixels);
        return sprite;
    });
}

std::shared_ptr<Sprite> Circle() {
    static std::shared_ptr<Sprite> s;
    return Once(s, [] {
        return Draw(
            64, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= 0.25f; });
    });
}

std::shared_ptr<Sprite> Star() {
    static std::shared_ptr<Sprite> s;
    return Once(s, [] {
        // A five-pointed star: inside when the point is inside the polygon of ten corners.
        constexpr float kPi = 3.14159265f;
        float px[10], py[10];
        for (int i = 0; i < 10; ++i) {
            // Even corners are the tips, odd ones the notches, 36 degrees apart from straight up.
            // The first tip lands at (0.5, 0.97).
            float radius = i % 2 == 0 ? 0.5f : 0.2f;
            float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
            px[i] = 0.5f + radius * std::cos(a);
            py[i] = 0.47f + radius * std::sin(a);
        }
        return Draw(64, [px, py](float u, float v) {
            bool in = false;
            // Even-odd test: each edge crossed to the right of the point flips `in`. Starting j at
            // 9 closes the outline, and the first condition skips level edges, so the division
            // never meets a zero height.
            for (int i = 0, j = 9; i < 10; j = i++)
                if ((py[i] > v) != (py[j] > v) && u < (px[j] - px[i]) * (v - py[i]) / (py[j] - py[i]) + px[i])
                    in = !in;
            return in;
        });
    });
}

std::shared_ptr<Sprite> Padlock() {
    static std::shared_ptr<Sprite> s;
    return Once(s, [] {
        return Draw(64, [](float u, float v) {
            // The body ends at v = 0.55, where the upper ring begins. The legs lie 0.13 to 0.22
            // from the centre line, the ring's own radii, and start at 0.5 so that they overlap
            // the body without a gap.
            bool body = InRoundBox(u, v, 0.5f, 0.33f, 0.3f, 0.22f, 0.05f);
            bool keyhole = InRoundBox(u, v, 0.5f, 0.3f, 0.04f, 0.09f, 0.03f);
            float dx = u - 0.5f, dy = v - 0.58f;
            float d = std::sqrt(dx * dx + dy * dy);
            bool shackle = v >= 0.55f && d <= 0.22f && d >= 0.13f;
            bool legs = v >= 0.5f && v < 0.58f && std::fabs(std::fabs(u - 0.5f) - 0.175f) <= 0.045f;
            return (body && !keyhole) || shackle || legs;
        });
    });
}

std::shared_ptr<Sprite> Bin() {
    static std::shared_ptr<Sprite> s;
    return Once(s, [] {
        return Draw(64, [](float u, float v) {
            // A tapered can with three slots, a lid and its handle.
            bool can = v >= 0.1f && v <= 0.68f && std::fabs(u - 0.5f) <= 0.2f + (v - 0.1f) * 0.08f;
            // One slot on the centre line and, through the nested fabs, one 0.1 to each side of
            // it.
            bool slot = v >= 0.2f && v <= 0.58f &&
                        (std::fabs(u - 0.5f) <= 0.025f || std::fabs(std::fabs(u - 0.5f) - 0.1f) <= 0.025f);
            bool lid = InRoundBox(u, v, 0.5f, 0.75f, 0.31f, 0.045f, 0.02f);
            // The handle's lower edge, 0.78, is below the lid's top at 0.795, so the two join.
            bool handle = InRoundBox(u, v, 0.5f, 0.83f, 0.1f, 0.05f, 0.02f) &&
                          !InRoundBox(u, v, 0.5f, 0.82f, 0.05f, 0.03f, 0.01f);
            return (can && !slot) || lid || handle;
        });
    });
}

}  // namespace sw::HudArt
