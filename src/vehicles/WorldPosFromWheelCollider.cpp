/*
 * Copies a wheel collider's pose onto this transform, each half optional.
 */
#include "vehicles/WorldPosFromWheelCollider.h"

#include "engine/physics/WheelCollider.h"

namespace sw {

void WorldPosFromWheelCollider::LateUpdate() {
    if (!wheelCollider) return;
    wheelCollider->GetWorldPose(Position, Rotation);
    if (SetPosition) {
        transform->SetPosition(Position);
        // SetPosition has just overwritten last frame's offset, so offsets don't accumulate.
        transform->SetLocalPosition(transform->LocalPosition() + OffsetPosition);
    }
    if (SetRotation) transform->SetRotation(Rotation);
}

}  // namespace sw
