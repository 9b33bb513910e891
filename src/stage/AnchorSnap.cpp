#include "stage/AnchorSnap.h"

#include "engine/physics/Collider.h"
#include "stage/BridgeSetup.h"

namespace sw {

void AnchorSnap::Start() {
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
}

void AnchorSnap::Update() {
    if (!Obj3D) return;
    Obj3D->SetActive(setup && setup->OnOff2 && IsActive);
}

void AnchorSnap::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject->CompareTag("Point")) return;
    inTrigger += 1;
    Trigger();
}

void AnchorSnap::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject->CompareTag("Point")) return;
    inTrigger -= 1;
    Trigger();
}

}  // namespace sw
