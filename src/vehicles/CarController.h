#pragma once
// The wheel driver of a vehicle: every physics step it turns the acceleration demand into motor
// torque on the driven wheels and the brake demand into brake torque on the braked wheels. The
// drive controller (CarControl_Connect) writes both demands while its ignition is on.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class Rigidbody;
class WheelCollider;
class CarControl_Connect;

struct WheelPreset {
    Ref<WheelCollider> wheelCollider;
};

class CarController : public Component {
public:
    float MaxMotorTorque = 1500;
    float MaxBrakeTorque = 500;
    float AccelerationTorque = 1;        // per second, pull of the demand toward the input axis
    float AccelerationBrakeTorque = 0.5f;  // per second, climb of CurrentBrake while disabled
    float AccelerationSteer = 10;        // no steering in a side view; kept with the set-up
    Ref<GameObject> COM;                 // its local position is the body's centre of mass
    std::vector<WheelPreset> MotorWheels;
    std::vector<WheelPreset> BrakeWheels;
    Ref<Rigidbody> RB;
    std::vector<WheelPreset> AllWheels;  // the driven wheels, gathered at creation
    float CurrentAcceleration = 0;       // may be negative: reverse torque
    float CurrentBrake = 0;              // shown value; SpeedChange copies currentBrake here
    float currentBrake = 0;              // brake demand applied to the braked wheels
    Ref<CarControl_Connect> car_connect;

    bool Enable() const { return enable_; }
    void SetEnable(bool value) { enable_ = value; }

    void SpeedChange() { CurrentBrake = currentBrake; }
    // The body's centre of mass to the COM marker; repeated every 0.1 s so moving the marker
    // moves the centre of mass.
    void UpdateCOM_1s();

    void Awake() override;
    void FixedUpdate() override;
    // The repeat starts again with the next first step.
    void OnDisable() override;

  private:
    Routine RepeatUpdateCOM();
    bool enable_ = true;
    bool comRoutineStarted_ = false;
};

}  // namespace sw
