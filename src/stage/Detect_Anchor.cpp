#include "stage/Detect_Anchor.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace sw {

void Detect_Anchor::Refresh() {
    inside_.erase(std::remove_if(inside_.begin(), inside_.end(),
                                 [](const Ref<Collider>& c) { return !c || !c->IsActiveAndEnabled(); }),
                  inside_.end());
    bool present = !inside_.empty();
    Enter = isFirstAnchor ? (Enter || present) : present;
}

void Detect_Anchor::Update() {
    Refresh();
}

void Detect_Anchor::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject->CompareTag("Point")) return;
    if (std::none_of(inside_.begin(), inside_.end(),
                     [&](const Ref<Collider>& c) { return c.get() == other; }))
        inside_.emplace_back(other);
    Refresh();
}

void Detect_Anchor::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject->CompareTag("Point")) return;
    inside_.erase(std::remove_if(inside_.begin(), inside_.end(),
                                 [&](const Ref<Collider>& c) { return c.get() == other; }),
                  inside_.end());
    Refresh();
}

}  // namespace sw
