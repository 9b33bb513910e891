/*
 * Connects a beam end's hinge by comparing the x positions of the bar and the node half it enters.
 * Update keeps VektorBeam current for that test, and Attach makes the connection. Play then arms
 * the break limit and Draw lifts it; after a break, Broken blocks node contacts until DrawBroke
 * adds a new hinge.
 */
#include "stage/PointDetectSnap3D.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/AudioManager.h"
#include "simulation/ExplosionScript.h"
#include "stage/BridgeBeam.h"

namespace sw {

namespace {

void SetLimits(HingeJoint* hinge, float limit) {
    if (hinge) hinge->SetBreakLimits(limit);
}

}  // namespace

void PointDetectSnap3D::Start() {
    auto* hinge = gameObject->AddComponent<HingeJoint>();
    SetLimits(hinge, kInfinity);
    hinge->useSpring = true;
    if (!Audio) Audio = AudioManager::OfScene();
    if (!Explode && explodeObj) Explode = explodeObj->GetComponent<ExplosionScript>();
    if (!Setup && BeamSetup) Setup = BeamSetup->GetComponent<BridgeBeam>();
    originalPos = transform->Position();
}

void PointDetectSnap3D::Update() {
    // Trigger handlers read this stored x, which stays at its last value when Beam is unset.
    if (Beam) VektorBeam = Beam->transform.Position().x;
}

bool PointDetectSnap3D::InTest() const { return Setup && Setup->OnOff; }

void PointDetectSnap3D::Attach(Collider* other) {
    auto* hinge = GetComponent<HingeJoint>();
    if (!hinge) return;
    hinge->axis = {0, 0, 1};
    hinge->anchor = {0, 0, 0};
    hinge->SetConnectedBody(other->AttachedRigidbody());
}

void PointDetectSnap3D::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject;
    // Tested before the InTest return, so this contact counts during a run as well.
    if (go->CompareTag("Destroy") && Setup) Setup->Destroy3 = true;
    if (InTest()) return;
    if (go->CompareTag("TrigRed")) {
        // Compares against VektorOther as left by the latest node contact, since this trigger's
        // own position is not read. Equal values set RedTagKanan.
        RedTagKanan = VektorBeam >= VektorOther;
        RedTagKiri = !RedTagKanan;
    }
    if (go->CompareTag("DetectPoint") && !Broken) {
        // A node's left half takes only a beam that lies to the right of the node.
        VektorOther = go->transform.Position().x;
        // With the node at x 4, a bar at 6 attaches here and a bar at 2 does not. Equal positions
        // also attach here, so together with the strict test for "DetectPoint1" no position suits
        // both halves.
        if (VektorOther <= VektorBeam) {
            Attach(other);
            if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->SetEnabled(true);
        }
    }
    if (go->CompareTag("DetectPoint1") && !Broken) {
        // Stored even when the half is then refused, so VektorOther is the last half touched, not
        // necessarily the one attached.
        VektorOther = go->transform.Position().x;
        if (VektorOther > VektorBeam) {
            Attach(other);
            if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->SetEnabled(true);
        }
    }
    // Anchors accept a bar from either side, so no x test is made.
    if (go->CompareTag("AnchorPoint")) {
        Attach(other);
        AnchorPointBool = true;
    }
}

void PointDetectSnap3D::OnTriggerExit(Collider* other) {
    if (!other || InTest()) return;
    GameObject* go = other->gameObject;
    if (go->CompareTag("DetectPoint")) AnchorPointBool = false;
    if (go->CompareTag("TrigRed")) RedTagKanan = RedTagKiri = false;
}

void PointDetectSnap3D::Play() {
    // An end hung on an anchor is held by the anchor's fixed limit, whatever its material.
    SetLimits(GetComponent<HingeJoint>(), AnchorPointBool ? 10000.0f : TargetForce);
}

// An infinite limit keeps the hinge from breaking under load while building.
void PointDetectSnap3D::Draw() { SetLimits(GetComponent<HingeJoint>(), kInfinity); }

// Adds a hinge unconditionally, so it is meant for an end whose hinge has broken. Unlike Start it
// leaves useSpring alone, and the end stays unconnected until it next enters a trigger.
void PointDetectSnap3D::DrawBroke() {
    SetLimits(gameObject->AddComponent<HingeJoint>(), kInfinity);
    Broken = false;
}

void PointDetectSnap3D::OnJointBreak(float breakForce) {
    // Set before the sound and effect, which are optional and skipped when absent.
    Broken = true;
    if (Audio) Audio->Break();
    if (Explode) Explode->Explode();
    Log::Write("Joint Hancur, force: " + FormatFloat(breakForce));
}

}  // namespace sw
