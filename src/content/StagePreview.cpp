/*
 * Paints a small picture of a stage from its data and keeps it as a PNG in a cache folder.
 * StagePreview hashes the stage file's bytes together with the colours and painter version to name
 * the cached file, and on a miss parses the stage and calls PaintStagePreview. That one asks Frame
 * which part of the world to show, draws back to front on a canvas of kSuper times the size, and
 * averages it down. World, canvas and texture rows all run upwards from the bottom; only PNG rows
 * need turning over.
 */
#include "content/StagePreview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "stb/stb_image.h"

namespace sw {
namespace {

// Bumped whenever the drawing changes, so old cached pictures are not shown again.
constexpr int kPainterVersion = 1;
constexpr int kSuper = 2;  // drawn at twice the size, then averaged down

// `t` is clamped, so callers may pass ratios beyond 0 to 1. The result is opaque whatever alpha
// the inputs have.
Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Ground height at world `x`, interpolated between samples centred on x = 0. With 4 samples 1
// apart, x = 0.5 gives 0.5 + 2 = 2.5, halfway between samples 2 and 3. Beyond either end the last
// height carries on, and with no samples the ground is put far below everything.
float GroundAt(const StageData& d, float x) {
    const int n = static_cast<int>(d.terrainHeights.size());
    if (n == 0) return -1e9f;
    // A separation near zero would make the division blow up, so 1 is used instead.
    const float sx = std::fabs(d.terrainSeparation.x) > 1e-4f ? d.terrainSeparation.x : 1.0f;
    const float fi = x / sx + static_cast<float>(n) / 2.0f;
    const int i = static_cast<int>(std::floor(fi));
    if (i < 0) return d.terrainHeights.front();
    if (i >= n - 1) return d.terrainHeights.back();
    const float t = fi - static_cast<float>(i);
    return d.terrainHeights[i] + (d.terrainHeights[i + 1] - d.terrainHeights[i]) * t;
}

// The oversized picture, row 0 at the bottom. Set and Blend drop pixels outside it, so shapes may
// hang over the edges without clipping of their own.
struct PreviewCanvas {
    int w, h;
    std::vector<Color> px;
    PreviewCanvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height)) {}
    void Set(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
    }
    void Blend(int x, int y, Color c, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        Color& p = px[static_cast<size_t>(y * w + x)];
        p = Mix(p, c, a);
    }
    void Disc(float cx, float cy, float r, Color c) {
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
                // Coverage falls from 1 to 0 over one pixel around the rim, which smooths it: for
                // r = 2, a pixel centre at distance 1.5 gets 1, at 2 gets 0.5 and at 2.5 nothing.
                const float edge = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                if (edge > 0) Blend(x, y, c, edge);
            }
    }
    // Works in whole pixels: one that is only partly covered is painted in full, and a box with
    // its ends swapped paints nothing.
    void Box(float x0, float y0, float x1, float y1, Color c, float a) {
        for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
            for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x)
                Blend(x, y, c, a);
    }
};

// The part of the world the picture shows: the work with its traffic and finish, 16:9.
struct View {
    float x0, y0, scale;  // world units to (supersampled) pixels
};

// Takes the bounds of the build areas, anchors and traffic, adds the ground beneath and a margin,
// then widens the shorter side to the picture's shape.
View Frame(const StageData& d, int w, int h) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    auto add = [&](Vec2 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (const auto& a : d.buildAreas) {
        add(a.min);
        add(a.max);
    }
    for (Vec2 a : d.anchors) add(a);
    for (const auto& v : d.vehicles) add(v.position);
    if (!d.vehicles.empty()) add(d.finish);
    // Still inverted means nothing was added, so the stage's grid size, taken to both sides of the
    // origin, is shown instead.
    if (minX > maxX) {
        add({-static_cast<float>(d.gridWidth), -static_cast<float>(d.gridHeight)});
        add({static_cast<float>(d.gridWidth), static_cast<float>(d.gridHeight)});
    }
    float floor = minY;
    for (float x = minX; x <= maxX; x += 0.5f) floor = std::min(floor, GroundAt(d, x));
    // Follows the ground down by 12 units at most, so a deep gap does not shrink the work to a
    // speck. From minY = 0, ground at -4 gives -4, but ground at -30 gives -12. This also tames
    // the huge negative height of a stage without terrain.
    minY = std::max(std::min(minY, floor), minY - 12);
    minX -= 1.5f;
    maxX += 1.5f;
    minY -= 1.0f;
    maxY += 2.0f;
    // Fit in the picture's shape, centred.
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    float width = std::max(maxX - minX, 1.0f), height = std::max(maxY - minY, 1.0f);
    // Only ever grows a side, so nothing found above is cut off. At 16:9, a 16 by 18 area needs a
    // width of 32: it grows by 16, with 8 of that on the left.
    if (width / height < aspect) {
        const float grow = height * aspect - width;
        minX -= grow / 2;
        width = height * aspect;
    } else {
        const float grow = width / aspect - height;
        minY -= grow / 2;
        height = width / aspect;
    }
    return {minX, minY, static_cast<float>(w) / width};
}

// Xors each byte in and then multiplies. Passing an earlier result as `h` continues that hash,
// which is how two strings are combined into one.
uint64_t Fnv(const std::string& bytes, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(uint64_t v) {
    // Sixteen digits and the closing zero. The padding to a fixed length matters, as the cache
    // clean-up recognises names by their size.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

std::shared_ptr<Texture2D> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so the copy below can
    // count on 4 bytes per pixel.
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) return nullptr;
    std::shared_ptr<Texture2D> tex;
    // A picture of another size counts as no picture, and the caller then paints a new one.
    if (w == kPreviewWidth && h == kPreviewHeight) {
        // PNG rows run from the top; the texture's from the bottom.
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            std::copy_n(data + static_cast<size_t>((h - 1 - y) * w * 4), w * 4,
                        rgba.data() + static_cast<size_t>(y * w * 4));
        tex = std::make_shared<Texture2D>(w, h);
        if (!tex->SetRawPixels(std::move(rgba))) tex.reset();
    }
    stbi_image_free(data);
    return tex;
}

}  // namespace

std::shared_ptr<Texture2D> PaintStagePreview(const StageData& d, Color sky, Color ground) {
    const int W = kPreviewWidth * kSuper, H = kPreviewHeight * kSuper;
    PreviewCanvas c(W, H);
    const View v = Frame(d, W, H);
    auto px = [&](float wx) { return (wx - v.x0) * v.scale; };
    auto py = [&](float wy) { return (wy - v.y0) * v.scale; };
    // The reverse of `px`, taken at the pixel's centre, hence the half.
    auto wx = [&](int x) { return v.x0 + (static_cast<float>(x) + 0.5f) / v.scale; };

    const Color skyTop = Mix(sky, Color(0.1f, 0.15f, 0.3f, 1), 0.35f);
    const Color skyLow = Mix(sky, Color(1, 1, 1, 1), 0.35f);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            c.Set(x, y, Mix(skyLow, skyTop, static_cast<float>(y) / static_cast<float>(H)));

    // The gap's floor and below: the fall, in a deeper shade.
    const float fall = py(d.fallDepth);
    // With the fall line below the view, `fall` is negative and the box gets no height.
    c.Box(0, 0, static_cast<float>(W), std::max(0.0f, fall), Mix(sky, Color(0.05f, 0.08f, 0.2f, 1), 0.6f),
          0.6f);

    // Ground: a lit top band, then darker earth downwards.
    const Color surface = Mix(ground, Color(1, 1, 1, 1), 0.15f);
    const Color deep = Mix(ground, Color(0, 0, 0, 1), 0.45f);
    if (!d.terrainHeights.empty())
        for (int x = 0; x < W; ++x) {
            const float top = py(GroundAt(d, wx(x)));
            for (int y = 0; y < H && static_cast<float>(y) < top; ++y) {
                // Depth is turned back into world units, so the bands keep their thickness at any
                // zoom. The top quarter unit is lit; below it the earth is half darkened at 4
                // units and fully from 8 on, where Mix clamps.
                const float depth = (top - static_cast<float>(y)) / v.scale;
                c.Set(x, y, depth < 0.25f ? surface : Mix(ground, deep, depth / 8));
            }
        }

    // Where beams may go, and its grid points.
    for (const auto& a : d.buildAreas) {
        c.Box(px(a.min.x), py(a.min.y), px(a.max.x), py(a.max.y), Color(1, 1, 1, 1), 0.12f);
        // Starts at the first whole unit inside the area: from -2.5 the first column of points is
        // at -2.
        for (float gx = std::ceil(a.min.x); gx <= a.max.x; gx += 1)
            for (float gy = std::ceil(a.min.y); gy <= a.max.y; gy += 1)
                c.Disc(px(gx), py(gy), 0.9f * kSuper, Color(1, 1, 1, 1));
    }
    for (Vec2 a : d.anchors) {
        // The smaller disc goes on top of the larger, leaving a dark rim one pixel wide in the
        // finished picture.
        c.Disc(px(a.x), py(a.y), 3.2f * kSuper, Color(0.15f, 0.15f, 0.18f, 1));
        c.Disc(px(a.x), py(a.y), 2.2f * kSuper, Color(0.98f, 0.55f, 0.15f, 1));
    }
    // The traffic waiting, and the finish flag.
    for (const auto& veh : d.vehicles) {
        const float x = px(veh.position.x), y = py(veh.position.y);
        // Sizes are in world units. The position is the middle of the body's lower edge, and the
        // wheels are centred on that edge.
        const float len = (veh.kind == "car" ? 1.6f : 2.6f) * v.scale;
        c.Box(x - len / 2, y, x + len / 2, y + 0.8f * v.scale, Color(0.85f, 0.2f, 0.2f, 1), 1);
        c.Disc(x - len / 3, y, 0.28f * v.scale, Color(0.1f, 0.1f, 0.1f, 1));
        c.Disc(x + len / 3, y, 0.28f * v.scale, Color(0.1f, 0.1f, 0.1f, 1));
    }
    // Drawn only with traffic, matching Frame, which counts the finish into the view only then.
    if (!d.vehicles.empty()) {
        const float fx = px(d.finish.x), fy = py(d.finish.y);
        c.Box(fx - 0.6f * kSuper, fy, fx + 0.6f * kSuper, fy + 2.2f * v.scale, Color(0.2f, 0.2f, 0.2f, 1), 1);
        // Three by two cells of 0.3 units hang from the top of the pole at 2.2. A cell is dark
        // where i + j is odd, which makes the chequered pattern.
        const float cell = 0.3f * v.scale;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                c.Box(
                    fx + static_cast<float>(i) * cell, fy + 2.2f * v.scale - static_cast<float>(j + 1) * cell,
                    fx + static_cast<float>(i + 1) * cell, fy + 2.2f * v.scale - static_cast<float>(j) * cell,
                    (i + j) % 2 ? Color(0.05f, 0.05f, 0.05f, 1) : Color(1, 1, 1, 1), 1);
    }

    auto tex = std::make_shared<Texture2D>(kPreviewWidth, kPreviewHeight);
    std::vector<uint8_t> rgba(static_cast<size_t>(kPreviewWidth * kPreviewHeight * 4));
    for (int y = 0; y < kPreviewHeight; ++y)
        for (int x = 0; x < kPreviewWidth; ++x) {
            float r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSuper; ++sy)
                for (int sx = 0; sx < kSuper; ++sx) {
                    // Averages a block of kSuper by kSuper canvas pixels into one. No rows are
                    // swapped, because canvas and texture both start at the bottom.
                    const Color& p = c.px[static_cast<size_t>((y * kSuper + sy) * W + x * kSuper + sx)];
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            const float n = kSuper * kSuper;
            uint8_t* o = &rgba[static_cast<size_t>((y * kPreviewWidth + x) * 4)];
            // Adding 0.5 before the cast rounds to the nearest byte: 0.3 gives 76.5 + 0.5 = 77,
            // where a bare cast would cut it to 76.
            o[0] = static_cast<uint8_t>(std::clamp(r / n, 0.0f, 1.0f) * 255 + 0.5f);
            o[1] = static_cast<uint8_t>(std::clamp(g / n, 0.0f, 1.0f) * 255 + 0.5f);
            o[2] = static_cast<uint8_t>(std::clamp(b / n, 0.0f, 1.0f) * 255 + 0.5f);
            o[3] = 255;
        }
    tex->SetRawPixels(std::move(rgba));
    return tex;
}

std::shared_ptr<Texture2D> StagePreview(const std::string& code, Color sky, Color ground,
                                        const std::filesystem::path& cacheDir) {
    const std::filesystem::path file = StagesDir() / (code + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream s;
    s << in.rdbuf();
    std::ostringstream salt;
    // Everything outside the stage file that affects the picture belongs in here; an input left
    // out would let an outdated picture be shown.
    salt << kPainterVersion << ' ' << sky.r << ' ' << sky.g << ' ' << sky.b << ' ' << ground.r << ' '
         << ground.g << ' ' << ground.b;
    const std::filesystem::path cached =
        cacheDir.empty() ? std::filesystem::path()
                         : cacheDir / (code + "-" + Hex(Fnv(salt.str(), Fnv(s.str()))) + ".png");
    // A hit returns before the stage is parsed. An empty `cacheDir` turns off both reading and
    // writing the cache.
    if (!cached.empty())
        if (auto tex = ReadPng(cached)) return tex;
    std::string error;
    auto stage = LoadStageFile(file, error);
    if (!stage) {
        Log::Warning(error);
        return nullptr;
    }
    auto tex = PaintStagePreview(*stage, sky, ground);
    if (!cached.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(cacheDir, ec);
        // Written beside and renamed, so a picture is never read half written.
        const std::filesystem::path temp = cached.string() + ".tmp";
        std::string why;
        if (tex->SavePNG(temp, &why)) {
            std::filesystem::rename(temp, cached, ec);
            // Older pictures of the same stage are of a changed file: not needed again.
            for (auto& e : std::filesystem::directory_iterator(cacheDir, ec)) {
                const std::string name = e.path().filename().string();
                // The 21 is "-", 16 hex digits and ".png", so for stage 1A a name of 23 characters
                // matches. The dash in the prefix and the exact length keep other files out, such
                // as the longer ".tmp" ones.
                if (e.path() != cached && name.rfind(code + "-", 0) == 0 && name.size() == code.size() + 21)
                    std::filesystem::remove(e.path(), ec);
            }
        } else {
            // Failing to store the picture is only logged, as the painted texture is returned
            // either way.
            Log::Warning("Preview of " + code + " not cached: " + why);
        }
    }
    return tex;
}

}  // namespace sw
