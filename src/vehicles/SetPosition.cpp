/*
 * Follows the target in LateUpdate, after the frame's Update calls have moved things; enabling it
 * without a target logs an error and disables it again.
 */
#include "vehicles/SetPosition.h"

#include "engine/core/Log.h"

namespace sw {

Vec3 SetPosition::TargetPoint() const {
    return TargetTransform ? TargetTransform->transform.TransformPoint(OffsetPosition) : OffsetPosition;
}

void SetPosition::OnEnable() {
    if (!TargetTransform) {
        Log::Error("targetTransform is null");
        SetEnabled(false);
    }
}

void SetPosition::LateUpdate() {
    if (TargetTransform) transform->SetPosition(TargetPoint());
}

}  // namespace sw
