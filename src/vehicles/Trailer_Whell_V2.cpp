/*
 * Sets the centre of mass once, then each frame decides whether the trailer is at rest, aligns the
 * wheel models if it is not, and renews the torque on the colliders.
 */
#include "vehicles/Trailer_Whell_V2.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace sw {

void TrailerWheel::Torque(float t) {
    if (wheelCollider) wheelCollider->motorTorque = t;
}

void TrailerWheel::Brake(float t) {
    if (wheelCollider) wheelCollider->brakeTorque = t;
}

void Trailer_Whell_V2::Start() {
    rigid = GetComponent<Rigidbody>();
    // The marker's world position is converted into this object's space, so the marker may hang at
    // any depth in the hierarchy.
    if (rigid && COM) rigid->SetCenterOfMass(transform->InverseTransformPoint(COM->transform.Position()));
}

void Trailer_Whell_V2::Update() {
    isSleeping = rigid && rigid->Velocity().Magnitude() < 0.01f && rigid->AngularVelocity().Magnitude() < 0.01f;
    if (timer > 0) timer -= Time::deltaTime;
    timer = std::clamp(timer, 0.0f, 1.0f);
    if (!AlignWheels()) return;
    for (TrailerWheel& w : trailerWheels) w.Torque(1e-12f);
}

bool Trailer_Whell_V2::AlignWheels() {
    // A resting trailer needs no alignment, but true still lets Update renew the torque. Without a
    // body isSleeping stays false, and the wheels are aligned each frame.
    if (isSleeping) return true;
    for (TrailerWheel& w : trailerWheels) {
        if (!w.wheelModel) {
            const std::string& name = gameObject->name;
            Log::Error(name + " wheel of the " + name + " is missing wheel model. This wheel is disabled");
            SetEnabled(false);
            return false;
        }
        if (!w.wheelCollider) continue;
        Vec3 pos;
        Quat rot;
        w.wheelCollider->GetWorldPose(pos, rot);
        w.wheelModel->transform.SetPositionAndRotation(pos, rot);
    }
    return true;
}

}  // namespace sw
