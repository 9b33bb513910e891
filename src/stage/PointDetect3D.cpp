/*
 * Trigger contacts connect hinges and set Check while building; Update then hands Check to
 * FollowPhaseWithBody, which frees or restores the body as OnOff2 changes. Dis1 remembers that the
 * body was freed.
 */
#include "stage/PointDetect3D.h"

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "stage/BridgeSetup.h"

namespace sw {

// dis1 is the caller's own flag, changed here so that each switch happens once: the first update
// of a run with check set frees the body, and the first one after the run restores it. A body that
// was never freed is not touched.
void FollowPhaseWithBody(Component& self, BridgeSetup* setup, bool check, bool& dis1, Vec3 originalPos) {
    bool testing = setup && setup->OnOff2;
    auto* rb = self.GetComponent<Rigidbody>();
    if (testing && check && !dis1 && self.gameObject->CompareTag("Snaptag")) {
        if (rb) rb->constraints = RigidbodyConstraints::None;
        dis1 = true;
    } else if (!testing && dis1) {
        if (rb) rb->constraints = RigidbodyConstraints::FreezePosition;
        self.transform->SetPosition(originalPos);
        dis1 = false;
    }
}

void PointDetect3D::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    // This is the place the body returns to after every run.
    originalPos = transform->Position();
    VektorThis = originalPos.x;
}

void PointDetect3D::Kinematik() {
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetKinematic(false);
}

void PointDetect3D::Update() { FollowPhaseWithBody(*this, Setup, Check, Dis1, originalPos); }

void PointDetect3D::OnTriggerStay(Collider* other) {
    if (!other || !other->gameObject->CompareTag("DetectPoint")) return;
    // Contacts during a run change neither hinges nor Check.
    if (Setup && Setup->OnOff2) return;
    if (auto* hinge = other->gameObject->GetComponent<HingeJoint>()) {
        hinge->axis = {0, 0, 1};
        hinge->anchor = {0, 0, 0};
        // With VektorThis at 3, a VektorOther of 5 picks SnapKanan's body; 3 or less, or no body
        // there, keeps this node's own.
        Rigidbody* target = GetComponent<Rigidbody>();
        // An end coming from the right of this node hangs on the node's right body.
        if (VektorOther > VektorThis && SnapKanan)
            if (auto* right = SnapKanan->GetComponent<Rigidbody>()) target = right;
        // Stay events repeat while the contact lasts, so the hinge is reconnected only when its
        // target differs.
        if (hinge->connectedBody.get() != target) hinge->SetConnectedBody(target);
    }
    Check = true;
}

void PointDetect3D::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject->CompareTag("DetectPoint")) return;
    if (Setup && Setup->OnOff2) return;
    Check = false;
}

}  // namespace sw
