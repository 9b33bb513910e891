/*
 * Hangs one beam end on the nodes and anchors near it and switches its joints between building and
 * running. Awake adds the hinge to Parents3D, and InPosition connects it, remembers the body in
 * TargetSnap and raises the counts of what it touches. Play sets the limits at which joints may
 * break; Draw lifts the hinge's limit and connects it to TargetSnap again. After a break,
 * DrawBroke must come before Draw, to put back the lost joints. Destroyer lowers the counts that
 * InPosition raised.
 */
#include "simulation/CheckerPoint.h"

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "simulation/HingeController.h"
#include "simulation/HydraulicComponent.h"
#include "stage/AnchorControl.h"
#include "stage/SnapControl.h"

namespace sw {

namespace {

// Prefers the object's own body and falls back to one among its children; null if there is
// neither.
Rigidbody* BodyOf(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rb = go->GetComponent<Rigidbody>()) return rb;
    return go->GetComponentInChildren<Rigidbody>(true);
}

// Lets the beam turn about z, in the x-y plane, around the origin of the hinge's own object.
void FaceForward(HingeJoint* hinge) {
    hinge->axis = {0, 0, 1};
    hinge->anchor = {0, 0, 0};
}

std::vector<Ref<GameObject>> Tagged(const char* tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) out.emplace_back(go);
    return out;
}

}  // namespace

void CheckerPoint::Awake() {
    if (!Parents3D) return;
    auto* hinge = Parents3D->AddComponent<HingeJoint>();
    // Nothing may break while building; Play sets the real limit.
    hinge->SetBreakLimits(kInfinity);
    hinge->useSpring = true;
}

void CheckerPoint::Start() {
    FindTargets();
}

void CheckerPoint::FindTargets() {
    // Searched once and kept: the nodes' tags change while beams come and go.
    if (searched_) return;
    searched_ = true;
    TargetObj = Tagged("NonSnap");
    // A node that already holds a beam end may have been re-tagged by its occupancy trigger;
    // it is still a node this end can hang on.
    for (SnapControl* node : FindObjectsOfType<SnapControl>()) {
        bool known = false;
        for (auto& t : TargetObj) known = known || t.get() == node->gameObject;
        if (!known) TargetObj.emplace_back(node->gameObject);
    }
    // The same list for Destroyer, so that it looks for nodes where InPosition did.
    TargetObj2 = TargetObj;
    TargetObj3 = Tagged("AnchorDelete");
}

HingeJoint* CheckerPoint::Hinge() const {
    return Parents3D ? Parents3D->GetComponent<HingeJoint>() : nullptr;
}

bool CheckerPoint::EndBroken() const {
    auto* hc = Parents3D ? Parents3D->GetComponent<HingeController>() : nullptr;
    return hc && hc->Broken;
}

// Expects the end to be at its final place, since everything within kReach of it is counted and
// connected. If several targets are in reach, each connects the hinge in turn and the last one
// holds.
void CheckerPoint::InPosition() {
    FindTargets();
    if (Beam) VektorBeam = Beam->transform.Position().x;
    Vec3 here = transform->Position();
    HingeJoint* hinge = Hinge();
    bool broken = EndBroken();

    for (auto& ref : TargetObj) {
        GameObject* node = ref;
        if (!node || Vec3::Distance(node->transform.Position(), here) > kReach) continue;
        // Kept together with VektorBeam, because Destroyer compares the two again to find which
        // side's count to lower.
        VektorOther = node->transform.Position().x;
        auto* sc = node->GetComponent<SnapControl>();
        if (sc) {
            sc->SetEnabled(true);
            sc->OnCountPlus();
        }
        // Ties go right: a beam centred on the node hangs on its right half.
        bool right = VektorBeam >= VektorOther;
        // A broken end is still counted on the node above but neither connects nor adds to a side;
        // Destroyer makes the same distinction.
        if (broken || !hinge || !sc) continue;
        GameObject* half = right ? sc->Kanan.get() : sc->Kiri.get();
        Rigidbody* body = BodyOf(half);
        FaceForward(hinge);
        hinge->SetConnectedBody(body);
        TargetSnap = body;
        if (right)
            sc->JumlahKananConnect += 1;
        else
            sc->JumlahKiriConnect += 1;
    }

    // Anchors come after the nodes, so where both are in reach the anchor's body replaces the
    // node's in the hinge and in TargetSnap.
    for (auto& ref : TargetObj3) {
        GameObject* anchor = ref;
        if (!anchor || Vec3::Distance(anchor->transform.Position(), here) > kReach) continue;
        Rigidbody* body = BodyOf(anchor);
        if (hinge) {
            FaceForward(hinge);
            hinge->SetConnectedBody(body);
        }
        // Makes Play use the anchor limit in place of TargetForce.
        AnchorBool = true;
        TargetSnap = body;
        if (auto* ac = anchor->GetComponent<AnchorControl>()) ac->OnCountPlus();
        if (hinge) {
            hinge->SetBreakLimits(kAnchorLimitBuilding);
        }
    }
}

void CheckerPoint::RemoveMesh() {
    if (!Parents3D) return;
    if (auto* mf = Parents3D->GetComponent<MeshFilter>()) sw::Destroy(mf);
}

void CheckerPoint::ShowRenderer(bool on) {
    if (auto* r = GetComponent<Renderer>()) r->SetEnabled(on);
}

// Starts the run: the end's marker is hidden and one joint gets its limit, the hinge for a plain
// beam or the spring for a ram. InPlay also keeps Destroyer from touching the counts.
void CheckerPoint::Play() {
    RemoveMesh();
    InPlay = true;
    ShowRenderer(false);
    if (!Parents3D) return;
    if (!Hydro) {
        if (HingeJoint* hinge = Hinge()) {
            float limit = AnchorBool ? kAnchorLimitRun : TargetForce;
            hinge->SetBreakLimits(limit);
        }
    } else if (auto* spring = Parents3D->GetComponent<SpringJoint>()) {
        // A ram's hinge keeps its building limit; the spring is what may break.
        spring->SetBreakLimits(TargetForce);
    }
}

void CheckerPoint::Draw() {
    RemoveMesh();
    InPlay = false;
    ShowRenderer(true);
    if (HingeJoint* hinge = Hinge()) {
        hinge->SetBreakLimits(kInfinity);
        // The body chosen by InPosition, so a hinge newly made by DrawBroke hangs where the old
        // one did.
        hinge->SetConnectedBody(TargetSnap.get());
    }
}

void CheckerPoint::DrawBroke() {
    RemoveMesh();
    InPlay = false;
    // Both flags are cleared, as EndBroken reads the controller's one and would otherwise keep
    // InPosition from connecting this end.
    Broken = false;
    if (Parents3D)
        if (auto* hc = Parents3D->GetComponent<HingeController>()) hc->Broken = false;
    ShowRenderer(true);
    if (!Parents3D) return;
    // Whichever joint broke is gone: make that one again (the Draw that follows connects a new
    // hinge). A ram end's hinge can break too when it sits on an anchor; its spring stays.
    if (!Hinge()) {
        auto* hinge = Parents3D->AddComponent<HingeJoint>();
        hinge->useSpring = true;
        hinge->SetBreakLimits(kInfinity);
        hinge->axis = {0, 0, 1};
    }
    if (!Hydro) return;
    auto* ram = Parents3D->GetComponent<HydraulicComponent>();
    // Goes on only for a ram whose spring is gone; a spring that held is left as it is.
    if (!ram || Parents3D->GetComponent<SpringJoint>()) return;
    auto* spring = Parents3D->AddComponent<SpringJoint>();
    spring->SetConnectedBody(BodyOf(ram->SpringTarget));
    // The ram must point at the new joint before it is reset, since the one it knew no longer
    // exists.
    ram->Spring = spring;
    ram->ResetBroke();
}

void CheckerPoint::Destroyer() {
    // An end that is inactive or in a run leaves the counts unchanged.
    if (!gameObject->ActiveInHierarchy() || InPlay) return;
    FindTargets();
    Vec3 here = transform->Position();
    bool broken = EndBroken();
    for (auto& ref : TargetObj2) {
        GameObject* node = ref;
        if (!node || Vec3::Distance(node->transform.Position(), here) > kReach) continue;
        auto* sc = node->GetComponent<SnapControl>();
        if (!sc) continue;
        // The node's own count drops even for a broken end, matching OnCountPlus in InPosition;
        // the side counts below do not.
        sc->OnCountMin();
        if (broken) continue;
        // The same test as in InPosition, ties to the right included, so the side that was raised
        // is the one lowered.
        if (VektorBeam >= VektorOther)
            sc->JumlahKananConnect -= 1;
        else
            sc->JumlahKiriConnect -= 1;
    }
    for (auto& ref : TargetObj3) {
        GameObject* anchor = ref;
        // Anchors already switched off are passed over and keep their count.
        if (!anchor || !anchor->ActiveInHierarchy()) continue;
        if (Vec3::Distance(anchor->transform.Position(), here) > kReach) continue;
        if (auto* ac = anchor->GetComponent<AnchorControl>()) ac->OnCountMin();
    }
}

}  // namespace sw
