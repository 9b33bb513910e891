#include "stage/AnchorSnap.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "stage/BridgeSetup.h"

namespace sw {

void AnchorSnap::Start() {
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
}

int AnchorSnap::Recount() {
    // A collider switched off leaves the physics world silently too; switched on, it enters again.
    inside_.erase(std::remove_if(inside_.begin(), inside_.end(),
                                 [](const Ref<Collider>& c) { return !c || !c->IsActiveAndEnabled(); }),
                  inside_.end());
    return static_cast<int>(inside_.size());
}

void AnchorSnap::Update() {
    // An end that went away without a word counts as one that left.
    if (int now = Recount(); now != inTrigger) {
        inTrigger = now;
        Trigger();
    }
    if (!Obj3D) return;
    Obj3D->SetActive(setup && setup->OnOff2 && IsActive);
}

void AnchorSnap::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject->CompareTag("Point")) return;
    if (std::none_of(inside_.begin(), inside_.end(),
                     [&](const Ref<Collider>& c) { return c.get() == other; }))
        inside_.emplace_back(other);
    inTrigger = Recount();
    Trigger();
}

void AnchorSnap::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject->CompareTag("Point")) return;
    inside_.erase(std::remove_if(inside_.begin(), inside_.end(),
                                 [&](const Ref<Collider>& c) { return c.get() == other; }),
                  inside_.end());
    inTrigger = Recount();
    Trigger();
}

}  // namespace sw
