/*
 * Update refits the spring to the beam's length every frame until a run begins or one of the two
 * ends is broken.
 */
#include "simulation/Cable_Spring.h"

#include "engine/physics/SpringJoint.h"
#include "simulation/HingeController.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"

namespace sw {

void Cable_Spring::Start() {
    if (!suwo && cekcek) suwo = cekcek->GetComponent<BridgeBeam>();
    if (!Spring) Spring = GetComponent<SpringJoint>();
}

// An end that is null or has no HingeController counts as whole.
bool Cable_Spring::EndBroken(GameObject* end) const {
    auto* hc = end ? end->GetComponent<HingeController>() : nullptr;
    return hc && hc->Broken;
}

void Cable_Spring::Update() {
    // The parent's setup comes first, then the beam's change; with neither, the cable is treated
    // as not in a run.
    BridgeSetup* setup =
        suwo ? (suwo->bridgeSetupParent ? suwo->bridgeSetupParent.get() : suwo->change.get()) : nullptr;
    OnOff2 = setup && setup->OnOff2;
    if (OnOff2 || !suwo || !Spring) return;
    if (EndBroken(gameObject) || EndBroken(End)) return;
    const float L = suwo->Length;
    // A Length of 5 gives 4.95.
    Spring->maxDistance = L + L * -0.01f;
}

}  // namespace sw
