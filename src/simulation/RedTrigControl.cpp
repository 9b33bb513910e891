#include "simulation/RedTrigControl.h"

#include "stage/SnapControl.h"

namespace sw {

void RedTrigControl::Search() {
    searched_ = true;
    TargetObj.clear();
    for (GameObject* n : GameObject::FindGameObjectsWithTag("NonSnap")) TargetObj.push_back(n);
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
