/*
 * Turns a triangle mesh into a side-view outline of its top surface. BuildShapes projects the
 * vertices into the body's frame, samples the highest edge at each distinct x, closes that profile
 * along the lowest y and thins it into one loop. A mesh with too little profile becomes a convex
 * hull instead. ParamsChanged compares the mesh pointer and version with those it last saw.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace sw {

namespace {
constexpr float kSameX = 1e-4f;
constexpr float kMinGap = 0.01f;  // Box2D wants chain points farther apart than its slop
}  // namespace

void MeshCollider::BuildShapes(const BodyFrame& frame, std::vector<ColliderShape>& out, float& zMin,
                               float& zMax) const {
    zMin = zMax = 0;
    // No mesh or no vertices: no shape is added and the z range stays 0 to 0.
    if (!sharedMesh || sharedMesh->vertices.empty()) return;
    const Mesh& mesh = *sharedMesh;
    std::vector<Vec2> p;
    p.reserve(mesh.vertices.size());
    zMin = INFINITY;
    zMax = -INFINITY;
    for (const Vec3& v : mesh.vertices) {
        Vec3 w = transform->TransformPoint(v);
        p.push_back(frame.ToLocal(w));
        zMin = std::min(zMin, w.z - frame.z);
        zMax = std::max(zMax, w.z - frame.z);
    }

    // The top profile: at every vertex x, the highest point of any triangle edge there.
    std::vector<float> xs;
    for (Vec2 q : p) xs.push_back(q.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return b - a < kSameX; }), xs.end());
    if (xs.size() < 2) {
        AddHull(p, out);  // seen edge-on: no profile to speak of
        return;
    }
    std::vector<float> top(xs.size(), -INFINITY);
    float bottom = INFINITY;
    auto slot = [&](float x) {
        // Starting at x - kSameX finds the column a vertex was merged into, because unique keeps
        // the smallest x of each group.
        return static_cast<size_t>(std::lower_bound(xs.begin(), xs.end(), x - kSameX) - xs.begin());
    };
    for (Vec2 q : p) {
        size_t i = std::min(slot(q.x), xs.size() - 1);
        top[i] = std::max(top[i], q.y);
        bottom = std::min(bottom, q.y);
    }
    const std::vector<int>& tri = mesh.triangles;
    for (size_t t = 0; t + 2 < tri.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            int ia = tri[t + e], ib = tri[t + (e + 1) % 3];
            if (ia < 0 || ib < 0 || ia >= static_cast<int>(p.size()) || ib >= static_cast<int>(p.size()))
                continue;
            Vec2 a = p[ia], b = p[ib];
            if (a.x > b.x) std::swap(a, b);
            // Near-vertical edges would divide by almost zero, and their end points were already
            // counted in the vertex pass.
            if (b.x - a.x < kSameX) continue;
            for (size_t i = slot(a.x); i < xs.size() && xs[i] <= b.x + kSameX; ++i) {
                // The clamp stops columns just past an end from extrapolating. An edge from (0, 0)
                // to (4, 2) at x = 1 gives s = 0.25 and height 0.5.
                float s = std::clamp((xs[i] - a.x) / (b.x - a.x), 0.0f, 1.0f);
                top[i] = std::max(top[i], a.y + (b.y - a.y) * s);
            }
        }
    }
    float highest = *std::max_element(top.begin(), top.end());
    // A flat mesh still gets some thickness: with all points at y = 2 the bottom drops to 1.99.
    bottom = std::min(bottom, highest - kMinGap);

    // Closed along the bottom, counter-clockwise: bottom left, bottom right, then the top from
    // right to left.
    std::vector<Vec2> loop{{xs.front(), bottom}, {xs.back(), bottom}};
    for (size_t i = xs.size(); i-- > 0;) loop.push_back({xs[i], std::max(top[i], bottom)});
    std::vector<Vec2> clean;
    for (Vec2 q : loop) {
        if (!clean.empty() && (q - clean.back()).Length() < kMinGap) continue;
        // Drop the middle of three points in a line.
        while (clean.size() >= 2) {
            Vec2 a = clean[clean.size() - 2], b = clean.back();
            float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            // The cross product is twice the triangle's area: (0, 0), (1, 0), (2, 0) gives 0, so
            // (1, 0) goes and the new last pair is tested again.
            if (std::fabs(cross) > 1e-6f) break;
            clean.pop_back();
        }
        clean.push_back(q);
    }
    while (clean.size() > 3 && (clean.back() - clean.front()).Length() < kMinGap) clean.pop_back();
    if (clean.size() < 3) {
        AddHull(p, out);
        return;
    }
    ColliderShape s;
    s.kind = ColliderShape::Kind::Loop;
    s.points = std::move(clean);
    out.push_back(std::move(s));
}

bool MeshCollider::ParamsChanged() {
    const Mesh* m = sharedMesh.get();
    uint64_t v = m ? m->version : 0;
    // builtMeshVersion_ starts at ~0, so the first call normally reports a change even with no
    // mesh.
    if (m == builtMesh_ && v == builtMeshVersion_) return false;
    builtMesh_ = m;
    builtMeshVersion_ = v;
    return true;
}

}  // namespace sw
