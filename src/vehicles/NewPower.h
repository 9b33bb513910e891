#pragma once
// The run supervisor of a vehicle. 1.25 s after the stage starts it finds the in-stage
// interface, the camera, the ship, the engine sound and the start control; then every physics
// step it measures the distance to the stop marker, frees the vehicle (and its trailer) and
// raises the ignition while the start control is on and the ship allows it, runs the finish
// braking once the vehicle has reached the finish, and puts the vehicle back, frozen at the pose
// it was created in, when the start control goes off. It also handles the run's outcome: the
// fall volume fails the run, the finish volume starts the stop and the finish sequence.

#include "engine/core/Engine.h"
#include "outcome/RunOutcome.h"

namespace sw {

class PerspectivePan;
class SingleBar;
class Rigidbody;
class AudioSemiLoop;
class ShareButton;
class BridgeSetup;
class Truck_Control;
class Lerper2;
class CarControl_Connect;
class Adjust_Vehicle;
class Collider;

class NewPower : public Component {
public:
    Ref<GameObject> TargetDistance;  // the stop marker, "Directional Light"
    Ref<GameObject> ButtonInPlay1;   // child 5 of "2N_RealButton2": shown on an outcome
    Ref<GameObject> CanvasTarget;    // "1N_CanvasButton2": dimmed on an outcome
    Ref<GameObject> Failed;          // child 1 of "D_CanvasDisp": the failure panel
    Ref<GameObject> scoreManager;    // "MapSceneManager"
    Ref<GameObject> Ship;            // the first object tagged "ShipDestroy"
    Ref<GameObject> ShareObj;        // "BridgeSetup"
    Ref<PerspectivePan> Pan;
    Ref<SingleBar> StartScript;  // the start control on child 3 of "2N_RealButton2"
    Ref<GameObject> StartButton;
    Ref<Rigidbody> rb;
    Ref<AudioSemiLoop> AudioEngine;
    Ref<ShareButton> Share;
    Ref<BridgeSetup> Setup;
    Ref<GameObject> _landasanVehicle;  // "LandasanMobil": the platform shown while parked
    Ref<Truck_Control> _TruckControl;
    Ref<Lerper2> Lerp;
    bool Front = false;            // the leading vehicle: its failures count for the hint
    bool AsTriggerFinish = false;  // this vehicle can pass the stage
    float Distance = 0;
    float Speed = 0;
    bool Finished = false;
    Vec3 originalPosition;
    Quat originalRotation;
    bool onGround = false;
    Vec3 lastPosition;
    Ref<CarControl_Connect> CarConnect_Script;
    bool SingleUpdate_ResetVehicle = false;
    bool SingleUpdate_StartVehicle = false;  // put back for the current switch-off
    bool TruckTrailer = false;               // this vehicle pulls the scene's trailer
    Ref<Rigidbody> rb_Truck;
    Ref<Adjust_Vehicle> Adjust_VH;

    // The finish sequence: called by the drive controller once the vehicle has slowed down.
    void StartDelay_Finished();
    void Finished_Vehicle();
    // Bound to interface controls: the vehicle may finish again.
    void OffFinish();
    void OffFinish2() { Finished = false; }

    // The outcome handlers for the stage's volumes.
    void EnterFall();
    void EnterFinish();

    // What this vehicle decided in the current run, and when (scaled seconds).
    RunResult RunOutcome() const { return outcome_; }
    double RunOutcomeTime() const { return outcomeTime_; }
    // Whether the interface look-up has run.
    bool FoundInterface() const { return static_cast<bool>(StartScript); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void FindInterface();
    bool MayDepart() const;
    void Depart();
    void PutBack();
    void SetOutcome(RunResult r);
    Routine ShowFailed(float seconds);
    Routine DelayFinished(float seconds);

    RunResult outcome_ = RunResult::Running;
    bool departed_ = false;  // left the platform in this run
    double outcomeTime_ = 0;
};

}  // namespace sw
