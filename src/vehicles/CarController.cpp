#include "vehicles/CarController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/CarControl_Connect.h"

namespace sw {

void CarController::Awake() {
    enable_ = true;
    RB = GetComponent<Rigidbody>();
    car_connect = GetComponent<CarControl_Connect>();
    if (RB) {
        if (COM) RB->SetCenterOfMass(COM->transform.LocalPosition());
        RB->ResetInertiaTensor();
    }
    for (const WheelPreset& w : MotorWheels) AllWheels.push_back(w);
    UpdateCOM_1s();
}

Routine CarController::RepeatUpdateCOM() {
    for (;;) {
        co_await WaitForSeconds{0.1f};
        UpdateCOM_1s();
    }
}

void CarController::UpdateCOM_1s() {
    if (!RB || !COM) return;
    // Re-applying the same centre would still nudge the body (its mass data is recomputed).
    Vec3 local = COM->transform.LocalPosition();
    if (local == RB->CenterOfMass()) return;
    RB->SetCenterOfMass(local);
}

void CarController::OnDisable() {
    StopCoroutine("UpdateCOM_1s");
    comRoutineStarted_ = false;
}

void CarController::FixedUpdate() {
    // Started from the first physics step, so the repeats fall between the same steps at any
    // frame rate.
    if (!comRoutineStarted_) {
        comRoutineStarted_ = true;
        StartCoroutine(RepeatUpdateCOM(), "UpdateCOM_1s");
    }
    const float dt = Time::deltaTime;
    // Keyboard or pad only; a touch build reads 0 and not held.
    const float v = Input::GetAxis("Vertical");
    if (Input::GetButton("Jump") || !enable_) {
        CurrentAcceleration = 0;
        CurrentBrake = Mathf::MoveTowards(CurrentBrake, 1, AccelerationBrakeTorque * dt);
    } else {
        CurrentAcceleration = Mathf::MoveTowards(CurrentAcceleration, v, AccelerationTorque * dt);
        CurrentBrake = 0;
    }
    for (const WheelPreset& w : MotorWheels)
        if (w.wheelCollider) w.wheelCollider->motorTorque = MaxMotorTorque * CurrentAcceleration;
    for (const WheelPreset& w : BrakeWheels)
        if (w.wheelCollider) w.wheelCollider->brakeTorque = MaxBrakeTorque * currentBrake;
}

}  // namespace sw
