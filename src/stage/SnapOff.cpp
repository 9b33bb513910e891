/*
 * Keeps a bare count of ends for one node and applies the outcome to the objects that make it up.
 * Plus and Min change inTrigger and hand over to Trigger, which either shows the marker or puts
 * the node back into its empty state. Both ignore calls while Setup is missing or OnOff2 is set,
 * so the count stands still then.
 */
#include "stage/SnapOff.h"

#include "engine/physics/SphereCollider.h"
#include "simulation/DestroyFixed.h"
#include "simulation/NullFixed.h"
#include "simulation/RigidPoint.h"
#include "stage/BridgeSetup.h"
#include "stage/SnapControl.h"

namespace sw {

void SnapOff::Awake() {
    if (!NullScript && RedPoint) NullScript = RedPoint->GetComponent<NullFixed>();
}

void SnapOff::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

void SnapOff::Plus() {
    if (!Setup || !Setup->AllowSnap || Setup->OnOff2) return;
    inTrigger += 1;
    Trigger();
}

// Unlike Plus, this does not ask for AllowSnap, so an end can still be counted off while new ones
// are refused.
void SnapOff::Min() {
    if (!Setup || Setup->OnOff2) return;
    inTrigger -= 1;
    Trigger();
}

void SnapOff::Trigger() {
    if (inTrigger > 0) {
        if (Snap1) Snap1->SetActive(true);
        return;
    }
    if (NullScript) NullScript->JointOff();
    if (Snap1) Snap1->SetActive(false);
    if (SnapBase) SnapBase->tag = "NonSnap";
    if (Kanan) Kanan->tag = "DetectPoint1";
    if (Kiri) Kiri->tag = "DetectPoint";
    SetEnabledOn<SnapControl>(SnapBase, false);
}

void SnapOff::TagChangerOn() {
    if (SnapBase) SnapBase->tag = "NonSnap";
}

void SnapOff::TagChangerOff() {
    // An empty node keeps the tag it has.
    if (inTrigger > 0 && SnapBase) SnapBase->tag = "Untagged";
}

void SnapOff::DeleteBaseSnap() {
    if (SnapBase) Destroy(SnapBase.get());
}

void SnapOff::Arm(bool on) {
    SetEnabledOn<SphereCollider>(Kanan, on);
    SetEnabledOn<SphereCollider>(Kiri, on);
    if (RedPoint) RedPoint->SetActive(on);
    SetEnabledOn<RigidPoint>(Kanan, on);
    SetEnabledOn<RigidPoint>(Kiri, on);
    SetEnabledOn<DestroyFixed>(Kiri, on);
}

void SnapOff::OnEnable() { Arm(true); }

void SnapOff::OnDisable() {
    if (gameObject->ActiveInHierarchy()) StartCoroutine(DisarmLater(0.1f), "DisarmLater");
}

Routine SnapOff::DisarmLater(float seconds) {
    co_await WaitForSeconds{seconds};
    Arm(false);
}

}  // namespace sw
