/*
 * Builds the grid centred on the origin, then has the anchors act on it; the nodes must exist
 * before Find runs.
 */
#include "stage/InstantiateSnap.h"

#include "stage/DestroySnap.h"

namespace sw {

void InstantiateSnap::Start() {
    if (SnapointPrefabs) {
        // Both ends count: width 2 and height 1 cover 5 by 3, or 15 points, before `keep` filters
        // them.
        for (int row = -height; row <= height; ++row)
            for (int col = -width; col <= width; ++col) {
                Vec3 at{static_cast<float>(col), static_cast<float>(row), 0};
                if (keep && !keep(at)) continue;
                if (GameObject* node = Instantiate(SnapointPrefabs, at, Quat::Identity()))
                    node->transform.SetParent(transform, true);
            }
    }
    Find();
}

void InstantiateSnap::Find() {
    Anchor.clear();
    for (GameObject* a : GameObject::FindGameObjectsWithTag("AnchorDelete")) {
        Anchor.push_back(a);
        if (auto* ds = a->GetComponent<DestroySnap>()) ds->Execute();
    }
}

}  // namespace sw
