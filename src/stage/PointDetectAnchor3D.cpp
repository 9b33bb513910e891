/*
 * Connects touching beam ends to the anchor's own body and records the contact in Check and Obj1
 * while building. Update passes Check to the shared FollowPhaseWithBody, which uses Dis1 to free
 * the body once per run and restore it afterwards.
 */
#include "stage/PointDetectAnchor3D.h"

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "stage/BridgeSetup.h"
#include "stage/PointDetect3D.h"

namespace sw {

void PointDetectAnchor3D::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    // Taken once, so later movement in a run cannot shift the place the anchor returns to.
    originalPos = transform->Position();
}

void PointDetectAnchor3D::Kinematik() {
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetKinematic(false);
}

void PointDetectAnchor3D::Update() { FollowPhaseWithBody(*this, Setup, Check, Dis1, originalPos); }

void PointDetectAnchor3D::OnTriggerStay(Collider* other) {
    if (!other || !other->gameObject->CompareTag("DetectPoint")) return;
    if (Setup && Setup->OnOff2) return;
    if (auto* hinge = other->gameObject->GetComponent<HingeJoint>()) {
        hinge->axis = {0, 0, 1};
        hinge->anchor = {0, 0, 0};
        Rigidbody* own = GetComponent<Rigidbody>();
        // Reconnecting only on a change spares the joint repeated resets during a lasting contact.
        if (hinge->connectedBody.get() != own) hinge->SetConnectedBody(own);
    }
    Check = true;
    if (Obj1) Obj1->SetActive(true);
}

void PointDetectAnchor3D::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject->CompareTag("DetectPoint")) return;
    // A beam end leaving during a run keeps Check and Obj1 as they were when it began.
    if (Setup && Setup->OnOff2) return;
    Check = false;
    if (Obj1) Obj1->SetActive(false);
}

}  // namespace sw
