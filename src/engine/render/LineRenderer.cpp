/*
 * Turns a list of points into a strip of triangles facing the camera. Collect takes the points in
 * world space, measures the length run up to each, and adds two vertices per point, half the width
 * to either side. Each pair is then joined to the pair before it. The queue's counts are read
 * before anything is added, because the triangle indices and EndGeometry start from them.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace sw {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(count > 0 ? count : 0);
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < PositionCount()) positions_[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions_[index] : Vec3{};
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vec3> out;
    out.reserve(positions_.size());
    for (Vec3 p : positions_) out.push_back(transform->TransformPoint(p));
    return out;
}

float LineRenderer::WidthAt(float t) const {
    return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
    return Color::Lerp(startColor, endColor, t);
}

void LineRenderer::Collect(RenderQueue& queue) const {
    std::vector<Vec3> pts = WorldPositions();
    // The repeated first point counts in n, so a closed triangle has n = 4; two points cannot form
    // a ring.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    const size_t n = pts.size();
    if (n < 2) return;

    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec3::Distance(pts[i - 1], pts[i]);
    const float total = along.back();

    Color tint = material ? material->DrawColor() : Color::White();
    bool transparent =
        (material && material->transparent) || startColor.a < 1 || endColor.a < 1 || tint.a < 1;
    const CameraState& cam = queue.camera;

    uint32_t first = queue.IndexCount();
    uint32_t base = queue.BaseVertex();
    Vec3 center;
    Vec3 lastSide{0, 1, 0};
    for (size_t i = 0; i < n; ++i) {
        // Points at x = 0, 1 and 4 get t = 0, 0.25 and 1. If all points coincide, the index stands
        // in for the zero length.
        float t = total > 1e-6f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        Vec3 prev = pts[i > 0 ? i - 1 : i];
        Vec3 next = pts[i + 1 < n ? i + 1 : i];
        if (loop && n > 3 && (i == 0 || i == n - 1)) {
            // The closing joint uses both neighbours so the seam has no kink.
            prev = pts[n - 2];
            next = pts[1];
        }
        Vec3 tangent = (next - prev).Normalized();
        Vec3 toEye = cam.orthographic ? -cam.forward : (cam.position - pts[i]).Normalized();
        Vec3 side = Vec3::Cross(tangent, toEye).Normalized();
        // A sound side has squared length 1, so under 0.5 means the cross product collapsed.
        if (side.SqrMagnitude() < 0.5f) side = lastSide;  // line points at the eye here
        lastSide = side;
        float half = WidthAt(t) * 0.5f;
        Color c = ColorAt(t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        queue.AddVertex({pts[i] + side * half, {t, 0}, c});
        queue.AddVertex({pts[i] - side * half, {t, 1}, c});
        center += pts[i];
        if (i > 0) {
            // Point i - 1 owns vertices a and a + 1, point i the next two; with base 10 and i = 2,
            // a is 12.
            uint32_t a = base + static_cast<uint32_t>(2 * (i - 1));
            queue.AddTriangle(a, a + 1, a + 3);
            queue.AddTriangle(a, a + 3, a + 2);
        }
    }
    queue.EndGeometry(this, first, TextureOf(material.get()), transparent, center / static_cast<float>(n));
}

}  // namespace sw
