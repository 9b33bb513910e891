/*
 * Works on the world pose: Reset goes back to the one stored by the latest UpdatePosition.
 */
#include "simulation/ResetPhysics.h"

namespace sw {

void ResetPhysics::UpdatePosition() {
    position = transform->Position();
    rotation = transform->Rotation();
}

void ResetPhysics::Reset() { transform->SetPositionAndRotation(position, rotation); }

}  // namespace sw
