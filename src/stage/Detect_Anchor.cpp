/*
 * Tracks the colliders tagged Point inside this trigger and refreshes Enter from them on trigger
 * events and every frame.
 */
#include "stage/Detect_Anchor.h"

#include "engine/physics/Collider.h"

namespace sw {

void Detect_Anchor::Refresh() {
    ends_.Prune(true);
    bool present = !ends_.Empty();
    // On a first anchor Enter latches: once true, it stays true after the last end leaves.
    Enter = isFirstAnchor ? (Enter || present) : present;
}

void Detect_Anchor::Update() {
    Refresh();
}

void Detect_Anchor::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject->CompareTag("Point")) return;
    ends_.Enter(other);
    Refresh();
}

void Detect_Anchor::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject->CompareTag("Point")) return;
    ends_.Exit(other);
    Refresh();
}

}  // namespace sw
