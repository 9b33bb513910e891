/*
 * Draws a beam that follows the stage's phase by itself and hangs on hinges that can break. Update
 * drives it: it drags the free end while BeamState is 0, calls SetToPlay or ResetToSetup when the
 * phase changes, and calls Break once a hinge is gone. SetToPlay builds the collider, hinges and
 * welds anew for each run, and ResetToSetup destroys them, so the drawn form carries none of them.
 */
#include "stage/BridgeBeam2.h"

#include <algorithm>
#include <cmath>

#include "camera/PerspectivePan.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "simulation/ResetPhysics.h"
#include "stage/BridgeSetup.h"
#include "stage/SnapPoint.h"
#include "vehicles/SlowMotion.h"

namespace sw {

namespace {

void SetKinematic(GameObject* go, bool on) {
    if (auto* rb = ComponentOf<Rigidbody>(go)) {
        rb->SetKinematic(on);
        // A body that was held still may be asleep and would hang in the air until something
        // touched it.
        if (!on) rb->WakeUp();
    }
}

// The body a hinge on a point hangs on: the point's own, its node's or anchor's.
Rigidbody* BodyAt(GameObject* point) {
    // The search goes from the point itself up through its parents and then down to its children;
    // null comes back when none of them has a body.
    if (!point) return nullptr;
    if (auto* rb = point->GetComponent<Rigidbody>()) return rb;
    if (auto* rb = point->GetComponentInParent<Rigidbody>()) return rb;
    return point->GetComponentInChildren<Rigidbody>(true);
}

void ShowRenderers(GameObject* go, bool on) {
    if (!go) return;
    for (auto* r : go->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(on);
}

}  // namespace

void BridgeBeam2::StartLayout(float x, float y, float z, GameObject* hingePoint, BridgeSetup* bs) {
    transform->SetPosition({x, y, z});
    if (Transform* t = transform->Find("Beam")) beam = t->gameObject;
    if (Transform* t = transform->Find("PointStart")) pointStart = t->gameObject;
    if (Transform* t = transform->Find("PointEnd")) pointEnd = t->gameObject;
    bridgeSetupParent = bs;
    for (GameObject* p : {pointStart.get(), pointEnd.get()})
        if (auto* sp = ComponentOf<SnapPoint>(p)) sp->bridgeSetupParent = bs;
    for (GameObject* go : {beam.get(), pointStart.get(), pointEnd.get()}) SetKinematic(go, true);
    if (auto* r = ComponentOf<Renderer>(beam); r && r->material) originalColor = r->material->color;
    anchorStart = hingePoint;
    BeamState = 0;
    // Keeps Start from laying the beam out again, which would replace the anchor given here.
    laidOut_ = true;
}

void BridgeBeam2::Start() {
    // Created by the controller's tap like any beam: it lays itself out on the tapped point.
    if (!laidOut_) {
        BridgeSetup* bs = FindObjectOfType<BridgeSetup>();
        GameObject* tapped = bs ? bs->GetSnapPointClicked() : nullptr;
        Vec3 at = transform->Position();
        // The depth comes from the grid when there is a controller, so the beam lies in the grid's
        // plane whatever depth it was created at.
        StartLayout(at.x, at.y, bs ? bs->gridOrigin.z : at.z, tapped, bs);
    }
    Cable = FindObjectOfType<LineRenderer>();
    SlowMotion::SetTimeScale(1);
}

// The colour runs from blue to red with the start hinge's force: 25 gives (0.25, 0, 0.75), and 100
// or more is full red. Without a start hinge the force counts as 0, which is blue.
sw::Color BridgeBeam2::getForceColor() const {
    float f = startJoint ? startJoint->CurrentForce().Magnitude() : 0;
    float x = std::min(0.01f * f, 1.0f);
    return {x, 0, 1 - x, 1};
}

// The bar is derived wholly from its two ends, so calls can be repeated freely. From (0, 0) up to
// (0, 2) the centre is (0, 1), the y scale 2 and the angle 90 + 90 = 180.
void BridgeBeam2::Layout() {
    if (!beam || !pointStart || !pointEnd) return;
    Vec3 s = pointStart->transform.Position(), e = pointEnd->transform.Position();
    Vec3 d = e - s;
    Transform& bt = beam->transform;
    bt.SetPosition(s + d / 2);
    bt.SetLocalScale({1, d.Magnitude(), 0.4f});
    bt.SetLocalRotation(Quat::Euler(0, 0, std::atan2(d.y, d.x) * kRad2Deg + 90));
    Length = d.Magnitude();
    originalColor.a = IsRoadBeam ? 1.0f : 0.5f;
    beam->layer = IsRoadBeam ? 9 : 10;
}

void BridgeBeam2::Update() {
    cek = cekbool ? 1 : 0;
    // It follows the stage's phase itself: the controller switches only the main beams.
    BridgeSetup* bs = bridgeSetupParent;
    const bool play = bs && bs->OnOff2;
    // inRun_ remembers the last phase acted on, so each switch happens once per change and not on
    // every frame. A beam still being drawn does not enter the run until it has been released.
    if (play && !inRun_ && BeamState == 1) SetToPlay();
    if (!play && inRun_) ResetToSetup();

    if (BeamState == 0) {
        if (Input::GetMouseButtonUp(0)) {
            BeamState = 1;
            if (auto* pan = FindObjectOfType<PerspectivePan>()) pan->ZoomStart();
            if (pointStart && pointEnd &&
                (pointStart->transform.Position() - pointEnd->transform.Position()).Magnitude() < kEpsilon) {
                // A beam without length is dropped before any anchor is looked up for it.
                Destroy(gameObject);
                return;
            }
            if (bs) anchorEnd = bs->GetOtherEndPoint(pointEnd);
            // Drawn to a grid node or an anchor: that is the point it hangs on at this end.
            if (!anchorEnd && pointEnd)
                for (SnapPoint* sp : FindObjectsOfType<SnapPoint>())
                    if (sp->isBase &&
                        Vec3::Distance(sp->transform->Position(), pointEnd->transform.Position()) < 0.1f)
                        anchorEnd = sp->gameObject;
        } else if (pointStart && pointEnd) {
            // The end's present position is the fallback when there is no main camera or the
            // pointer's ray misses the plane z = 0.
            Vec3 onPlane = pointEnd->transform.Position();
            if (Camera* cam = Camera::Main()) {
                Ray ray = cam->ScreenPointToRay(Input::MousePosition());
                float enter = 0;
                if (Plane({0, 0, 1}, {0, 0, 0}).Raycast(ray, enter)) onPlane = ray.GetPoint(enter);
            }
            // The controller chooses the snap point within a reach of 4 from the start; without a
            // controller the end follows the pointer freely.
            Vec3 to =
                bs ? bs->GetSnapPointFromPosition(onPlane, pointStart->transform.Position(), 4) : onPlane;
            pointEnd->transform.SetPosition(to);
            if (auto* rp = ComponentOf<ResetPhysics>(pointEnd)) rp->UpdatePosition();
            Layout();
            // As for the main beam: the camera holds still while the end is drawn.
            if (auto* pan = FindObjectOfType<PerspectivePan>()) pan->ZoomStop();
        }
    }
    if (startJoint) {
        if (auto* r = ComponentOf<Renderer>(beam)) r->InstanceMaterial()->color = getForceColor();
        Force = startJoint->CurrentForce().Magnitude();
    }
    // A hinge the physics broke is gone: the beam falls apart.
    if (inRun_ && !cekbool && ((hadStart_ && !startJoint) || (hadEnd_ && !endJoint))) Break();
}

HingeJoint* BridgeBeam2::HingeTo(GameObject* end, GameObject* point) {
    if (!end || !point) return nullptr;
    auto* hinge = end->AddComponent<HingeJoint>();
    hinge->anchor = {0, 0, 0};
    // Turning about z lets the beam swing within the plane it was drawn in.
    hinge->axis = {0, 0, 1};
    hinge->autoConfigureConnectedAnchor = true;
    hinge->SetConnectedBody(BodyAt(point));
    auto* sp = point->GetComponent<SnapPoint>();
    // A point on the terrain gets its own break limit; any other, including one without a
    // SnapPoint, gets the ordinary limit.
    hinge->SetBreakLimits(sp && sp->isBaseTerrain ? kTerrainLimit : kPointLimit);
    return hinge;
}

void BridgeBeam2::SetToPlay() {
    inRun_ = true;
    if (!beam) return;
    auto* capsule = beam->AddComponent<CapsuleCollider>();
    float ends = pointStart && pointEnd
                     ? Vec3::Distance(pointStart->transform.Position(), pointEnd->transform.Position())
                     : 0;
    capsule->height = 0.25f * ends;
    capsule->friction = beamMaterial.friction;
    capsule->bounciness = beamMaterial.bounciness;
    // An end with no anchor gets no hinge and hangs free.
    startJoint = anchorStart ? HingeTo(pointStart, anchorStart) : nullptr;
    endJoint = anchorEnd ? HingeTo(pointEnd, anchorEnd) : nullptr;
    // These tell a hinge that broke from one that was never made; without them a beam with a free
    // end would count as broken in the next Update.
    hadStart_ = static_cast<bool>(startJoint);
    hadEnd_ = static_cast<bool>(endJoint);
    // The hinges sit on the end points, so these fixed joints are what makes the bar carry and
    // follow its ends.
    auto weld = [&](GameObject* end) -> FixedJoint* {
        if (!end) return nullptr;
        auto* j = beam->AddComponent<FixedJoint>();
        j->SetConnectedBody(end->GetComponent<Rigidbody>());
        return j;
    };
    beamStartJoint = weld(pointStart);
    beamEndJoint = weld(pointEnd);
    // The bodies are freed last, once hinges and welds exist, so no part can move before it is
    // held.
    for (GameObject* go : {beam.get(), pointStart.get(), pointEnd.get()}) SetKinematic(go, false);
}

void BridgeBeam2::ResetToSetup() {
    inRun_ = false;
    cekbool = false;
    for (GameObject* go : {beam.get(), pointStart.get(), pointEnd.get()})
        if (auto* rp = ComponentOf<ResetPhysics>(go)) rp->Reset();
    for (Joint* j : std::initializer_list<Joint*>{startJoint.get(), endJoint.get(), beamStartJoint.get(),
                                                  beamEndJoint.get()})
        if (j) Destroy(j);
    // Destruction may not take effect at once, so the references are cleared by hand and Update no
    // longer reads force from an old hinge.
    startJoint = endJoint = nullptr;
    beamStartJoint = beamEndJoint = nullptr;
    hadStart_ = hadEnd_ = false;
    if (auto* capsule = ComponentOf<CapsuleCollider>(beam)) Destroy(capsule);
    for (GameObject* go : {beam.get(), pointStart.get(), pointEnd.get()}) SetKinematic(go, true);
    // Runs after the ends are back in place, since the bar's pose and length are taken from them.
    Layout();
    for (GameObject* go : {beam.get(), pointStart.get(), pointEnd.get()}) ShowRenderers(go, true);
    if (start1) start1->SetActive(true);
    if (end1) end1->SetActive(true);
    BeamState = 1;
    BeamAppereanceState = 0;
}

// The parts stop where they are, because all three bodies become kinematic. The end points are
// hidden while the bar stays visible, and cekbool keeps Update from calling this again until
// ResetToSetup clears it.
void BridgeBeam2::Break() {
    cekbool = true;
    ShowRenderers(pointStart, false);
    ShowRenderers(pointEnd, false);
    for (GameObject* go : {pointStart.get(), pointEnd.get(), beam.get()}) SetKinematic(go, true);
}

}  // namespace sw
