#include "simulation/DetectBeamDestroy.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/AudioManager.h"
#include "stage/Destroyer.h"

namespace sw {

void DetectBeamDestroy::Start() {
    if (!Audio) Audio = AudioManager::OfScene();
}

void DetectBeamDestroy::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (other->gameObject->CompareTag("AreaSnap")) Area = true;
    if (other->gameObject->CompareTag("2DTrig")) Delete = true;
}

void DetectBeamDestroy::OnTriggerExit2D(Collider2D* other) {
    if (!other) return;
    if (other->gameObject->CompareTag("AreaSnap")) Area = false;
    if (other->gameObject->CompareTag("2DTrig")) Delete = false;
}

void DetectBeamDestroy::Excute() {
    if (!Audio) Audio = AudioManager::OfScene();
    bool hasLength = BeamObj && BeamObj->transform.LocalScale().y != 0;
    if (Delete || !Area) {
        // A zero-length beam is left to the beam's own same-position check.
        if (!hasLength) return;
        if (Audio) Audio->DestroyClick();
        auto* d = Beam ? Beam->GetComponent<Destroyer>() : GetComponentInParent<Destroyer>();
        if (d) d->DestroyObjectUndo();
        return;
    }
    if (Audio) Audio->CreateClick();
    if (auto* rb = GetComponent<Rigidbody2D>()) Destroy(rb);
    if (auto* box = GetComponent<BoxCollider2D>()) Destroy(box);
    Destroy(this);
}

}  // namespace sw
