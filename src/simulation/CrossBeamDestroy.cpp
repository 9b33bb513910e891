/*
 * Remembers in one flag whether the probe overlaps a barred collider, and acts on it when Excute
 * is called. A set flag leads to the beam's removal, a clear one makes the probe take itself
 * apart.
 */
#include "simulation/CrossBeamDestroy.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/AudioManager.h"
#include "simulation/DetectBeamDestroy.h"
#include "stage/Destroyer.h"

namespace sw {

void CrossBeamDestroy::Start() {
    if (!Audio) Audio = AudioManager::OfScene();
}

// Entering counts as staying: a beam may be released in the very step the contact begins.
void CrossBeamDestroy::OnTriggerEnter2D(Collider2D* other) {
    OnTriggerStay2D(other);
}

// Delete is a flag, not a count. After one of two overlapped colliders is left, the exit clears it
// and the next stay call from the other sets it again.
void CrossBeamDestroy::OnTriggerStay2D(Collider2D* other) {
    if (other && other->gameObject->CompareTag("2DTrig")) Delete = true;
}

void CrossBeamDestroy::OnTriggerExit2D(Collider2D* other) {
    if (other && other->gameObject->CompareTag("2DTrig")) Delete = false;
}

void CrossBeamDestroy::Excute() {
    if (!Audio) Audio = AudioManager::OfScene();
    if (Delete) {
        bool hasLength = BeamObj && BeamObj->transform.LocalScale().y != 0;
        auto* endCheck = End2D ? End2D->GetComponent<DetectBeamDestroy>() : nullptr;
        bool endFlagged = endCheck && endCheck->Delete;
        // A flagged end check does its own removal, so this one stays out of it, as it does for a
        // zero-length bar.
        if (hasLength && !endFlagged) {
            if (Audio) Audio->DestroyClick();
            auto* d = Beam ? Beam->GetComponent<Destroyer>() : GetComponentInParent<Destroyer>();
            if (d) d->DestroyObjectUndo();
        }
        // Whichever check removes the beam, a crossing probe never reaches the acceptance steps
        // below.
        return;
    }
    if (auto* rb = GetComponent<Rigidbody2D>()) Destroy(rb);
    if (auto* box = GetComponent<BoxCollider2D>()) Destroy(box);
    Destroy(this);
    if (Beam2D)
        if (auto* outline = Beam2D->GetComponent<BoxCollider2D>()) outline->SetEnabled(true);
}

}  // namespace sw
