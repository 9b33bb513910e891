/*
 * Lays a moving water surface and a see-through front face over the stretches of ground below a
 * given level, and throws spray where heavy bodies fall in. Build turns the height columns into
 * spans of x, samples points along them, and creates the meshes, materials and particle object.
 * Each Update advances the wave clock, refills both meshes through Shape, then lets WatchFalls
 * compare body heights with the level. The public fields must be set before Build, which reads the
 * level and colour and shapes the first meshes itself.
 */
#include "presentation/look/Water.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "presentation/look/Effects.h"
#include "presentation/look/Textures.h"
#include "presentation/look/World.h"

namespace sw::look {

namespace {
constexpr float kStep = 0.5f;     // spacing of the surface's points across
constexpr float kMinMass = 1.5f;  // lighter bodies (end points of beams) splash nothing
}  // namespace

void WaterSurface::Build(const std::vector<float>& heights, Vec3 sep) {
    spans_.clear();
    heights_ = heights;
    sep_ = sep;
    const int n = static_cast<int>(heights.size());
    const float half = static_cast<float>(n) / 2.0f;
    auto X = [&](int i) { return (static_cast<float>(i) - half) * sep.x; };
    // Where the ground crosses the level, to the exact point between columns.
    auto cross = [&](int i) {
        // Linear interpolation between two columns: with heights 0 and -4 and a level of -1, f is
        // 0.25, so the shore lies a quarter of the way along. Almost equal heights take the middle
        // instead of dividing by nearly zero.
        float h0 = heights[i], h1 = heights[i + 1];
        float f = std::fabs(h1 - h0) > 1e-6f ? (level - h0) / (h1 - h0) : 0.5f;
        return X(i) + std::clamp(f, 0.0f, 1.0f) * sep.x;
    };
    floor_ = level;
    bool in = n > 0 && heights[0] < level;
    // Ground that is already under water at the first column gets a span starting 200 units
    // further left, so the water has no visible end there; the last column is treated likewise.
    float start = in ? X(0) - 200 : 0;
    for (int i = 0; i < n; ++i) {
        if (heights[i] < level) floor_ = std::min(floor_, heights[i]);
        if (i + 1 >= n) break;
        bool next = heights[i + 1] < level;
        if (next && !in) start = cross(i);
        if (!next && in) spans_.push_back({start, cross(i)});
        in = next;
    }
    if (in) spans_.push_back({start, X(n - 1) + 200});

    xs_.clear();
    for (const Vec2& s : spans_) {
        // kStep is the widest spacing allowed, since the count is rounded up: a span 1.2 wide gets
        // 3 steps of 0.4. Both ends of the span are sample points, so the mesh meets the shore
        // exactly.
        int steps = std::max(1, static_cast<int>(std::ceil((s.y - s.x) / kStep)));
        for (int k = 0; k <= steps; ++k) xs_.push_back(s.x + (s.y - s.x) * static_cast<float>(k) / steps);
    }
    rows_ = 12;

    auto mat = std::make_shared<Material>(color);
    mat->transparent = true;
    mat->SetColor("_SpecColor", Color(0.9f, 0.9f, 0.85f));
    mat->SetFloat("_Shininess", 0.7f);
    if (Detailed()) mat->mainTexture = WaterTexture();
    surface_ = std::make_shared<Mesh>();
    face_ = std::make_shared<Mesh>();
    GameObject* top = GameObject::Create("WaterSurface", transform);
    top->AddComponent<MeshFilter>(surface_);
    top->AddComponent<MeshRenderer>(mat);
    // A plain pointer that Update uses to scroll the texture; the renderer has to keep the
    // material alive, because the local shared_ptr ends with Build.
    surfaceMaterial_ = mat.get();
    // A clone, so the face's darker colour and own texture leave the surface's material alone.
    auto faceMat = mat->Clone();
    faceMat->color = Color(color.r * 0.75f, color.g * 0.8f, color.b * 0.9f, std::min(color.a + 0.05f, 0.92f));
    faceMat->unlit = true;
    faceMat->mainTexture = Detailed() ? WaterFaceTexture() : nullptr;
    GameObject* front = GameObject::Create("WaterFace", transform);
    front->AddComponent<MeshFilter>(face_);
    front->AddComponent<MeshRenderer>(faceMat);

    GameObject* spray = GameObject::Create("Spray", transform);
    spray_ = spray->AddComponent<ParticleRenderer>();
    auto sprayMat = std::make_shared<Material>(Color::White());
    sprayMat->transparent = true;
    sprayMat->unlit = true;
    spray_->material = sprayMat;
    spray_->drag = 0.3f;
    Shape();
}

// Sum of three sine waves with different directions and speeds, so the pattern does not visibly
// repeat. Their weights add up to 1.95, so with an amplitude of 0.05 the surface stays within
// 0.0975 of the level.
float WaterSurface::SurfaceAt(float x, float z) const {
    const float t = time_;
    return level +
           amplitude * (std::sin(1.35f * x + 1.9f * t) + 0.6f * std::sin(0.55f * x - 0.9f * z + 1.2f * t) +
                        0.35f * std::sin(2.7f * x + 0.8f * z - 2.6f * t));
}

void WaterSurface::Shape() {
    if (xs_.empty()) return;
    std::vector<Vec3> v, nrm;
    std::vector<Vec2> uv;
    std::vector<int> tri;
    // Surface: one grid per span, rows running back from the front.
    size_t col = 0;
    for (const Vec2& s : spans_) {
        int count = 0;
        // xs_ holds the points of all spans in one row, so each span's share is found again here:
        // points up to its right end, as long as they keep rising.
        while (col + count < xs_.size() && xs_[col + count] <= s.y + 1e-3f &&
               (count == 0 || xs_[col + count] > xs_[col + count - 1]))
            ++count;
        int base = static_cast<int>(v.size());
        for (int r = 0; r <= rows_; ++r) {
            float f = static_cast<float>(r) / rows_;
            // With zFront -0.95, zBack 16 and 12 rows, the first gap is about 0.12 deep and the
            // last about 2.7.
            float z = zFront + (zBack - zFront) * f * f;  // closer rows nearer the front
            for (int c = 0; c < count; ++c) {
                float x = widenCenter + (xs_[col + c] - widenCenter) * GroundWiden(z);
                float y = SurfaceAt(x, z);
                // Slopes are measured by sampling the waves 0.1 further along x and z; the normal
                // follows from them, so a change to SurfaceAt needs no matching derivative.
                float dx = (SurfaceAt(x + 0.1f, z) - y) / 0.1f, dz = (SurfaceAt(x, z + 0.1f) - y) / 0.1f;
                v.push_back({x, y, z});
                nrm.push_back(Vec3{-dx, 1, -dz}.Normalized());
                uv.push_back({x * 0.2f, z * 0.2f});
            }
        }
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c + 1 < count; ++c) {
                int a = base + r * count + c, b = a + 1, d = a + count, e = d + 1;
                // Up-facing, wound clockwise seen from above.
                tri.insert(tri.end(), {a, d, e, a, e, b});
            }
        col += count;
    }
    surface_->SetVertices(std::move(v));
    surface_->SetNormals(std::move(nrm));
    surface_->SetUV(std::move(uv));
    surface_->SetTriangles(std::move(tri));

    // The cut face: from well below the floor up to the wavy line of the surface's front.
    std::vector<Vec3> fv, fn;
    std::vector<Vec2> fuv;
    std::vector<int> ft;
    col = 0;
    for (const Vec2& s : spans_) {
        int count = 0;
        while (col + count < xs_.size() && xs_[col + count] <= s.y + 1e-3f &&
               (count == 0 || xs_[col + count] > xs_[col + count - 1]))
            ++count;
        int base = static_cast<int>(fv.size());
        for (int c = 0; c < count; ++c) {
            float x = xs_[col + c];
            float top = SurfaceAt(x, zFront);
            // The lower edge follows the ground but is held at or below the wave. Near a shore,
            // where the bank can stand above a trough, the strip shrinks to nothing instead of
            // folding over.
            fv.push_back({x, std::min(ProfileHeight(heights_, sep_, x), top), zFront});
            fv.push_back({x, top, zFront});
            fn.push_back({0, 0, -1});
            fn.push_back({0, 0, -1});
            fuv.push_back({x, 0});
            fuv.push_back({x, 1});
        }
        for (int c = 0; c + 1 < count; ++c) {
            int a = base + 2 * c;
            ft.insert(ft.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
        col += count;
    }
    face_->SetVertices(std::move(fv));
    face_->SetNormals(std::move(fn));
    face_->SetUV(std::move(fuv));
    face_->SetTriangles(std::move(ft));
}

void WaterSurface::WatchFalls() {
    refresh_ -= Time::deltaTime;
    if (refresh_ <= 0) {
        // Beams are drawn and removed while building: look again now and then.
        refresh_ = 0.5f;
        std::vector<Watched> next;
        for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) {
            if (rb->Mass() < kMinMass) continue;
            // A body already watched keeps its old lastY through the refresh; taking its present
            // height would lose a crossing that happens in this very frame.
            float y = rb->transform->Position().y;
            for (const Watched& w : watched_)
                if (w.body.get() == rb) y = w.lastY;
            next.push_back({rb, y});
        }
        watched_ = std::move(next);
    }
    for (Watched& w : watched_) {
        Rigidbody* rb = w.body.get();
        if (!rb) continue;
        Vec3 p = rb->transform->Position();
        bool over = std::any_of(spans_.begin(), spans_.end(), [&](Vec2 s) { return p.x > s.x && p.x < s.y; });
        // Splashes need a crossing of the flat level between two frames, at more than 0.5
        // downwards. A body first seen below the level throws nothing until it has risen above it
        // and falls again.
        if (over && w.lastY > level && p.y <= level && !rb->IsKinematic() && rb->Velocity().y < -0.5f) {
            ++splashes_;
            // A mass of 600 gives size 1; anything under 210 gets 0.35, and anything from 1200 up
            // gets 2.
            float size = std::clamp(rb->Mass() / 600.0f, 0.35f, 2.0f);
            if (spray_) EmitSplash(*spray_, {p.x, level, 0}, size, 777u + static_cast<uint32_t>(splashes_));
        }
        w.lastY = p.y;
    }
}

void WaterSurface::Update() {
    time_ += Time::deltaTime;
    if (surfaceMaterial_) surfaceMaterial_->mainTextureOffset = {time_ * 0.02f, time_ * 0.05f};
    Shape();
    WatchFalls();
}

}  // namespace sw::look
