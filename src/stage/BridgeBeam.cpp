/*
 * Carries a beam from drawing through placement into repeated runs. StartLayout finds the parts
 * and sets BeamState to 0; Update then drags the free end until the mouse button is released, when
 * ReleaseSequence attaches, prices and possibly refuses the beam. SetToPlay frees the bodies and,
 * for rigid materials, merges the ends into the bar; ResetToSetup splits them again and lays the
 * bar out from its ends. What AddCost adds to the bridge cost, OnDestroy takes back.
 */
#include "stage/BridgeBeam.h"

#include <cmath>

#include "camera/PerspectivePan.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "outcome/ColliderControl.h"
#include "outcome/MoveTrigger.h"
#include "simulation/CheckerPoint.h"
#include "simulation/CollideSame.h"
#include "simulation/CrossBeamDestroy.h"
#include "simulation/DetectBeamDestroy.h"
#include "simulation/HingeController.h"
#include "simulation/HydraulicOnoff.h"
#include "simulation/RedTrigControl.h"
#include "simulation/ResetPhysics.h"
#include "stage/ArrowControl.h"
#include "stage/BridgeSetup.h"
#include "stage/Destroyer.h"
#include "stage/FixedController.h"
#include "stage/MaterialRoad.h"
#include "stage/MaterialSteel1.h"
#include "stage/OnLineDisabled.h"
#include "stage/PointDetect3DNon.h"
#include "stage/SnapPoint.h"
#include "vehicles/SlowMotion.h"

namespace sw {

namespace {


Rigidbody* OwnBody(GameObject* go) { return ComponentOf<Rigidbody>(go); }

void SetKinematic(GameObject* go, bool value) {
    if (auto* rb = OwnBody(go)) rb->SetKinematic(value);
}

void ForBothCheckers(BridgeBeam* b, float target) {
    if (auto* c = ComponentOf<CheckerPoint>(b->CheckObj)) c->TargetForce = target;
    if (auto* c = ComponentOf<CheckerPoint>(b->CheckObj2)) c->TargetForce = target;
}

}  // namespace

// ------------------------------------------------------------------ layout and start

void BridgeBeam::StartLayout(float x, float y, float z, GameObject* hingePoint, BridgeSetup* bs) {
    transform->SetPosition({x, y, z});
    if (Transform* t = transform->Find("Beam")) beam = t->gameObject;
    if (Transform* t = transform->Find("PointStart")) pointStart = t->gameObject;
    if (Transform* t = transform->Find("PointEnd")) pointEnd = t->gameObject;
    for (GameObject* p : {pointStart.get(), pointEnd.get()}) {
        if (auto* sp = ComponentOf<SnapPoint>(p)) {
            sp->bridgeSetupParent = bs;
            sp->bridgeBeamParent = this;
        }
    }
    // The ends are placed by code while building, so they are kinematic and gravity cannot move
    // them.
    SetKinematic(pointStart, true);
    SetKinematic(pointEnd, true);
    anchorStart = hingePoint;
    BeamState = 0;
}

void BridgeBeam::Start() {
    ScriptZoom = FindObjectOfType<PerspectivePan>();
    // A controller that is already assigned wins; the scene search is only the fallback.
    change = bridgeSetupParent ? bridgeSetupParent.get() : FindObjectOfType<BridgeSetup>();
    // The same flag selects the component pair in SetToPlay and ResetToSetup, so it must not
    // change after this point.
    if (!NonHydroMap) {
        Break1 = ComponentOf<HingeController>(EndObj);
        Break2 = ComponentOf<HingeController>(StartObj);
    } else {
        NonBreak1 = ComponentOf<PointDetect3DNon>(EndObj);
        NonBreak2 = ComponentOf<PointDetect3DNon>(StartObj);
    }
    // The material flags are tested one after another, not as alternatives: if two were set, the
    // later limit would overwrite the earlier one on both checkers.
    if (change) {
        if (Road) {
            MassMultiplier = change->MassPoint_OnJointBeams;
            MtrRoad = ComponentOf<MaterialRoad>(BeamObj);
            if (MtrRoad) MtrRoad->ChangeMass_Beam(change->MassPoint_OnJointBeams);
            ForBothCheckers(this, change->MaxPowerRoad);
            if (change->COM_ForRoadMap1) {
                if (auto* rb = OwnBody(EndObj)) rb->ResetCenterOfMass();
                if (auto* rb = OwnBody(StartObj)) rb->ResetCenterOfMass();
            }
        }
        if (Steel1) {
            MassMultiplier = change->MassPoint_OnJointBeams;
            MtrSteel1 = ComponentOf<MaterialSteel1>(BeamObj);
            ForBothCheckers(this, change->MaxPowerBeam1);
        }
        if (Steel2) {
            MassMultiplier = change->MassPoint_OnJointBeams;
            MtrSteel1 = ComponentOf<MaterialSteel1>(BeamObj);
            ForBothCheckers(this, change->MaxPowerBeam2);
        }
        if (CableBeam) ForBothCheckers(this, change->MaxPowerCable);
        if (Hydraulic) ForBothCheckers(this, change->MaxPowerHydro);
        if (RevHydraulic) ForBothCheckers(this, change->RevMaxPowerHydro);
    }
    Cost = 0;
    CheckPoint = ComponentOf<CheckerPoint>(CheckObj);
    Cable = FindObjectOfType<LineRenderer>();
    SlowMotion::SetTimeScale(1);
}

// Each enable adds one sphere to an end and each disable removes one, so repeated runs do not pile
// them up. An end with one sphere of its own goes to 2, back to 1, then to 2 again.
void BridgeBeam::OnEnable() {
    for (GameObject* end : {EndObj.get(), StartObj.get()}) {
        if (!end) continue;
        if (auto* rp = end->GetComponent<ResetPhysics>()) rp->SetEnabled(true);
        if (auto* sp = end->GetComponent<SnapPoint>()) sp->SetEnabled(true);
        // The extra collider only serves taps and snapping; it must never push bodies apart.
        auto* added = end->AddComponent<SphereCollider>();
        added->isTrigger = true;
        // The radius goes to the first sphere found on the end, which need not be the one just
        // added.
        if (auto* first = end->GetComponent<SphereCollider>()) first->radius = 0.75f;
    }
    if (auto* cs = ComponentOf<CollideSame>(BeamObj)) cs->SetEnabled(true);
    if (Tes1) Tes1->SetActive(true);
}

void BridgeBeam::OnDisable() {
    for (GameObject* end : {EndObj.get(), StartObj.get()}) {
        if (!end) continue;
        if (auto* rp = end->GetComponent<ResetPhysics>()) rp->SetEnabled(false);
        if (auto* sp = end->GetComponent<SnapPoint>()) sp->SetEnabled(false);
        if (auto* first = end->GetComponent<SphereCollider>()) Destroy(first);
    }
    // The collision watcher stays on: the run, when this component is off, is when the bar's
    // body meets anything, and a switched-off component hears no collision.
    if (Tes1) Tes1->SetActive(false);
}

// ------------------------------------------------------------------ drawing

void BridgeBeam::Update() {
    if (change) OnOff = change->OnOff2;
    if (Zxis) VectorY = Zxis->transform.Position().y;
    Drop = false;
    // Once placed, a beam skips everything below; its layout is next recomputed in ResetToSetup.
    if (BeamState != 0) return;
    // Release is tested before the drag, so the beam is placed where the previous frame left its
    // end, not where the pointer is now.
    if (Input::GetMouseButtonUp(0)) {
        ReleaseSequence();
        return;
    }
    Vec3 onPlane = change ? change->PointerOnPlane() : Vec3{};
    // While the controller's Unlock is set, the free end stays put instead of following the
    // pointer.
    if (!(change && change->Unlock) && pointStart && pointEnd) {
        p = onPlane;
        pointEnd->transform.SetPosition(LimitPointDistance(p, pointStart->transform.Position()));
    }
    if (!Road)
        if (auto* rp = ComponentOf<ResetPhysics>(pointEnd)) rp->UpdatePosition();
    // PositionBeam picks the deck or bar look from IsRoadBeam, so the flag is copied before the
    // call.
    IsRoadBeam = IsRoad2;
    PositionBeam();
    // The camera is held again on each frame of the drag, until ReleaseSequence calls ZoomStart.
    if (!Release && ScriptZoom) ScriptZoom->ZoomStop();
}

// With no controller the pointer position comes back unchanged and unlimited. Otherwise the
// controller picks the point, given the start and MAX_BEAM_DISTANCE, which is 4 by default.
Vec3 BridgeBeam::LimitPointDistance(Vec3 mousePos, Vec3 start) const {
    BridgeSetup* bs = change ? change.get() : bridgeSetupParent.get();
    if (!bs) return mousePos;
    return bs->GetSnapPointFromPosition(mousePos, start, MAX_BEAM_DISTANCE);
}

// The bar's long side is its local y, so it sits at the midpoint, is stretched in y by the
// distance and is turned by the slope plus 90 degrees, which points local y from the end back to
// the start. From (0, 0) to (3, 4) the centre is (1.5, 2), the length 5 and the angle about 143.
void BridgeBeam::PositionBeam() {
    if (!beam || !pointStart || !pointEnd) return;
    Vec3 s = pointStart->transform.Position();
    Vec3 e = pointEnd->transform.Position();
    Vec3 d = e - s;
    Transform& bt = beam->transform;
    bt.SetPosition(s + d / 2);
    bt.SetLocalRotation(Quat::Euler(0, 0, std::atan2(d.y, d.x) * kRad2Deg + 90));
    // Price multiplies this length, so any change here also changes what the beam costs.
    Length = d.Magnitude();
    if (!IsRoadBeam) {
        originalColor.a = 0.5f;
        beam->layer = 10;
        bt.SetLocalScale({0.375f, d.Magnitude(), 0.3f});
    } else {
        // The midpoint was set afresh above, so the offset is added once per call and does not
        // build up from frame to frame.
        bt.SetLocalPosition(bt.LocalPosition() + offset);
        originalColor.a = 1;
        beam->layer = 9;
        bt.SetLocalScale({1.2f, d.Magnitude(), 0.3f});
        // A road deck is never shown upside down.
        if (bt.EulerAngles().z > 180) {
            // With an unrotated parent, a deck drawn straight left has the angle 180 + 90 = 270
            // and is turned to 90, the same as one drawn straight right.
            Vec3 le = bt.LocalEulerAngles();
            bt.SetLocalEulerAngles({le.x, le.y, le.z - 180});
        }
    }
}

void BridgeBeam::ReleaseSequence() {
    // The placement checks read 2D trigger contacts; the end may have moved since the last
    // physics step, so bring them up to date first.
    if (auto* physics = PhysicsSystem::Current()) physics->UpdateTriggers2D();
    if (auto* c = ComponentOf<CheckerPoint>(CheckObj)) c->InPosition();
    if (auto* c = ComponentOf<CheckerPoint>(CheckObj2)) c->InPosition();
    if (auto* d = ComponentOf<DetectBeamDestroy>(CheckObj)) d->Excute();
    if (auto* sr = ComponentOf<SpriteRenderer>(CheckObj)) sr->sprite.reset();
    if (auto* x = ComponentOf<CrossBeamDestroy>(CrossBeam)) x->Excute();
    // The end masses depend on the bar's length, which is final only now.
    if (!IsCable) Change_Mass_Joint();
    if (ActiveCollider)
        if (auto* cc = ComponentOf<ColliderControl>(EndObj)) cc->Excute();
    // Cables and rams get no fixed joint work here, and ResetToSetup leaves them out on the same
    // condition.
    if (!IsCable && !Hydraulic && !RevHydraulic)
        if (auto* fc = ComponentOf<FixedController>(StartObj)) fc->OnJoint();
    Arooww();
    // From here on Update returns early and the end no longer follows the pointer.
    BeamState = 1;
    DestroyIfSamePosition();
    // The other beam's end is looked up by position, so this waits until pointEnd has stopped
    // moving.
    if (change) anchorEnd = change->GetOtherEndPoint(pointEnd);
    // This runs even when a check above has refused the beam; OnDestroy then takes the amount
    // back. It also comes before OverPrice is read below, so the total already holds this beam.
    AddCost();
    Release = true;
    if (BeamObj) vektor1 = BeamObj->transform.Position().x;
    if (ScriptZoom) ScriptZoom->ZoomStart();
    if (Point2d) Destroy(Point2d);
    if (change && change->Unlock)
        if (auto* red = ComponentOf<RedTrigControl>(CheckObj)) red->RedFire();
    if (change && change->OverPrice) {
        // A beam already refused by a placement check has dropped its own history entry; a
        // second refusal must not take the previous beam's entry with it.
        if (auto* d = GetComponent<Destroyer>(); d && !d->Undo) d->DestroyObjectUndo();
        change->WarnCost();
    }
    // A steel bar with a local x of zero or less, such as one drawn leftwards from its parent's
    // origin, gets its solid model turned. Half turns about x and z together equal one half turn
    // about y.
    if ((Steel1 || Steel2) && BeamObj && BeamObj->transform.LocalPosition().x <= 0 && cosmetic3d)
        cosmetic3d->transform.SetLocalEulerAngles({180, 0, 180});
}

// A tap without a drag can leave both ends on one grid point. Such a beam has no length or
// direction, so it is refused at once.
void BridgeBeam::DestroyIfSamePosition() {
    if (!pointStart || !pointEnd) return;
    if ((pointStart->transform.Position() - pointEnd->transform.Position()).Magnitude() < kEpsilon)
        if (auto* d = GetComponent<Destroyer>(); d && !d->Undo) d->DestroyObjectUndo();
}

// ------------------------------------------------------------------ cost

float BeamUnitRate(bool road, bool steel1, bool steel2, bool cable, bool hydraulic, bool revHydraulic, int map) {
    // Rates add up, so the caller is expected to set one flag; with none set the result is 0.
    float rate = 0;
    if (road) rate += 100;
    if (steel1) rate += 100;
    // A grade 2 beam of length 4 costs 4 * 150 = 600 on map 3 and 4 * 250 = 1000 on map 4.
    if (steel2) rate += map <= 3 ? 150 : 250;
    if (cable) rate += 400;
    if (hydraulic) rate += 550;
    if (revHydraulic) rate += 550;
    return rate;
}

// AddCost and OnDestroy each compute this anew, so the refund equals the charge only while Length,
// the material flags and NumberMap stay the same.
float BridgeBeam::Price() const {
    BridgeSetup* bs = change ? change.get() : bridgeSetupParent.get();
    int map = bs ? bs->NumberMap : 1;
    return Length * BeamUnitRate(Road, Steel1, Steel2, CableBeam, Hydraulic, RevHydraulic, map);
}

void BridgeBeam::AddCost() {
    BridgeSetup* bs = change ? change.get() : bridgeSetupParent.get();
    if (!bs) return;
    bs->FinalCost += Price();
    // Set only when a controller took the price; without one nothing was charged and nothing may
    // be refunded.
    priced_ = true;
    bs->MouseRelease();
}

// A beam destroyed while still being drawn has not been priced, so FinalCost stays as it is.
void BridgeBeam::OnDestroy() {
    BridgeSetup* bs = change ? change.get() : bridgeSetupParent.get();
    if (priced_ && bs) bs->FinalCost -= Price();
    priced_ = false;
}

void BridgeBeam::Change_Mass_Joint() {
    if (!BeamObj) return;
    // Each end gets the whole product, not half of it: a bar scale of 3 and a multiplier of 2 put
    // 6 on both ends, 12 together.
    float m = BeamObj->transform.LocalScale().y * MassMultiplier;
    if (auto* rb = OwnBody(StartObj)) rb->SetMass(m);
    if (auto* rb = OwnBody(EndObj)) rb->SetMass(m);
}

// ------------------------------------------------------------------ phase switch

void BridgeBeam::MergeEnds() {
    // In the run a beam is one rigid body: the end points ride on the bar, so their hinges and
    // colliders become parts of the bar's body.
    Rigidbody* bar = OwnBody(BeamObj);
    // A second merge would save the already raised mass as the base mass, and SplitEnds could then
    // no longer restore the true one.
    if (!bar || merged_) return;
    barBaseMass_ = bar->Mass();
    float ends = 0;
    for (GameObject* end : {pointStart.get(), pointEnd.get()}) {
        if (!end) continue;
        if (auto* rb = OwnBody(end)) {
            ends += rb->Mass();
            rb->SetEnabled(false);
        }
        // Passing true keeps the world pose, so the ends stay where they were drawn although the
        // bar is scaled.
        end->transform.SetParent(&BeamObj->transform, true);
    }
    // The total weight is kept: a bar of 10 with two ends of 6 runs as one body of 22.
    bar->SetMass(barBaseMass_ + ends);
    bar->SetKinematic(false);
    bar->WakeUp();
    merged_ = true;
}

void BridgeBeam::SplitEnds() {
    if (!merged_) return;
    for (GameObject* end : {pointStart.get(), pointEnd.get()}) {
        if (!end) continue;
        end->transform.SetParent(transform, true);
        if (auto* rb = OwnBody(end)) {
            // Made kinematic before being enabled, so the returning body is never free to fall.
            rb->SetKinematic(true);
            rb->SetEnabled(true);
        }
    }
    if (Rigidbody* bar = OwnBody(BeamObj)) {
        bar->SetKinematic(true);
        // The saved mass goes back; otherwise the next run would add the ends on top of the
        // previous sum.
        bar->SetMass(barBaseMass_);
    }
    merged_ = false;
}

void BridgeBeam::SetToPlay() {
    // The beam is switched off for the run, so its every-frame copy of the phase would stay at
    // "building" and its parts would keep their building look: take the phase now.
    OnOff = true;
    if (!CableBeam)
        if (auto* mt = ComponentOf<MoveTrigger>(PointTrigger)) mt->InPlay();
    if (IsCable)
        if (auto* line = GetComponent<OnLineDisabled>()) line->InlineOn();
    // Once road, cable and steel are ruled out, what is left is a ram of either kind.
    if (!Road && !CableBeam && !Steel1 && !Steel2)
        if (auto* h = GetComponent<HydraulicOnoff>()) h->OnExcuteHydro();
    Arrow();
    if (ActiveCollider)
        if (auto* cc = ComponentOf<ColliderControl>(EndObj)) cc->InPlay();
    if (!NonHydroMap) {
        if (auto* c = ComponentOf<CheckerPoint>(CheckObj)) c->Play();
        if (auto* c = ComponentOf<CheckerPoint>(CheckObj2)) c->Play();
    } else {
        if (NonBreak1) NonBreak1->Play();
        if (NonBreak2) NonBreak2->Play();
    }
    if (anchorStart) {
        AnchorStart = true;
        JointStart = true;
    }
    if (anchorEnd) JointEnd = true;
    for (GameObject* end : {pointStart.get(), pointEnd.get()})
        if (auto* rb = OwnBody(end)) {
            // The ends of cables and rams move on these bodies during the run; for rigid materials
            // MergeEnds takes them over just below. A sleeping body would not start to fall by
            // itself, hence the wake-up.
            rb->SetKinematic(false);
            rb->WakeUp();
        }
    // A cable or a ram is carried by its two end nodes and the spring joint between them; its
    // bar only shows it.
    if (!CableBeam && !Hydraulic && !RevHydraulic) MergeEnds();
    if (Road && MtrRoad) MtrRoad->ChangeRoad();
    if ((Steel1 || Steel2) && MtrSteel1) MtrSteel1->ChangeRoad();
    if (cosmetic3d) cosmetic3d->SetActive(true);
}

void BridgeBeam::ResetToSetup() {
    // Read before the reset steps below run, and kept for the last two checks, which bring back
    // the solid part of an end that broke.
    bool brokeEnd = Break1 && Break1->Broken;
    bool brokeStart = Break2 && Break2->Broken;
    // The ends must have their own bodies and parent again before ResetPhysics puts each part
    // back.
    SplitEnds();
    if (Transform* ab = transform->Find("ArrowBase"))
        if (auto* arrow = ab->gameObject->GetComponent<ArrowControl>()) arrow->OnArrow();
    if (!CableBeam)
        if (auto* mt = ComponentOf<MoveTrigger>(PointTrigger)) mt->InSetup();
    if (!IsCable && !Hydraulic && !RevHydraulic)
        if (auto* fc = ComponentOf<FixedController>(StartObj)) fc->InSetup();
    if (ActiveCollider)
        if (auto* cc = ComponentOf<ColliderControl>(EndObj)) cc->InSetup();
    if (Road && MtrRoad) MtrRoad->AllOff();
    if (!Road && !CableBeam && !Steel1 && !Steel2)
        if (auto* h = GetComponent<HydraulicOnoff>()) h->OffExcuteHydro();
    if ((Steel1 || Steel2) && MtrSteel1) MtrSteel1->AllOff();
    // The solid model belongs to the run: left on, beams drawn before a run would stay solid
    // while those drawn after it are flat.
    if (cosmetic3d) cosmetic3d->SetActive(false);
    if (!NonHydroMap) {
        for (GameObject* co : {CheckObj.get(), CheckObj2.get()})
            if (auto* c = ComponentOf<CheckerPoint>(co)) {
                if (c->Broken)
                    c->DrawBroke();
                else
                    c->Draw();
            }
    } else {
        for (PointDetect3DNon* n : {NonBreak1.get(), NonBreak2.get()})
            if (n) {
                // A broken end takes its own path back to the drawn form, so Broken must still
                // hold the result of the run here.
                if (n->Broken)
                    n->DrawBroke();
                else
                    n->Draw();
            }
    }
    if (IsCable)
        if (auto* line = GetComponent<OnLineDisabled>()) line->InlineOff();
    // Parts that were hidden during the run come back before their poses are reset.
    for (GameObject* go : {EndObj.get(), StartObj.get(), BeamObj.get()})
        if (go) go->SetActive(true);
    AltBreak = false;
    for (GameObject* go : {beam.get(), pointStart.get(), pointEnd.get()})
        if (auto* rp = ComponentOf<ResetPhysics>(go)) rp->Reset();
    if (auto* c = ComponentOf<CheckerPoint>(CheckObj)) c->Draw();
    if (auto* c = ComponentOf<CheckerPoint>(CheckObj2)) c->Draw();
    Drop = false;
    if (beamStartJoint) Destroy(beamStartJoint.get());
    if (beamEndJoint) Destroy(beamEndJoint.get());
    if (IsRoad2 && beam)
        if (auto* box = beam->GetComponent<BoxCollider>()) Destroy(box);
    SetKinematic(pointStart, true);
    SetKinematic(pointEnd, true);
    // The bar is derived from the two ends, so this comes after they are reset; earlier, it would
    // be laid along their positions from the run.
    PositionBeam();
    // Undoes Break, which hides the renderers of both ends.
    for (GameObject* go : {pointStart.get(), pointEnd.get()})
        if (auto* r = ComponentOf<Renderer>(go)) r->SetEnabled(true);
    BeamState = 1;
    BeamAppereanceState = 0;
    if (brokeStart)
        if (auto* h = ComponentOf<HingeController>(StartObj); h && h->Pack3D) h->Pack3D->SetActive(true);
    if (brokeEnd)
        if (auto* h = ComponentOf<HingeController>(EndObj); h && h->Pack3D) h->Pack3D->SetActive(true);
}

// Every sphere on an end is switched, because OnEnable may have added one beside the end's own.
void BridgeBeam::AllowSnapping() {
    for (GameObject* go : {StartObj.get(), pointEnd.get()})
        for (auto* s : go ? go->GetComponents<SphereCollider>() : std::vector<SphereCollider*>{}) s->SetEnabled(true);
}

void BridgeBeam::NotAllowSnapping() {
    for (GameObject* go : {StartObj.get(), pointEnd.get()})
        for (auto* s : go ? go->GetComponents<SphereCollider>() : std::vector<SphereCollider*>{}) s->SetEnabled(false);
}

// Only marks the beam and hides its ends; bodies and joints are left alone. ResetToSetup clears
// the mark and shows the ends again.
void BridgeBeam::Break() {
    AltBreak = true;
    for (GameObject* go : {pointStart.get(), pointEnd.get()})
        if (auto* r = ComponentOf<Renderer>(go)) r->SetEnabled(false);
}

// The arrow is only hidden here, and ResetToSetup shows it again after the run.
void BridgeBeam::Arrow() {
    if (Transform* ab = transform->Find("ArrowBase"))
        if (auto* arrow = ab->gameObject->GetComponent<ArrowControl>()) arrow->OffArrow();
}

// Unlike Arrow(), this removes the arrow's helper parts for good, so it belongs to the release and
// not to a phase switch.
void BridgeBeam::Arooww() {
    if (Transform* ab = transform->Find("ArrowBase"))
        if (auto* arrow = ab->gameObject->GetComponent<ArrowControl>()) arrow->DestroyArrow();
}

}  // namespace sw
