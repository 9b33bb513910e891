/*
 * Paints the looks' textures texel by texel from layered noise, per-texel hashes and theme
 * colours. A painter gets an empty texture from Make, samples at texel centres so that u and v
 * stay strictly between 0 and 1, mixes a colour and stores it. The themed painters derive their
 * noise seeds from the theme's seed, so a theme repaints the same way each time, and they return a
 * new texture on every call. Water, asphalt and blueprint textures take no arguments and are
 * painted once, then shared.
 */
#include "presentation/look/Textures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "presentation/look/LookKit.h"
#include "presentation/look/Noise.h"

namespace sw::look {

namespace {

Color Blend(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// The flags suit a tiling, filtered surface. Two painters depart from them: CloudTexture passes
// repeat as false, and BlueprintTexture switches the mipmaps off again.
std::shared_ptr<Texture2D> Make(int w, int h, bool repeat = true) {
    auto t = std::make_shared<Texture2D>(w, h, Color::White());
    t->repeat = repeat;
    t->smooth = true;
    t->mipmaps = true;
    return t;
}

}  // namespace

// Also false when no renderer is current. The painters below don't ask this themselves; a caller
// tests it first, as StartPad does before it fetches AsphaltTexture.
bool Detailed() {
    RenderSystem* r = RenderSystem::Current();
    return r && r->Kind() == Backend::OpenGL;
}

// Row 0 is the deep end and the last row the walked-on surface, so the picture is meant to repeat
// across u only. A column is split by v into earth, band and surface. The band's lower edge stays
// between 0.905 and 0.925, below the fixed 0.96 where the surface starts, so the three zones keep
// their order and the band has a height above zero to divide by.
std::shared_ptr<Texture2D> GroundFaceTexture(const Theme& th) {
    constexpr int W = 256, H = 256;
    auto t = Make(W, H);
    const uint32_t s = th.seed * 7 + 1;
    for (int y = 0; y < H; ++y) {
        float v = (y + 0.5f) / H;
        for (int x = 0; x < W; ++x) {
            float u = (x + 0.5f) / W;
            float n = TiledFbm2(u * 8, v * 8, 8, s, 5);
            Color c;
            // The band's lower edge wanders a little, like roots or drifted snow.
            float edge = 0.915f + 0.02f * (TiledFbm2(u * 16, 0.5f, 16, s + 3, 3) - 0.5f);
            if (v >= 0.96f) {
                c = Shade(th.surface, 0.9f + 0.2f * n);
            } else if (v >= edge) {
                // k runs from 0 at the band's lower edge to 1 at the surface. Squaring it holds
                // the band colour longer: halfway up, only a quarter of the surface colour is
                // mixed in.
                float k = (v - edge) / (0.96f - edge);
                c = Shade(Blend(th.band, th.surface, k * k), 0.85f + 0.3f * n);
            } else {
                // Strata that wave across the face, darker with depth, with scattered stones.
                float strata =
                    0.5f + 0.5f * std::sin((v * 26 + 2.5f * TiledFbm2(u * 4, v * 2, 4, s + 5, 3)) * kPi);
                // Pure deep earth up to v = 0.08, then a steady change to the upper earth colour,
                // which is reached at v = 0.88.
                Color e = Blend(th.earthDeep, th.earth, std::clamp(v * 1.25f - 0.1f, 0.0f, 1.0f));
                e = Shade(e, 0.86f + 0.14f * strata + 0.25f * (n - 0.5f));
                // Only the noise's peaks become stones. The mix grows from nothing at 0.72 to its
                // cap of 0.7 at 0.86, so stones have soft rims and some earth shows through.
                float stone = TiledFbm2(u * 24, v * 12, 24, s + 9, 2);
                if (stone > 0.72f)
                    e = Blend(e, Shade(th.rock, 0.7f + n * 0.3f), std::min((stone - 0.72f) * 5, 0.7f));
                // Shadow under the band's overhang.
                if (v > edge - 0.03f) e = Shade(e, 0.7f + 0.3f * (edge - v) / 0.03f);
                c = e;
            }
            // Blending and shading work on whole theme colours, so alpha is set afterwards to keep
            // the face opaque whatever they left in it.
            c.a = 1;
            t->SetPixel(x, y, c);
        }
    }
    return t;
}

std::shared_ptr<Texture2D> SurfaceTexture(const Theme& th) {
    constexpr int N = 128;
    auto t = Make(N, N);
    const uint32_t s = th.seed * 13 + 5;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float u = (x + 0.5f) / N, v = (y + 0.5f) / N;
            float n = TiledFbm2(u * 6, v * 6, 6, s, 5);
            float fine = Hash(x, y, s);
            // The stretch before the clamp gives clear patches: noise below 0.125 is pure band
            // colour, above 0.75 pure surface colour. The per-texel hash then adds fine grain.
            Color c = Shade(Blend(th.band, th.surface, std::clamp(n * 1.6f - 0.2f, 0.0f, 1.0f)),
                            0.9f + 0.16f * (fine - 0.5f));
            c.a = 1;
            t->SetPixel(x, y, c);
        }
    return t;
}

std::shared_ptr<Texture2D> FloorTexture(const Theme& th) {
    constexpr int N = 128;
    auto t = Make(N, N);
    const uint32_t s = th.seed * 29 + 11;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float u = (x + 0.5f) / N, v = (y + 0.5f) / N;
            float n = TiledFbm2(u * 5, v * 5, 5, s, 5);
            float pebble = TiledFbm2(u * 20, v * 20, 20, s + 1, 2);
            // Noise up to 0.3 leaves bare earth; 0.5 mixes in 30 percent of the band colour, and
            // the cap keeps a fifth of the earth in the richest patches.
            Color c = Blend(th.earth, th.band, std::clamp(n * 1.5f - 0.45f, 0.0f, 0.8f));
            if (pebble > 0.66f) c = Blend(c, th.rock, 0.6f);
            c = Shade(c, 0.85f + 0.25f * (Hash(x, y, s) - 0.5f) + 0.2f * (n - 0.5f));
            c.a = 1;
            t->SetPixel(x, y, c);
        }
    return t;
}

std::shared_ptr<Texture2D> RockTexture(const Theme& th) {
    constexpr int N = 128;
    auto t = Make(N, N);
    const uint32_t s = th.seed * 17 + 3;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float u = (x + 0.5f) / N, v = (y + 0.5f) / N;
            float n = TiledFbm2(u * 5, v * 5, 5, s, 5);
            // The distance from the middle level is near zero only along the contour where the
            // noise crosses 0.5, so the small threshold below picks out thin lines and not blobs.
            // More cells along v than along u flatten the pattern.
            float crack = std::fabs(TiledFbm2(u * 3, v * 7, 3, s + 1, 3) - 0.5f);
            Color base = Blend(th.rock, th.earth, 0.35f);
            Color c = Shade(base, 0.75f + 0.5f * n);
            if (crack < 0.012f) c = Shade(c, 0.8f);
            c.a = 1;
            t->SetPixel(x, y, c);
        }
    return t;
}

std::shared_ptr<Texture2D> CloudTexture(uint32_t seed) {
    constexpr int W = 128, H = 64;
    auto t = Make(W, H, false);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float u = (x + 0.5f) / W * 2 - 1, v = (y + 0.5f) / H * 2 - 1;
            // A flat-bottomed puff: round on top, cut soft at the base.
            float shape = 1 - (u * u + std::max(v, -0.2f) * std::max(v, -0.2f) * 1.8f);
            float n = Fbm2(u * 3 + 10, v * 3 + 5, seed, 5);
            float a = std::clamp((shape + (n - 0.5f) * 1.1f) * 2.2f, 0.0f, 1.0f);
            // Cuts the base: alpha is zero up to v = -0.55 and untouched from about v = -0.22
            // upward.
            a *= std::clamp((v + 0.55f) * 3, 0.0f, 1.0f);
            float light = 0.82f + 0.18f * std::clamp(v + 0.5f, 0.0f, 1.0f);
            t->SetPixel(x, y, Color(light, light, light * 1.02f, a));
        }
    return t;
}

std::shared_ptr<Texture2D> FacadeTexture(uint32_t seed, bool night, Color lit) {
    constexpr int N = 128, Cells = 8, C = N / Cells;
    auto t = Make(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            int cx = x / C, cy = y / C, px = x % C, py = y % C;
            // Cells are 16 texels wide, so a window covers texels 3 to 12 across and 4 to 12 up,
            // with wall left on all four sides to part it from its neighbours.
            bool window = px >= 3 && px < C - 3 && py >= 4 && py < C - 3;
            // One hash per cell, not per texel, so a whole window shares its brightness or its lit
            // state. At night the 0.55 threshold lights roughly 45 percent of them.
            float h = Hash(cx, cy, seed);
            Color c(0.78f + 0.06f * Hash(x, y, seed + 1), 0.78f, 0.8f, 1);
            if (night) c = Color(0.2f + 0.03f * Hash(x, y, seed + 1), 0.21f, 0.25f, 1);
            if (window) {
                if (night)
                    c = h > 0.55f ? Blend(lit, Color(1, 1, 1), 0.2f * Hash(cx, cy, seed + 2))
                                  : Color(0.1f, 0.11f, 0.16f, 1);
                else
                    c = Blend(Color(0.32f, 0.42f, 0.52f, 1), Color(0.62f, 0.74f, 0.84f, 1), h);
            }
            c.a = 1;
            t->SetPixel(x, y, c);
        }
    return t;
}

std::shared_ptr<Texture2D> StrataTexture(const Theme& th) {
    constexpr int W = 64, H = 256;
    auto t = Make(W, H);
    const uint32_t s = th.seed * 19 + 7;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float u = (x + 0.5f) / W, v = (y + 0.5f) / H;
            // Eighteen whole cycles fit the height, and the noise that bends them spans whole
            // periods both ways, so the layers meet at the texture's borders.
            float band = 0.5f + 0.5f * std::sin((v * 18 + 0.6f * TiledFbm2(u * 2, v * 4, 2, s, 3)) * 2 * kPi);
            float n = TiledFbm2(u * 4, v * 16, 4, s + 2, 4);
            Color c = Blend(th.sceneryNear, th.accent, 0.25f * band);
            c = Shade(c, 0.82f + 0.3f * n);
            c.a = 1;
            t->SetPixel(x, y, c);
        }
    return t;
}

std::shared_ptr<Texture2D> PeakTexture(Color rock, Color snow, float edge, uint32_t seed) {
    constexpr int W = 128, H = 128;
    auto t = Make(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float u = (x + 0.5f) / W, v = (y + 0.5f) / H;
            float wobble = 0.12f * (TiledFbm2(u * 8, 0.3f, 8, seed, 4) - 0.5f);
            float n = TiledFbm2(u * 8, v * 8, 8, seed + 1, 4);
            // The wobble depends on u alone and moves the line by up to 0.06; the finer noise adds
            // up to 0.025 and frays it. With an edge of 0.6 the snow starts somewhere between
            // 0.515 and 0.685.
            bool snowy = v > edge + wobble + 0.05f * (n - 0.5f);
            Color c = snowy ? Shade(snow, 0.92f + 0.1f * n) : Shade(rock, 0.8f + 0.35f * n);
            c.a = 1;
            t->SetPixel(x, y, c);
        }
    return t;
}

std::shared_ptr<Texture2D> WaterTexture() {
    // Painted on the first call and kept until the program ends. Every caller gets the same
    // object, so a setting changed on it changes for all users of the water.
    static const std::shared_ptr<Texture2D> tex = [] {
        constexpr int N = 128;
        auto t = Make(N, N);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float u = (x + 0.5f) / N, v = (y + 0.5f) / N;
                float n = TiledFbm2(u * 4, v * 8, 4, 321, 4);
                // The high power thins the sine's crests into narrow streaks: a value of 0.9 drops
                // to about 0.23, while 1 stays 1.
                float streak = std::pow(std::fabs(std::sin((v * 10 + n * 2.2f) * kPi)), 14.0f);
                float k = 0.82f + 0.25f * n + 0.35f * streak;
                t->SetPixel(x, y, Color(std::min(k, 1.0f), std::min(k, 1.0f), std::min(k * 1.02f, 1.0f), 1));
            }
        return t;
    }();
    return tex;
}

std::shared_ptr<Texture2D> WaterFaceTexture() {
    static const std::shared_ptr<Texture2D> tex = [] {
        constexpr int W = 64, H = 64;
        auto t = Make(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float u = (x + 0.5f) / W, v = (y + 0.5f) / H;
                float caustic = TiledFbm2(u * 6, v * 3, 6, 654, 3);
                // Brightness climbs from about 0.45 at the bottom to about 1.05 at the top, slowly
                // at first because of the exponent; the caps below cut off what exceeds 1.
                float k = 0.45f + 0.6f * std::pow(v, 1.6f) + 0.12f * (caustic - 0.5f);
                k += v > 0.95f ? 0.25f : 0;  // the bright line where the surface meets the face
                t->SetPixel(x, y, Color(std::min(k, 1.0f), std::min(k, 1.0f), std::min(k, 1.0f), 1));
            }
        return t;
    }();
    return tex;
}

std::shared_ptr<Texture2D> AsphaltTexture() {
    static const std::shared_ptr<Texture2D> tex = [] {
        constexpr int W = 64, H = 64;
        auto t = Make(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float g = 0.9f + 0.2f * Hash(x, y, 77) + 0.1f * (Fbm2(x * 0.15f, y * 0.15f, 78, 3) - 0.5f);
                Color c(g, g, g, 1);
                // Edge lines along both sides and a dashed middle line, half of each unit.
                bool edgeLine = (x >= 4 && x < 7) || (x >= W - 7 && x < W - 4);
                bool dash = x >= W / 2 - 2 && x < W / 2 + 2 && y < H / 2;
                if (edgeLine || dash) c = Color(2.2f, 2.2f, 2.0f, 1);
                // Grain can lift the grey to about 1.15 and the line paint starts above 1, so the
                // channels are capped before they are stored.
                c = {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1};
                t->SetPixel(x, y, c);
            }
        return t;
    }();
    return tex;
}

std::shared_ptr<Texture2D> BlueprintTexture() {
    static const std::shared_ptr<Texture2D> tex = [] {
        constexpr int W = 32, H = 4;
        auto t = Make(W, H);
        // Smaller mipmap levels would average the dark edges into the light middle and wash out
        // the drawn outline.
        t->mipmaps = false;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float u = (x + 0.5f) / W;
                float d = std::min(u, 1 - u);
                // Across the 32 texels this gives five dark ones at each edge, three full white
                // ones inside them, and sixteen slightly greyer ones in the middle.
                float k = d < 0.16f ? 0.42f : (d < 0.24f ? 1.0f : 0.88f);
                t->SetPixel(x, y, Color(k, k, k, 1));
            }
        return t;
    }();
    return tex;
}

}  // namespace sw::look
