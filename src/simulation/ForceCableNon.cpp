/*
 * Polls the controller and both end snappers each frame and picks one of three states: building,
 * running intact, or running broken. The visible objects and the stored forces follow from that
 * state.
 */
#include "simulation/ForceCableNon.h"

#include "simulation/HingeForce.h"
#include "stage/BridgeSetup.h"
#include "stage/PointDetect3DNon.h"

namespace sw {

namespace {

void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void ForceCableNon::Awake() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    if (!Snap3d1 && JointStart) Snap3d1 = JointStart->GetComponent<PointDetect3DNon>();
    if (!Snap3d2 && JointEnd) Snap3d2 = JointEnd->GetComponent<PointDetect3DNon>();
}

void ForceCableNon::Update() {
    if (!Setup) return;
    // Runs on every building frame, not just the first, so the cable's parts are put back whatever
    // state the run left them in.
    if (!Setup->OnOff2) {
        SetActive(Beam, true);
        SetActive(obj3d, true);
        SetActive(JointStart, true);
        SetActive(JointEnd, true);
        SetActive(Particle, false);
        return;
    }
    bool broken = (Snap3d1 && Snap3d1->Broken) || (Snap3d2 && Snap3d2->Broken);
    if (!broken) {
        StartForce = HingeForce(JointStart);
        EndForce = HingeForce(JointEnd);
        return;
    }
    // One broken end is enough to get here. The forces are not written any more and keep their
    // last unbroken values.
    SetActive(Beam, false);
    SetActive(obj3d, false);
    SetActive(JointStart, false);
    SetActive(JointEnd, false);
    SetActive(Particle, true);
}

}  // namespace sw
