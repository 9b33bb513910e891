/*
 * Keeps the set of "Point" colliders touching this body and copies its size into inTrigger after
 * each change. The trigger callbacks feed the set, and Update drops ends that vanished without an
 * exit.
 */
#include "simulation/DestroyFixed.h"

#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "stage/BridgeSetup.h"

namespace sw {

void DestroyFixed::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

// Without a controller the stage counts as building, so ends are still counted.
bool DestroyFixed::Building() const { return !Setup || !Setup->OnOff2; }

void DestroyFixed::Update() {
    Aso = HingeDstry && HingeDstry->ActiveInHierarchy();
    // A beam end removed or switched off sends no exit; it has left all the same.
    if (!ends_.Empty() && ends_.Prune(Building())) inTrigger = ends_.Count();
}

void DestroyFixed::OnTriggerEnter(Collider* other) {
    // Building() is tested before Enter, so contacts made during a run leave the set untouched.
    if (other && other->gameObject->CompareTag("Point") && Building() && ends_.Enter(other))
        inTrigger = ends_.Count();
}

void DestroyFixed::OnTriggerExit(Collider* other) {
    if (other && other->gameObject->CompareTag("Point") && Building() && ends_.Exit(other))
        inTrigger = ends_.Count();
}

void DestroyFixed::DeleteConnect() {
    if (auto* weld = GetComponent<FixedJoint>()) weld->SetConnectedBody(nullptr);
}

}  // namespace sw
