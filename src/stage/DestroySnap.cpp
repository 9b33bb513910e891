/*
 * Destroys the objects tagged NonSnap within 0.1 units of its own position, then itself.
 */
#include "stage/DestroySnap.h"

namespace sw {

void DestroySnap::Execute() {
    if (!collected_) {
        collected_ = true;
        SnapObj.clear();
        for (GameObject* n : GameObject::FindGameObjectsWithTag("NonSnap")) SnapObj.push_back(n);
    }
    Vec3 at = transform->Position();
    // A node collected earlier may be gone by now.
    for (auto& n : SnapObj)
        if (n && Vec3::Distance(n->transform.Position(), at) <= 0.1f) Destroy(n.get());
    Destroy(this);
}

}  // namespace sw
