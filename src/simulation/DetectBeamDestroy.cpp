/*
 * Counts the areas and barred colliders that the check point is inside, and derives Area and
 * Delete from the two counts. Excute then reads both flags once, at release, to reject or accept
 * the end.
 */
#include "simulation/DetectBeamDestroy.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/AudioManager.h"
#include "stage/Destroyer.h"

namespace sw {

void DetectBeamDestroy::Start() {
    if (!Audio) Audio = AudioManager::OfScene();
}

// Areas may overlap: leaving one of two must not count as leaving both.
void DetectBeamDestroy::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    // With two overlapping areas the count goes 0, 1, 2. Leaving one brings it to 1, so Area stays
    // true until the second exit.
    if (other->gameObject->CompareTag("AreaSnap")) Area = ++areas_ > 0;
    if (other->gameObject->CompareTag("2DTrig")) Delete = ++barred_ > 0;
}

void DetectBeamDestroy::OnTriggerExit2D(Collider2D* other) {
    if (!other) return;
    if (other->gameObject->CompareTag("AreaSnap")) Area = --areas_ > 0;
    if (other->gameObject->CompareTag("2DTrig")) Delete = --barred_ > 0;
}

void DetectBeamDestroy::Excute() {
    if (!Audio) Audio = AudioManager::OfScene();
    bool hasLength = BeamObj && BeamObj->transform.LocalScale().y != 0;
    if (Delete || !Area) {
        // A zero-length beam is left to the beam's own same-position check.
        if (!hasLength) return;
        if (Audio) Audio->DestroyClick();
        // Without an assigned beam root, the Destroyer is searched for up the hierarchy.
        auto* d = Beam ? Beam->GetComponent<Destroyer>() : GetComponentInParent<Destroyer>();
        if (d) d->DestroyObjectUndo();
        return;
    }
    if (Audio) Audio->CreateClick();
    if (auto* rb = GetComponent<Rigidbody2D>()) Destroy(rb);
    if (auto* box = GetComponent<BoxCollider2D>()) Destroy(box);
    // Removing this component as well ends the check, so an accepted end is not judged again.
    Destroy(this);
}

}  // namespace sw
