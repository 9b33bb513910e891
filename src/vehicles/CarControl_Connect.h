#pragma once
// The drive controller of a vehicle: measures its speed along x, runs the power programme of a
// test run (a launch hold, a ten-step ramp from the first to the second power level, then the
// cruise level), turns target power and speed into acceleration and brake demands for the
// wheel driver, and performs the finish braking the run supervisor asks for.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace sw {

class CarController;
class NewPower;
class Adjust_Vehicle;

class CarControl_Connect : public Component {
public:
    Ref<CarController> CarControl_Script;
    Ref<NewPower> Power_script;
    float InputPower = 0;    // target power: the output of the power programme
    float Power = 0;         // working power of the speed-band operations
    float CurrentPower = 0;  // last acceleration demand written by the control law
    float Speed = 0;         // 100 x |x travelled in the last physics step|
    Vec3 lastPosition;
    bool StartOK = false;
    bool SpeedOK = false;
    bool BREAK = false;
    bool BrakeDownOK = false;
    bool IgnitionEngine = false;
    float incrementSpeed = 0;
    float PenguranganSpeed = 0;
    bool Dikurangi = false;
    float currentBrake = 0;
    float SpeedDirection = 0;  // signed x travelled in the last physics step
    Vec3 PosisiAsli_COM;
    float _adjustByMass = 0;
    bool _PauseBrake_Update = false;
    bool _BeginBrake_Update = false;
    bool _TemporarySpeed_Update = false;
    bool _TemporaryDelayPL1 = false;  // the programme has started for this ignition
    float InputBrake = 0;
    float InputPWR_PL1 = 0;
    float InputPWR_PL2 = 0;
    float LerpSpeed = 0;
    float Tempo_PWR = 0;
    float Tempo_Brake = 0;
    bool Moving_COM = false;
    float Read_MassVehicle = 0;
    bool isTruckTrailer = false;
    float TempoBreak1 = 0;
    float TempoBreak2 = 0;
    float TempoPower1 = 0;
    Ref<Component> FPScontrol;  // the scene's frame-rate manager, once the stage has one
    float currentFPSlimit = 0;
    Ref<NewPower> NewPowerScript;
    Ref<Adjust_Vehicle> _adjustVehicleScript;

    // The share of |PL2 - PL1| / 5 each ramp step adds to the first level.
    static constexpr float kRampSteps[10] = {0.75f, 1.375f,   1.875f, 2.4375f,  3.0f,
                                             3.6812499f, 4.125f, 4.49375f, 4.71875f, 4.875f};
    // Below this speed the finish braking releases the brakes.
    static constexpr float kFinishSpeed = 2.3f;

    // One finish-braking step; the run supervisor calls it every physics step at the finish.
    void BrakeFinish();

    // The control law and the power programme.
    void EngineControlUpdate();
    void Speed_PL0();
    void Speed_PL1();
    void Speed_PL2();
    void LerpSpeed_1() { RampStep(1, Time::time); }
    void LerpSpeed_2() { RampStep(2, Time::time); }
    void LerpSpeed_3() { RampStep(3, Time::time); }
    void LerpSpeed_4() { RampStep(4, Time::time); }
    void LerpSpeed_5() { RampStep(5, Time::time); }
    void LerpSpeed_6() { RampStep(6, Time::time); }
    void LerpSpeed_7() { RampStep(7, Time::time); }
    void LerpSpeed_8() { RampStep(8, Time::time); }
    void LerpSpeed_9() { RampStep(9, Time::time); }
    void LerpSpeed_10() { RampStep(10, Time::time); }
    void AdjustByMass();

    // Operations a stage may bind to a control or an animation event.
    void StartEngine() { IgnitionEngine = true; }
    void HoldWhellSuspension();
    void SpeedFase1();
    void SpeedFase2();
    void SpeedFase3();
    void DelayBrake();
    void DelayBrakeDown();
    void ReleaseBrake();
    void ReleaseBrakeDown();
    void MOD_Speed();
    void Hapus();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    // Step n, due at `due`; the next one is due 0.2 s after this one was (not after it ran, so
    // frame-late timers do not add up along the chain).
    void RampStep(int n, double due);
    void SetAcceleration(float a);
    void SetBrake(float b);
    GameObject* ComMarker() const;
};

}  // namespace sw
