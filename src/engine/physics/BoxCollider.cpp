/*
 * Projects the corners of a turned and scaled box onto the body's plane and lets AddHull make the
 * outline, while the corners' depths give the z range relative to the frame. ParamsChanged reports
 * an edit once, since it stores the new values as it does so.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace sw {

void BoxCollider::BuildShapes(const BodyFrame& frame, std::vector<ColliderShape>& out, float& zMin,
                              float& zMax) const {
    // The silhouette of the box's eight corners, whatever way the object is turned.
    std::vector<Vec2> pts;
    zMin = INFINITY;
    zMax = -INFINITY;
    Vec3 h = size * 0.5f;
    // Bits 0, 1 and 2 of i choose the side in x, y and z: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vec3 local{center.x + (i & 1 ? h.x : -h.x), center.y + (i & 2 ? h.y : -h.y),
                   center.z + (i & 4 ? h.z : -h.z)};
        Vec3 w = transform->TransformPoint(local);
        pts.push_back(frame.ToLocal(w));
        zMin = std::min(zMin, w.z - frame.z);
        zMax = std::max(zMax, w.z - frame.z);
    }
    AddHull(std::move(pts), out);
}

bool BoxCollider::ParamsChanged() {
    if (center == builtCenter_ && size == builtSize_) return false;
    builtCenter_ = center;
    builtSize_ = size;
    return true;
}

}  // namespace sw
