/*
 * Records the trailer's pose in Awake for ResetPosition, sets the centre of mass once in Start,
 * and rewrites the rear left wheel's torque each frame.
 */
#include "vehicles/Trailer_Whell.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace sw {

void Trailer_Whell::Awake() {
    originalPosition = transform->Position();
    originalRotation = transform->Rotation();
}

void Trailer_Whell::Start() {
    // LocalPosition is relative to the marker's parent, so the marker has to be a direct child of
    // this body to give a point in the body's space.
    if (auto* rb = GetComponent<Rigidbody>())
        if (CenterOfMassa) rb->SetCenterOfMass(CenterOfMassa->transform.LocalPosition());
}

void Trailer_Whell::Update() {
    // A token torque keeps the wheel rolling freely.
    if (rearLeftWheelCollider) rearLeftWheelCollider->motorTorque = motorForce * 0.00001f;
}

void Trailer_Whell::ResetPosition() { transform->SetPositionAndRotation(originalPosition, originalRotation); }

void Trailer_Whell::UpdateSingleWheel(WheelCollider* wheelCollider, GameObject* wheel) {
    if (!wheelCollider || !wheel) return;
    Vec3 pos;
    Quat rot;
    wheelCollider->GetWorldPose(pos, rot);
    wheel->transform.SetPositionAndRotation(pos, rot);
}

}  // namespace sw
