/*
 * Drives one ram by moving the limits of its spring joint, one physics step at a time. FixedUpdate
 * refreshes the broken and in-play state and the two target factors, then applies either the
 * building length or the stroke HydroStart asks for. Finished strokes set flags that are counted
 * once per ram in the shared MoveShip, and those counts decide when BridgeSetup's HydroConnect is
 * raised. Awake must save the spring's values before FixedUpdate overwrites the distances, because
 * ResetBroke restores from them.
 */
#include "simulation/HydraulicComponent.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "simulation/HingeController.h"
#include "simulation/HydroStart.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "vehicles/MoveShip.h"

namespace sw {

// The factor grows with length: L = 1 gives 1.1 and L = 4 about 1.49, so a ram drawn 4 long
// extends to about 5.97.
float HydraulicComponent::NormalFactor(float L) {
    return std::pow(L, 1.15f) / 10 + 1;
}
// The factor falls with length: L = 1 gives 0.7 and L = 4 about 0.65, so a ram drawn 4 long
// shortens to about 2.59.
float HydraulicComponent::ReversedFactor(float L) {
    return 0.8f - std::pow(L, 0.3f) / 10;
}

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

void HydraulicComponent::Start() {
    // The stage's ship and signals may be built after the beam templates' factories ran.
    if (!Ship) Ship = FindObjectOfType<MoveShip>();
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    if (!ScriptHydro) ScriptHydro = FindObjectOfType<HydroStart>();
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

bool HydraulicComponent::InPlay() const {
    return Setup && Setup->OnOff2;
}

// Both limits shift together, which keeps the gap between them. An amount of 0.02 adds 0.01 to
// Penambahan, and a negative amount takes the stroke back.
void HydraulicComponent::Grow(float amount) {
    if (!Spring) return;
    Spring->maxDistance += amount;
    Spring->minDistance += amount;
    Penambahan += amount * 0.5f;
}

void HydraulicComponent::Wake() {
    if (WakeUp) return;
    if (auto* rb = GetComponent<Rigidbody>()) rb->WakeUp();
    WakeUp = true;
}

void HydraulicComponent::FixedUpdate() {
    auto* hc = GetComponent<HingeController>();
    IsBroken = hc && hc->Broken;
    position = transform->Position().y;
    OnOff2 = InPlay();
    const float L = suwo ? suwo->Length : 0;
    LengthMust = NormalFactor(L);
    LengthMust2 = ReversedFactor(L);
    const float dt = Time::fixedDeltaTime;

    // Each building step rewrites both limits, so a change of the beam's length is followed and
    // the first stroke starts from 0.99 L.
    if (!OnOff2 && !OnOff4 && !IsBroken && Spring && suwo)
        Spring->maxDistance = Spring->minDistance = L + L * -0.01f;

    const bool start = ScriptHydro && ScriptHydro->StartHydro;
    const bool back = ScriptHydro && ScriptHydro->Reversehydro;
    if (OnOff2 && !IsBroken && Spring) {
        if (!IsReversed) {
            if (start && !stopplus) {
                Grow(Increase * dt);
                WakeUp = false;
                if (Spring->maxDistance >= LengthMust * L) stopplus = true;
                if (Spring->maxDistance >= LengthMust * 0.9f * L) stopmid = true;
            }
            if (back && !stopmin) {
                Grow(-Increase * dt);
                Wake();
                if (Spring->maxDistance < L) stopmin = true;
            }
        } else {
            // Signs and comparisons are mirrored here: with L = 1 the limit falls to 0.7, and
            // stopmid is set on the way at 0.77.
            if (start && !stopplus) {
                Grow(-Increase * dt);
                WakeUp = false;
                if (Spring->maxDistance <= LengthMust2 * L) stopplus = true;
                if (Spring->maxDistance <= LengthMust2 * 1.1f * L) stopmid = true;
            }
            if (back && !stopmin) {
                Grow(Increase * dt);
                if (Spring->maxDistance > L) stopmin = true;
                Wake();
            }
        }
    }

    if (!OnOff2) {
        stopplus = stopmin = stopmid = CekPlus = CekMin = false;
        Penambahan = 0;
        if (Ship) Ship->CountStop = Ship->CountAllow = 0;
    } else if (stopplus && Ship) {
        // stopplus stays set for the rest of the run, so CekPlus keeps this from counting the ram
        // again on every step.
        if (!CekPlus) {
            Ship->CountStop += 1;
            CekPlus = true;
        }
        if (stopmid && stopmin && !CekMin) {
            Ship->CountAllow += 1;
            CekMin = true;
        }
    }
    // The split points weld again only once every ram is back: welding while another ram still
    // holds its halves apart would fix them apart.
    if (OnOff2 && stopmid && stopmin && Setup && Ship && Ship->CountAllow >= Ship->Count)
        Setup->HydroConnect = true;

    if (OnOff2) LayOutBar();
}

void HydraulicComponent::LayOutBar() {
    // The bar (its look and its ship trigger) spans the two end nodes wherever the ram has
    // taken them; it keeps its drawn size, the pistons slide inside it.
    GameObject* bar = suwo ? suwo->BeamObj.get() : nullptr;
    if (!bar || !SpringTarget) return;
    Vec3 s = transform->Position();
    Vec3 e = SpringTarget->transform.Position();
    Vec3 d = e - s;
    if (d.SqrMagnitude() < 1e-10f) return;
    // The extra 90 degrees turns the bar's local +y toward the start node: for an end node
    // straight to the right, atan2 gives 0 and the bar is turned by 90.
    bar->transform.SetPositionAndRotation(s + d / 2, Quat::Euler(0, 0, std::atan2(d.y, d.x) * kRad2Deg + 90));
}

}  // namespace sw
