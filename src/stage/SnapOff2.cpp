/*
 * Tracks the ends lying on this node in ends_ and derives everything else from that list. Enter,
 * exit and the pruning in Update each report whether the list changed, and only then does Recount
 * copy its size into inTrigger and let Trigger set the marker, tags and lock.
 */
#include "stage/SnapOff2.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/SphereCollider.h"
#include "simulation/DestroyFixed.h"
#include "simulation/NullFixed.h"
#include "simulation/RigidPoint.h"
#include "stage/BridgeSetup.h"

namespace sw {

void SnapOff2::Awake() {
    if (!NullScript && RedPoint) NullScript = RedPoint->GetComponent<NullFixed>();
}

void SnapOff2::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

bool SnapOff2::Counting() const {
    // Without a Setup nothing is counted, so entering ends are ignored until Start has found one.
    return Setup && Setup->AllowSnap;
}

void SnapOff2::Recount() {
    inTrigger = ends_.Count();
    Trigger();
}

void SnapOff2::Update() {
    // With two ends listed and one destroyed, Prune returns true and inTrigger falls from 2 to 1,
    // so the node stays occupied.
    if (!ends_.Empty() && ends_.Prune(Counting())) Recount();
}

void SnapOff2::Trigger() {
    if (inTrigger > 0) {
        if (Snap1) Snap1->SetActive(true);
        gameObject->tag = "Untagged";
        return;
    }
    // An emptied node is locked again.
    if (NullScript) NullScript->JointOff();
    if (Snap1) Snap1->SetActive(false);
    gameObject->tag = "NonSnap";
    if (Kanan) Kanan->tag = "DetectPoint1";
    if (Kiri) Kiri->tag = "DetectPoint";
}

void SnapOff2::DeleteBaseSnap() {
    if (SnapBase) Destroy(SnapBase.get());
}

Routine SnapOff2::WaitForIt(float seconds) { co_await WaitForSeconds{seconds}; }
Routine SnapOff2::WaitForIt2(float seconds) { co_await WaitForSeconds{seconds}; }

void SnapOff2::Arm(bool on) {
    SetEnabledOn<SphereCollider>(Kanan, on);
    SetEnabledOn<SphereCollider>(Kiri, on);
    SetEnabledOn<BoxCollider2D>(gameObject, on);
    SetEnabledOn<RigidPoint>(Kanan, on);
    SetEnabledOn<DestroyFixed>(Kiri, on);
}

void SnapOff2::OnEnable() { Arm(true); }

void SnapOff2::OnDisable() {
    if (gameObject->ActiveInHierarchy()) Arm(false);
}

void SnapOff2::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* go = other->gameObject;
    if (go->CompareTag("Anchor")) {
        // A node lying under an anchor has no business in the grid.
        Destroy(gameObject);
        return;
    }
    // Counting is tested before Enter, so an end arriving while counting is off is not listed.
    if (go->CompareTag("SnapOn") && Counting() && ends_.Enter(other)) Recount();
}

void SnapOff2::OnTriggerExit2D(Collider2D* other) {
    if (!other || !other->gameObject->CompareTag("SnapOn")) return;
    // An exit while counting is off leaves the end listed.
    if (Counting() && ends_.Exit(other)) Recount();
}

}  // namespace sw
