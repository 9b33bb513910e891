#include "simulation/HydraulicComponent.h"

#include "engine/physics/SpringJoint.h"
#include "simulation/HydroStart.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "vehicles/MoveShip.h"

namespace sw {

void HydraulicComponent::Awake() {
    if (!Ship) Ship = FindObjectOfType<MoveShip>();
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    if (!suwo && cekcek) suwo = cekcek->GetComponent<BridgeBeam>();
    if (!ScriptHydro) ScriptHydro = FindObjectOfType<HydroStart>();
    if (!Spring) Spring = GetComponent<SpringJoint>();
    if (Spring) {
        SpringValue = Spring->spring;
        DamperValue = Spring->damper;
        MaxDistValue = Spring->maxDistance;
        MinDistValue = Spring->minDistance;
        ToleranceValue = Spring->tolerance;
    }
}

void HydraulicComponent::ResetBroke() {
    if (Cosmetic3D) Cosmetic3D->SetActive(true);
    SpringJoint* s = Spring;
    if (!s) return;
    s->spring = SpringValue;
    s->damper = DamperValue;
    s->maxDistance = MaxDistValue;
    s->minDistance = MinDistValue;
    s->tolerance = ToleranceValue;
    s->autoConfigureConnectedAnchor = false;
    s->connectedAnchor = {0, 0, 0};
}

}  // namespace sw
