/*
 * Shifts the objects tagged "TrigTag" and the container away together, then puts them back after a
 * tenth of a second. Snap2 carries the objects from Move to WaitForIt.
 */
#include "stage/SnapMove.h"

namespace sw {

void SnapMove::Move() {
    Snap2.clear();
    for (GameObject* t : GameObject::FindGameObjectsWithTag("TrigTag")) {
        Snap2.push_back(t);
        t->transform.SetLocalPosition({0, 0, -32});
    }
    Snap = GameObject::Find("SnapPointsContainer");
    if (Snap) Snap->transform.SetLocalPosition({0, 0, 0.8f});
    StartCoroutine(WaitForIt(0.1f), "WaitForIt");
}

Routine SnapMove::WaitForIt(float seconds) {
    co_await WaitForSeconds{seconds};
    // Goes back to the local origin, not to a remembered position.
    if (Snap) Snap->transform.SetLocalPosition({0, 0, 0});
    for (auto& t : Snap2)
        if (t) t->transform.SetLocalPosition({0, 0, 0});
}

}  // namespace sw
