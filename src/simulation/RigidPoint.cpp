/*
 * Frees a node body for a run and holds it again for building, at the world pose read in Awake.
 * OnSetup freezes only the position, so the body can still turn; that is why the coroutine
 * restores the rotation again.
 */
#include "simulation/RigidPoint.h"

#include "engine/physics/Rigidbody.h"
#include "stage/BridgeSetup.h"

namespace sw {

void RigidPoint::Awake() {
    originalPos = transform->Position();
    originalRot = transform->Rotation();
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

void RigidPoint::OnPlay() {
    auto* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    rb->constraints = RigidbodyConstraints::None;
    rb->angularDrag = 0.05f;
}

void RigidPoint::OnSetup() {
    if (auto* rb = GetComponent<Rigidbody>()) rb->constraints = RigidbodyConstraints::FreezePosition;
    transform->SetRotation(originalRot);
    transform->SetPosition(originalPos);
    StartCoroutine(RestoreRotationLater(1.0f), "RestoreRotationLater");
}

Routine RigidPoint::RestoreRotationLater(float seconds) {
    co_await WaitForSeconds{seconds};
    transform->SetRotation(originalRot);
    // The low drag set by OnPlay lasts until here; from now on 10 damps further turning.
    if (auto* rb = GetComponent<Rigidbody>()) rb->angularDrag = 10;
}

void RigidPoint::Kinematik() {
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetKinematic(false);
}

}  // namespace sw
