/*
 * Contact events and the prune in Update all end in Recount, which derives inTrigger and IsActive
 * from the set of ends, so a missed exit corrects itself on a later frame.
 */
#include "stage/AnchorSnap.h"

#include "engine/physics/Collider.h"
#include "stage/BridgeSetup.h"

namespace sw {

void AnchorSnap::Start() {
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
}

void AnchorSnap::Recount() {
    ends_.Prune(true);
    inTrigger = ends_.Count();
    Trigger();
}

void AnchorSnap::Update() {
    // An end that went away without a word counts as one that left.
    if (ends_.Prune(true)) Recount();
    if (!Obj3D) return;
    // A touched body stays hidden while building, because OnOff2 must be set too.
    Obj3D->SetActive(setup && setup->OnOff2 && IsActive);
}

void AnchorSnap::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject->CompareTag("Point")) return;
    ends_.Enter(other);
    Recount();
}

void AnchorSnap::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject->CompareTag("Point")) return;
    ends_.Exit(other);
    Recount();
}

}  // namespace sw
