#include "simulation/RedTrigControl.h"

#include "stage/SnapControl.h"

namespace sw {

void RedTrigControl::Search() {
    searched_ = true;
    TargetObj.clear();
    for (GameObject* n : GameObject::FindGameObjectsWithTag("NonSnap")) TargetObj.push_back(n);
    // A node that already carries beam ends has been re-tagged by its occupancy trigger, and
    // those are exactly the nodes worth splitting: keep every grid node.
    for (SnapControl* node : FindObjectsOfType<SnapControl>()) {
        bool known = false;
        for (auto& t : TargetObj) known = known || t.get() == node->gameObject;
        if (!known) TargetObj.push_back(node->gameObject);
    }
}

void RedTrigControl::Start() {
    if (!searched_) Search();
}

void RedTrigControl::RedFire() {
    if (!searched_) Search();
    Position = transform->Position();
    for (auto& n : TargetObj) {
        if (!n || Vec3::Distance(n->transform.Position(), Position) > 0.1f) continue;
        auto* node = n->GetComponent<SnapControl>();
        if (!node) continue;
        if (node->RedOn)
            node->OffRed();
        else
            node->OnRed();
    }
}

}  // namespace sw
