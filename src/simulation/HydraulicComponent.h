#pragma once
// A hydraulic ram's driving end node: its spring joint to the other end node, and the recovery
// after the spring broke. The stroke program (first stroke, return stroke, ship counters) comes
// with the rams themselves.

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
    bool OnOff4 = false;
    bool WakeUp = false;
    Ref<HydroStart> ScriptHydro;
    float Penambahan = 0;  // stroke so far
    Ref<SpringJoint> Spring;
    Ref<BridgeBeam> suwo;
    Ref<BridgeSetup> Setup;
    Ref<MoveShip> Ship;
    Ref<GameObject> cekcek;  // the ram beam's root
    float position = 0;
    float Increase = 0;
    bool IsReversed = false;
    bool stopplus = false;
    bool stopmin = false;
    bool stopmid = false;
    bool CekPlus = false;
    bool CekMin = false;
    float LengthMust = 0;
    float LengthMust2 = 0;
    bool IsBroken = false;
    float SpringValue = 0;
    float DamperValue = 0;
    float MaxDistValue = 0;
    float MinDistValue = 0;
    float ToleranceValue = 0;
    Ref<GameObject> Cosmetic3D;

    // After the spring broke and was re-created: show the model again and give the new spring
    // the template's values.
    void ResetBroke();

    void Awake() override;
};

}  // namespace sw
