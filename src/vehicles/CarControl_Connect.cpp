/*
 * Turns a timed power programme and the measured speed into the demands CarController applies to
 * the wheels. While the ignition is on, FixedUpdate runs the control law each step and starts the
 * programme once; named timers then change InputPower, which the law picks up on its next step.
 * With the ignition off the law is not run, and BrakeFinish can write the demands instead.
 * AdjustByMass must run before the first ramp step, since _adjustByMass is 0 until then.
 */
#include "vehicles/CarControl_Connect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "vehicles/Adjust_Vehicle.h"
#include "vehicles/CarController.h"
#include "vehicles/NewPower.h"

namespace sw {

void CarControl_Connect::Awake() {
    if (_adjustVehicleScript) isTruckTrailer = _adjustVehicleScript->HeadTruck;
}

void CarControl_Connect::Start() {
    CarControl_Script = GetComponent<CarController>();
    Power_script = GetComponent<NewPower>();
    Power = InputPower;
    if (GameObject* com = ComMarker()) PosisiAsli_COM = com->transform.LocalPosition();
    incrementSpeed = 1;
    currentBrake = 1;
    NewPowerScript = GetComponent<NewPower>();
    // The stage controller has written the vehicle's mass by then.
    Invoke([this] { AdjustByMass(); }, 0.2f, "AdjustByMass");
}

// The mass cancels out, so a nonzero mass gives 0.4: for 1000 it is 4 / 10. InputBrake is scaled
// in place, so a second call would shrink it again.
void CarControl_Connect::AdjustByMass() {
    if (!_adjustVehicleScript) return;
    const float m = _adjustVehicleScript->_Mass;
    Read_MassVehicle = m;
    if (m == 0) return;  // a stage without a vehicle mass: no power scale rather than NaN
    _adjustByMass = (m / 250) / (m / 100);
    InputBrake = InputBrake * _adjustByMass;
}

GameObject* CarControl_Connect::ComMarker() const {
    return CarControl_Script ? CarControl_Script->COM.get() : nullptr;
}

void CarControl_Connect::SetAcceleration(float a) {
    if (CarControl_Script) CarControl_Script->CurrentAcceleration = a;
}

void CarControl_Connect::SetBrake(float b) {
    if (CarControl_Script) CarControl_Script->currentBrake = b;
}

void CarControl_Connect::FixedUpdate() {
    const Vec3 pos = transform->Position();
    SpeedDirection = pos.x - lastPosition.x;
    Speed = 100 * std::fabs(SpeedDirection);
    lastPosition = pos;

    if (IgnitionEngine) {
        EngineControlUpdate();
        if (!_TemporaryDelayPL1) {
            Speed_PL0();
            _TemporaryDelayPL1 = true;
        }
    } else {
        _TemporaryDelayPL1 = false;
    }
}

void CarControl_Connect::EngineControlUpdate() {
    // The first reading is measured from lastPosition's initial zero and can be huge; the law
    // waits for one reading below 20 before it accepts higher speeds.
    if (Speed < 20)
        StartOK = true;
    else if (!StartOK)
        return;
    if (!CarControl_Script) return;

    // At the stop marker: no drive, full brake.
    if (Power_script && Power_script->Distance <= 5) {
        SetAcceleration(0);
        CarControl_Script->SpeedChange();
        SetBrake(1);
        return;
    }

    float a = 0;
    if (InputPower != 0) {
        // Power 0.8 at speed 10 with Tempo_PWR 50 demands 0.8 - 0.2 = 0.6; above speed 40 the
        // demand turns negative. Tempo_PWR must not be zero.
        a = InputPower - Speed / Tempo_PWR;
        SetBrake(0);
    } else {
        SetBrake(1);
    }
    CurrentPower = a;
    SetAcceleration(a);
    // Replaces the 0 or 1 set above: InputBrake 0.1, speed 10 and Tempo_Brake 1000 give 0.2.
    if (Speed > 4) SetBrake(InputBrake + Speed * Speed / Tempo_Brake);
}

// Zero power makes the control law hold full brake at low speed. Counted from here, the ramp
// starts at 0.8 s, the suspension softens at 2.0 s and the cruise level comes at 2.8 s.
void CarControl_Connect::Speed_PL0() {
    InputPower = 0;
    if (_adjustVehicleScript) _adjustVehicleScript->ShortSuspensionRearTruck();
    Invoke([this] { Speed_PL1(); }, 0.8f, "Speed_PL1");
    Invoke([this] { HoldWhellSuspension(); }, 2.0f, "LongSuspensionTruckRear");
}

void CarControl_Connect::Speed_PL1() {
    RampStep(1, Time::time);
    if (Moving_COM)
        if (GameObject* com = ComMarker()) {
            const float z = PosisiAsli_COM.z;
            com->transform.SetLocalPosition({PosisiAsli_COM.x, PosisiAsli_COM.y, z - std::fabs(z / 1.5f)});
        }
    Invoke([this] { Speed_PL2(); }, 2.0f, "Speed_PL2");
}

// Takes n from 1 to 10; step 1 computes the LerpSpeed that later steps reuse. With levels 0.5 and
// 1 and a factor of 0.4, LerpSpeed is 0.1, step 1 gives 0.23 and step 10 gives 0.395, just under
// the cruise power of 0.4. Step 10 is due 1.8 s after step 1, ahead of Speed_PL2 at 2.0 s, so the
// ramp does not overwrite the cruise level.
void CarControl_Connect::RampStep(int n, double due) {
    if (n == 1) LerpSpeed = std::fabs(InputPWR_PL2 - InputPWR_PL1) / 5;
    InputPower = _adjustByMass * (InputPWR_PL1 + kRampSteps[n - 1] * LerpSpeed);
    Log::Write("Speed :" + FormatFloat(InputPower));
    if (n >= 10) return;
    const double next = due + 0.2;
    Invoke([this, n, next] { RampStep(n + 1, next); }, static_cast<float>(std::max(0.0, next - Time::time)),
           "LerpSpeed_" + std::to_string(n + 1));
}

void CarControl_Connect::Speed_PL2() {
    if (Moving_COM)
        if (GameObject* com = ComMarker()) com->transform.SetLocalPosition(PosisiAsli_COM);
    InputPower = _adjustByMass * InputPWR_PL2;
}

void CarControl_Connect::BrakeFinish() {
    const float f = _adjustByMass;
    if (IgnitionEngine) {
        _PauseBrake_Update = false;
        _BeginBrake_Update = false;
    } else {
        if (Speed > kFinishSpeed && !_TemporarySpeed_Update) SetBrake(f * TempoBreak1);
        // _PauseBrake_Update lets the release start once per stop; _TemporarySpeed_Update keeps
        // the first brake level from returning while the vehicle creeps.
        if (Speed < kFinishSpeed && !_PauseBrake_Update) {
            // Release the brakes and creep for a moment, then hold the final brake level.
            SetBrake(0);
            Invoke(
                [this] {
                    _BeginBrake_Update = true;
                    if (NewPowerScript) NewPowerScript->StartDelay_Finished();
                },
                0.75f, "BeginBrake");
            _TemporarySpeed_Update = true;
            _PauseBrake_Update = true;
        }
        // Comes after the first-level check so that the final level wins even if the speed is
        // above kFinishSpeed again.
        if (_BeginBrake_Update) {
            SetBrake(f * TempoBreak2);
            _TemporarySpeed_Update = false;
        }
    }
    // Repeated on each call because CarController pulls CurrentAcceleration toward the input axis
    // every step.
    if (_TemporarySpeed_Update) SetAcceleration(f * TempoPower1);
}

void CarControl_Connect::HoldWhellSuspension() {
    if (_adjustVehicleScript) _adjustVehicleScript->LongSuspensionTruckRear();
}

void CarControl_Connect::SpeedFase1() {
    incrementSpeed = 1;
    Power = InputPower;
}

void CarControl_Connect::SpeedFase2() {
    incrementSpeed = 5;
    Power = 1.25f * InputPower;
}

void CarControl_Connect::SpeedFase3() {
    incrementSpeed = 20;
    Power = 2 * InputPower;
}

void CarControl_Connect::DelayBrake() {
    SetBrake(1);
    Power = 0.3f * InputPower;
    Invoke([this] { ReleaseBrake(); }, 1.0f, "ReleaseBrake");
}

void CarControl_Connect::DelayBrakeDown() {
    SetBrake(2);
    Power = 0;
    BREAK = true;
    Invoke([this] { ReleaseBrakeDown(); }, 1.0f, "ReleaseBrakeDown");
}

void CarControl_Connect::ReleaseBrake() {
    SpeedOK = false;
    Invoke([this] { SpeedFase3(); }, 0.2f, "SpeedFase3");
}

void CarControl_Connect::ReleaseBrakeDown() {
    SpeedOK = false;
    BREAK = false;
    BrakeDownOK = false;
    Invoke([this] { SpeedFase3(); }, 0.2f, "SpeedFase3");
}

// The order matters: at speed 13 with StartOK set, SpeedFase1 sets Power and DelayBrakeDown then
// overrides it with 0.
void CarControl_Connect::MOD_Speed() {
    if (Speed > 7 && StartOK) SpeedOK = true;
    if (Speed < 2 && SpeedOK) DelayBrake();
    if (Speed > 6) SpeedFase1();
    if (Speed > 12 && StartOK) BrakeDownOK = true;
    if (BrakeDownOK) DelayBrakeDown();
}

// With Power and InputPower both 1, speed 0.3 demands 2.5, speed 0.8 demands 1.75 and speed 2
// demands 0.6. From 5 upward the demands stay as they were. The third band divides by InputPower,
// which must not be zero there.
void CarControl_Connect::Hapus() {
    // Speeds exactly on a band edge change nothing.
    if (Speed < 0.5f) {
        CurrentPower = 2.5f * Power;
        SetAcceleration(std::fabs(CurrentPower));
        SetBrake(0);
    } else if (Speed > 0.5f && Speed < 1) {
        CurrentPower = 1.75f * Power;
        SetAcceleration(std::fabs(CurrentPower));
        SetBrake(0);
    } else if (Speed > 1 && Speed < 4.5f) {
        CurrentPower = Power + Speed / (-5 * InputPower);
        SetAcceleration(std::fabs(CurrentPower));
        SetBrake(0);
    } else if (Speed > 4.5f && Speed < 5) {
        SetAcceleration(0);
        SetBrake(0.25f);
    }
}

}  // namespace sw
