/*
 * Trigger callbacks and lookups that only write fields of their own component. PointEndTrig polls
 * the flag kept by collideS, so its copy changes only in Update.
 */
#include "outcome/InertTriggers.h"

#include "engine/physics/Collider.h"
#include "simulation/HingeController.h"
#include "stage/BridgeBeam.h"

namespace sw {

void Fall::OnTriggerEnter(Collider* other) {
    if (other && other->CompareTag("Fall")) FallEntered = true;
}

void collideS::OnTriggerStay(Collider* other) {
    if (other && other->CompareTag("Anchor1")) Collide = true;
}

void collideS::OnTriggerExit(Collider* other) {
    // With two such colliders inside, one leaving clears the flag until the next stay callback
    // sets it again.
    if (other && other->CompareTag("Anchor1")) Collide = false;
}

void PointEndTrig::Start() {
    if (!Source) Source = GetComponentInChildren<collideS>(true);
    if (!Beam) Beam = FindObjectOfType<BridgeBeam>();
}

void PointEndTrig::Update() {
    // One broken half is enough; a missing break counts as intact.
    const bool broken = Beam && ((Beam->Break1 && Beam->Break1->Broken) || (Beam->Break2 && Beam->Break2->Broken));
    Collide = !broken && Source && Source->Collide;
}

void Control_Detect::Awake() {
    Invoke([this] { Container = GameObject::Find("BridgeBeamsContainer"); }, 1.0f, "FindContainer");
}

}  // namespace sw
