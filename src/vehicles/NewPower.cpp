/*
 * Takes a vehicle from its platform to a result by polling the start control on each physics step.
 * A delayed look-up fetches the interface references, and until StartScript is among them
 * FixedUpdate does nothing. After that Depart repeats while the control is on and the stage
 * permits, and PutBack runs once when it is off, with SingleUpdate_StartVehicle as the latch
 * between them. Finished, set in the finish volume, turns driving into braking, while outcome_
 * keeps the first result until PutBack clears it.
 */
#include "vehicles/NewPower.h"

#include "camera/Lerper2.h"
#include "camera/PerspectivePan.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/AudioSemiLoop.h"
#include "progression/ScoreManager.h"
#include "sharing/ShareButton.h"
#include "shell/SingleBar.h"
#include "simulation/HydroStart.h"
#include "stage/BridgeSetup.h"
#include "vehicles/Adjust_Vehicle.h"
#include "vehicles/COM_Move.h"
#include "vehicles/CarControl_Connect.h"
#include "vehicles/MoveShip.h"
#include "vehicles/TrainController.h"
#include "vehicles/Truck_Control.h"

namespace sw {

void NewPower::Awake() {
    originalPosition = transform->Position();
    originalRotation = transform->Rotation();
}

void NewPower::Start() {
    onGround = true;
    TargetDistance = GameObject::Find("Directional Light");
    CarConnect_Script = GetComponent<CarControl_Connect>();
    // The interface and the camera are ready by then.
    Invoke([this] { FindInterface(); }, 1.25f, "FindInterface");
    TruckTrailer = CarConnect_Script && CarConnect_Script->isTruckTrailer;
    if (TruckTrailer) {
        _TruckControl = FindObjectOfType<Truck_Control>();
        rb_Truck = _TruckControl ? _TruckControl->GetComponent<Rigidbody>() : nullptr;
    }
}

void NewPower::FindInterface() {
    // The children are taken by index, so their order under these scene objects matters:
    // reordering them would hand this code a different control.
    ButtonInPlay1 = ChildOf(GameObject::Find("2N_RealButton2"), 5);
    CanvasTarget = GameObject::Find("1N_CanvasButton2");
    Failed = ChildOf(GameObject::Find("D_CanvasDisp"), 1);
    scoreManager = GameObject::Find("MapSceneManager");
    Ship = GameObject::FindWithTag("ShipDestroy");
    ShareObj = GameObject::Find("BridgeSetup");
    Pan = ComponentOf<PerspectivePan>(ChildOf(GameObject::Find("CameraManager"), 0));
    StartButton = ChildOf(GameObject::Find("2N_RealButton2"), 3);
    StartScript = ComponentOf<SingleBar>(StartButton);
    AudioEngine = ComponentOf<AudioSemiLoop>(GameObject::Find("AudioSemi"));
    Share = ComponentOf<ShareButton>(ShareObj);
    Setup = ComponentOf<BridgeSetup>(ShareObj);
    rb = GetComponent<Rigidbody>();
    Lerp = ComponentOf<Lerper2>(ChildOf(GameObject::Find("CameraManager"), 0));
    _landasanVehicle = GameObject::Find("LandasanMobil");
    Adjust_VH = CarConnect_Script ? CarConnect_Script->_adjustVehicleScript.get() : nullptr;
    // The engine sound follows the vehicle whose look-up ran last.
    if (AudioEngine) {
        AudioEngine->EngineControl = CarConnect_Script;
        if (Adjust_VH) {
            if (Adjust_VH->Car) AudioEngine->Car_VH = true;
            if (Adjust_VH->Truck) AudioEngine->Truch_VH = true;
            if (Adjust_VH->HeadTruck) AudioEngine->HeadTruck_VH = true;
        }
    }
}

void NewPower::FixedUpdate() {
    if (!StartScript) return;
    if (TargetDistance) Distance = Vec3::Distance(TargetDistance->transform.Position(), transform->Position());

    const bool active = StartScript->Active;
    if (active && !Finished && MayDepart()) Depart();
    // Repeated on each step while the control stays on and Finished is set, so the ignition that
    // Depart raised stays off.
    if (active && Finished && CarConnect_Script) {
        CarConnect_Script->IgnitionEngine = false;
        CarConnect_Script->BrakeFinish();
    }
    // The latch starts false, so the first step after the look-up with the control off already
    // parks and freezes the vehicle. PutBack then sets it, and another put-back has to wait for a
    // Depart.
    if (!active && !SingleUpdate_StartVehicle) PutBack();
}

bool NewPower::MayDepart() const {
    // The ship and the rams are read every step: every stage has both.
    auto* ship = ComponentOf<MoveShip>(Ship);
    if (!ship) return false;
    // A missing HydroStart counts as a stage without hydraulics; TanpaHydroBeam alone then decides
    // whether the ship is waited for.
    auto* hydro = ComponentOf<HydroStart>(ShareObj);
    const bool h = hydro && hydro->HydraulicMap;
    if (!h && !ship->TanpaHydroBeam) return true;                   // an ordinary stage
    if (!h && ship->TanpaHydroBeam && ship->AllowColor) return true;  // the ship has passed
    if (h && ship->AllowColor) return true;                          // every ram is back
    return false;
}

// Runs on each physics step of the drive, so its calls have to bear repetition: StartTrain
// releases the wagons only while trainWorking is false, and departed_ starts the load marker once
// per run. Repeating also lifts the delayed trailer freeze from PutBack when the player restarts
// within its 0.25 s.
void NewPower::Depart() {
    if (rb) rb->SetKinematic(false);
    if (TruckTrailer && rb_Truck) rb_Truck->SetKinematic(false);
    if (CarConnect_Script) {
        CarConnect_Script->IgnitionEngine = true;
        CarConnect_Script->_PauseBrake_Update = false;
        CarConnect_Script->_BeginBrake_Update = false;
    }
    if (_landasanVehicle) _landasanVehicle->SetActive(false);
    // A locomotive takes its wagons along.
    if (auto* train = GetComponentInParent<TrainController>()) train->StartTrain();
    // A shifting load starts to move as the vehicle first leaves in this run.
    if (!departed_) {
        departed_ = true;
        if (auto* marker = GetComponentInChildren<COM_Move>()) marker->StartMovingCOM();
    }
    SingleUpdate_StartVehicle = false;
}

void NewPower::PutBack() {
    if (_landasanVehicle) _landasanVehicle->SetActive(true);
    if (rb) rb->SetKinematic(true);
    if (CarConnect_Script) CarConnect_Script->IgnitionEngine = false;
    transform->SetPositionAndRotation(originalPosition, originalRotation);
    if (auto* train = GetComponentInParent<TrainController>()) train->ResetTrain();
    if (TruckTrailer) {
        if (_TruckControl) _TruckControl->ResetPosition();
        if (rb_Truck) rb_Truck->SetKinematic(true);
        // Once more after the pose reset has settled.
        Invoke(
            [this] {
                if (rb_Truck) rb_Truck->SetKinematic(true);
            },
            0.25f, "FreezeTrailer");
        Log::Write("CekReset");
    }
    SingleUpdate_StartVehicle = true;
    // This flag and the outcome must both be cleared: otherwise the load would not be started in
    // the next run, and SetOutcome would refuse that run's result.
    departed_ = false;
    if (auto* marker = GetComponentInChildren<COM_Move>()) marker->ResetPosition();
    // A new run begins with the next start.
    outcome_ = RunResult::Running;
}

void NewPower::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (other->CompareTag("Fall"))
        EnterFall();
    else if (other->CompareTag("Finish"))
        EnterFinish();
}

void NewPower::EnterFall() {
    if (ButtonInPlay1) ButtonInPlay1->SetActive(true);
    if (auto* group = ComponentOf<CanvasGroup>(CanvasTarget)) group->alpha = 0.5f;
    StartCoroutine(ShowFailed(1.5f), "ShowFailed");
    if (Front && Setup) {
        // From 0 the count goes 1, 2, 1, 2: a value of 2 first drops to 0 and then becomes 1, so
        // this code does not take it past 2.
        if (Setup->HintRemindInt == 2) Setup->HintRemindInt = 0;
        Setup->HintRemindInt += 1;
    }
    // It stays where it fell.
    if (rb) rb->SetKinematic(true);
    SetOutcome(RunResult::Failed);
}

Routine NewPower::ShowFailed(float seconds) {
    co_await WaitForSeconds{seconds};
    // Left alone when the player has gone back to building meanwhile.
    if (Setup && Setup->OnOff2 && Failed) Failed->SetActive(true);
}

// Marks the arrival without recording a result: FixedUpdate goes over to braking, and Passed is
// set later in StartDelay_Finished, so a fall in between still counts as a failure. Entering again
// while Finished is set does nothing.
void NewPower::EnterFinish() {
    if (!AsTriggerFinish || Finished) return;
    Finished = true;
    if (auto* group = ComponentOf<CanvasGroup>(CanvasTarget)) group->alpha = 0.5f;
    if (ButtonInPlay1) ButtonInPlay1->SetActive(true);
}

void NewPower::StartDelay_Finished() {
    if (Finished) SetOutcome(RunResult::Passed);
    StartCoroutine(DelayFinished(2.8f), "DelayFinished");
}

Routine NewPower::DelayFinished(float seconds) {
    co_await WaitForSeconds{seconds};
    Finished_Vehicle();
}

void NewPower::Finished_Vehicle() {
    // A run that has already failed (another vehicle fell first) has no finish: neither its
    // panel nor its result.
    if (CurrentRunResult() == RunResult::Failed) return;
    // Pan and Lerp sit on the same object, so panning is switched off before Lerp takes over.
    if (Pan) Pan->SetEnabled(false);
    if (Lerp) {
        Lerp->SetEnabled(true);
        Lerp->FinishDisp = true;
    }
    if (auto* score = ComponentOf<ScoreManager>(scoreManager)) score->FinishStarDisp();
    if (AudioEngine) {
        AudioEngine->StopAudio();
        AudioEngine->Allowed = false;
    }
    if (Setup) Setup->MouseRelease();
}

// PutBack leaves Finished alone, so a vehicle that reached the finish cannot depart again until
// the flag is cleared, here or in OffFinish2.
void NewPower::OffFinish() {
    Finished = false;
    if (ButtonInPlay1) ButtonInPlay1->SetActive(false);
}

// The first result of a run stands: after Failed, a later Passed changes neither outcome_ nor its
// time.
void NewPower::SetOutcome(RunResult r) {
    if (outcome_ != RunResult::Running) return;
    outcome_ = r;
    outcomeTime_ = Time::time;
}

}  // namespace sw
