#pragma once
// A hydraulic ram's driving end node: its spring joint to the other end node, and the stroke
// programme. While building the ram is rigid at 99 % of its drawn length L. In a run on a
// hydraulic stage it first moves to its working length (a normal ram extends to LengthMust x L,
// a reversed one shortens to LengthMust2 x L), counts itself into the ship's CountStop, waits
// for the ship's signal, moves back to L and counts itself into CountAllow; once every ram is
// back the controller's HydroConnect lets the split points weld again. A broken ram stops where
// it is. Everything here runs on the physics step, so a stroke takes the same steps at any
// frame rate.

#include "engine/core/Engine.h"

namespace sw {

class SpringJoint;
class HydroStart;
class BridgeBeam;
class BridgeSetup;
class MoveShip;

class HydraulicComponent : public Component {
  public:
    Ref<GameObject> SpringTarget;  // the ram's other end node
    bool OnOff2 = false;
    bool OnOff4 = false;  // template: skip the building-phase length rule
    bool WakeUp = false;
    Ref<HydroStart> ScriptHydro;
    float Penambahan = 0;  // stroke so far: half the change of the spring distances
    Ref<SpringJoint> Spring;
    Ref<BridgeBeam> suwo;
    Ref<BridgeSetup> Setup;
    Ref<MoveShip> Ship;
    Ref<GameObject> cekcek;  // the ram beam's root
    float position = 0;
    float Increase = 0;  // template: stroke speed, length units per second
    bool IsReversed = false;
    bool stopplus = false;  // first stroke finished
    bool stopmin = false;   // return stroke finished
    bool stopmid = false;   // first stroke nearly done
    bool CekPlus = false;   // counted in the ship's CountStop
    bool CekMin = false;    // counted in the ship's CountAllow
    float LengthMust = 0;
    float LengthMust2 = 0;
    bool IsBroken = false;
    float SpringValue = 0;
    float DamperValue = 0;
    float MaxDistValue = 0;
    float MinDistValue = 0;
    float ToleranceValue = 0;
    Ref<GameObject> Cosmetic3D;

    // Working length factors for a ram of drawn length L.
    static float NormalFactor(float L);
    static float ReversedFactor(float L);

    // After the spring broke and was re-created: show the model again and give the new spring
    // the template's values.
    void ResetBroke();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    void Grow(float amount);
    void Wake();
    void LayOutBar();
    bool InPlay() const;
};

}  // namespace sw
