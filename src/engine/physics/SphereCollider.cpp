/*
 * Turns a sphere into one circle in the body's frame plus a depth range relative to that frame's
 * z.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace sw {

void SphereCollider::BuildShapes(const BodyFrame& frame, std::vector<ColliderShape>& out, float& zMin,
                                 float& zMax) const {
    Vec3 s = transform->LossyScale();
    // A mirrored axis still counts by its size: radius 0.5 at scale (-2, 1, 1) gives 1.
    float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vec3 c = transform->TransformPoint(center);
    AddCircle(frame.ToLocal(c), r, out);
    zMin = c.z - frame.z - r;
    zMax = c.z - frame.z + r;
}

bool SphereCollider::ParamsChanged() {
    // A change is reported once, since the new values are recorded below.
    if (center == builtCenter_ && radius == builtRadius_) return false;
    builtCenter_ = center;
    builtRadius_ = radius;
    return true;
}

}  // namespace sw
