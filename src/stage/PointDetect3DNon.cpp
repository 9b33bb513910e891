/*
 * Manages one beam end's hinge through building and runs. Start adds it with no break limit,
 * trigger contacts connect it, Play arms the limit and Draw lifts it again. After a break,
 * OnJointBreak sets Broken and DrawBroke supplies a new hinge.
 */
#include "stage/PointDetect3DNon.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "stage/AnchorSnap.h"
#include "stage/BridgeBeam.h"

namespace sw {

namespace {

// A null hinge is skipped, so Play and Draw can be called on an end that has none.
void SetLimits(HingeJoint* hinge, float limit) {
    if (hinge) hinge->SetBreakLimits(limit);
}

}  // namespace

void PointDetect3DNon::Start() {
    SetLimits(gameObject->AddComponent<HingeJoint>(), kInfinity);
    if (!Setup && BeamSetup) Setup = BeamSetup->GetComponent<BridgeBeam>();
    originalPos = transform->Position();
}

bool PointDetect3DNon::InTest() const { return Setup && Setup->OnOff; }

void PointDetect3DNon::Attach(Collider* other) {
    auto* hinge = GetComponent<HingeJoint>();
    if (!hinge) return;
    hinge->axis = {0, 0, 1};
    hinge->anchor = {0, 0, 0};
    hinge->SetConnectedBody(other->AttachedRigidbody());
}

void PointDetect3DNon::OnTriggerEnter(Collider* other) {
    if (!other || InTest()) return;
    GameObject* go = other->gameObject;
    // A broken end takes no node until DrawBroke clears Broken.
    if (go->CompareTag("DetectPoint") && !Broken) Attach(other);
    if (go->CompareTag("AnchorPoint")) {
        if (auto* anchor = go->GetComponent<AnchorSnap>()) anchor->IsTouch();
        Attach(other);
        AnchorPointBool = true;
    }
}

void PointDetect3DNon::OnTriggerExit(Collider* other) {
    if (!other || InTest()) return;
    GameObject* go = other->gameObject;
    if (go->CompareTag("DetectPoint")) AnchorPointBool = false;
    if (go->CompareTag("AnchorPoint"))
        if (auto* anchor = go->GetComponent<AnchorSnap>()) anchor->NonTouch();
}

void PointDetect3DNon::Play() {
    // With TargetForce at 800, an end marked as anchored still gets 10000, and another end gets
    // 800.
    SetLimits(GetComponent<HingeJoint>(), AnchorPointBool ? 10000.0f : TargetForce);
}

void PointDetect3DNon::Draw() { SetLimits(GetComponent<HingeJoint>(), kInfinity); }

// The new hinge has no connected body until a later trigger entry attaches it. It is added without
// looking for an existing one, so call this only after a break and use Draw for an intact hinge.
void PointDetect3DNon::DrawBroke() {
    SetLimits(gameObject->AddComponent<HingeJoint>(), kInfinity);
    Broken = false;
}

void PointDetect3DNon::OnJointBreak(float breakForce) {
    Broken = true;
    Log::Write("A joint has just been broken!, force: " + FormatFloat(breakForce));
}

}  // namespace sw
