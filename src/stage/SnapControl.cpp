#include "stage/SnapControl.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "simulation/MeshControl.h"
#include "simulation/NullFixed.h"

namespace sw {

namespace {

void SetMassOf(GameObject* go, float mass) {
    if (!go) return;
    if (auto* rb = go->GetComponent<Rigidbody>()) rb->SetMass(mass);
}

}  // namespace

void SnapControl::OnCountPlus() {
    Count += 1;
    TriggerOn();
}

void SnapControl::OnCountMin() {
    Count -= 1;
    TriggerOff();
}

void SnapControl::TriggerOn() {
    if (Count > 0 && Snap1) Snap1->SetActive(true);
}

void SnapControl::TriggerOff() {
    if (Count > 0) return;
    if (Snap1) Snap1->SetActive(false);
    // An empty node is always locked again.
    OffRed();
}

void SnapControl::OnRed() {
    if (auto* nf = RedObj ? RedObj->GetComponent<NullFixed>() : nullptr) nf->JointOn();
    RedOn = true;
}

void SnapControl::OffRed() {
    if (auto* nf = RedObj ? RedObj->GetComponent<NullFixed>() : nullptr) nf->JointOff();
    RedOn = false;
}

void SnapControl::Change_Mass(float mass) {
    SetMassOf(gameObject, mass);
    SetMassOf(Kanan, mass);
    SetMassOf(Kiri, mass);
}

void SnapControl::CekFixedJoint() {
    // An unlocked node must not come back welded from a run in which its rams re-welded it.
    if (!RedOn || !Kanan) return;
    if (auto* weld = Kanan->GetComponent<FixedJoint>()) Destroy(weld);
}

void SnapControl::TagChangerOn() { gameObject->tag = "NonSnap"; }

void SnapControl::TagChangerOff() {
    if (Count > 0) gameObject->tag = "Untagged";
}

void SnapControl::DeleteBaseSnap() { Destroy(gameObject); }

void SnapControl::OnEnable() {
    if (auto* mesh = GetComponent<MeshControl>()) mesh->SetEnabled(true);
    TagChangerOn();
}

void SnapControl::OnDisable() {
    // The run hides every node still tagged "NonSnap", so only occupied nodes keep their place.
    TagChangerOff();
    if (auto* mesh = GetComponent<MeshControl>()) mesh->SetEnabled(false);
}

}  // namespace sw
