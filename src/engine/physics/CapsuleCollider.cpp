/*
 * Reduces a capsule to the centres of its two caps and a radius, then adds either one circle or a
 * bar with a circle at each end.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace sw {

void CapsuleCollider::BuildShapes(const BodyFrame& frame, std::vector<ColliderShape>& out, float& zMin,
                                  float& zMax) const {
    int axis = std::clamp(direction, 0, 2);
    Vec3 s = transform->LossyScale();
    float sc[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    // The larger scale of the two cross axes sets the radius, so the section stays round under
    // uneven scaling.
    float r = radius * std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
    // Never less than r, so a capsule shorter than its width becomes a sphere. Radius 0.5 and
    // height 2 at scale 1 give half = 1, with the cap centres 0.5 from the middle.
    float half = std::max(height * sc[axis] * 0.5f, r);
    Vec3 dir{axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
    Vec3 c = transform->TransformPoint(center);
    Vec3 along = transform->Rotation() * dir * (half - r);
    Vec3 a = c - along, b = c + along;
    Vec2 pa = frame.ToLocal(a), pb = frame.ToLocal(b);
    zMin = std::min(a.z, b.z) - frame.z - r;
    zMax = std::max(a.z, b.z) - frame.z + r;
    Vec2 d = pb - pa;
    float len = d.Length();
    // Also keeps the division by len below away from zero.
    if (len < 1e-4f) {
        AddCircle((pa + pb) * 0.5f, r, out);  // end-on: a circle
        return;
    }
    // A bar with round ends.
    Vec2 n{-d.y / len * r, d.x / len * r};
    AddHull({pa - n, pb - n, pb + n, pa + n}, out);
    AddCircle(pa, r, out);
    AddCircle(pb, r, out);
}

bool CapsuleCollider::ParamsChanged() {
    if (center == builtCenter_ && radius == builtRadius_ && height == builtHeight_ &&
        direction == builtDirection_)
        return false;
    builtCenter_ = center;
    builtRadius_ = radius;
    builtHeight_ = height;
    builtDirection_ = direction;
    return true;
}

}  // namespace sw
