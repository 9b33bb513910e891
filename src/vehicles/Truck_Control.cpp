/*
 * Awake stores the pose that ResetPosition restores. Start looks up the vehicle set-up and, if it
 * has a HeadTruck, schedules one delayed step. That step derives the wheel values from the
 * set-up's mass before AdjustingWheel applies them.
 */
#include "vehicles/Truck_Control.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/Adjust_Vehicle.h"

namespace sw {

void Truck_Control::Awake() {
    originalPosition = transform->Position();
    originalRotation = transform->Rotation();
}

void Truck_Control::Start() {
    adjust_Vh = FindObjectOfType<Adjust_Vehicle>();
    if (!adjust_Vh || !adjust_Vh->HeadTruck) return;
    // After the tractor's own set-up (0.25 s).
    Invoke(
        [this] {
            if (!adjust_Vh) return;
            // A mass of 1000 gives wheels of 100, spring 8000 and damper 600.
            _massWheel = adjust_Vh->_Mass / 10;
            _Spring = 80 * _massWheel;
            _Damper = 6 * _massWheel;
            AdjustingWheel();
        },
        1.5f, "AdjustingWheel");
}

void Truck_Control::AdjustingWheel() {
    if (!adjust_Vh) return;
    ThisTrailer_Mass = adjust_Vh->_Mass;
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetMass(ThisTrailer_Mass);
    float wheelMass = 0;
    for (WheelCollider* w : {wheel1.get(), wheel2.get(), wheel3.get(), wheel4.get()}) {
        if (!w) continue;
        w->mass = _massWheel;
        // The spring's target position stays as the template set it.
        w->suspensionSpring.spring = _Spring;
        w->suspensionSpring.damper = _Damper;
        wheelMass += w->mass;
    }
    // Adds to the set-up's running total, so a repeated call would count the trailer twice: mass
    // 1000 with four wheels adds 1400.
    adjust_Vh->READ_TotalMass = adjust_Vh->READ_TotalMass + wheelMass + ThisTrailer_Mass;
}

void Truck_Control::ResetPosition() {
    transform->SetPositionAndRotation(originalPosition, originalRotation);
    Log::Write("reset trailer Pos");
}

}  // namespace sw
