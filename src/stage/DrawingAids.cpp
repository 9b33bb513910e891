/*
 * Small helpers of the editing screen: some poll a referenced object each frame and write the
 * result to a line, a transform or a public field, others act once when called. Several look up an
 * unset reference in Start, and an Update that depends on a reference does nothing while it is
 * missing. The helpers do not call each other, apart from the parent that mirrors its children in
 * depth.
 */
#include "stage/DrawingAids.h"

#include <cmath>

#include "camera/PerspectivePan.h"
#include "engine/core/Hierarchy.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "simulation/CabelComponentChild.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "vehicles/SlowMotion.h"

namespace sw {

namespace {
constexpr float kDegrees = 57.29577951308232f;
}

void PressDraw::Draw() {
    SlowMotion::SetTimeScale(1);
}

void MouseHold::Update() {
    if (Point2d && Point2d->ActiveSelf() != Pressed) Point2d->SetActive(Pressed);
}

void ButtonWait::Wait() {
    if (!ButtonTarget) return;
    if (auto* b = ButtonTarget->GetComponent<Button>()) b->interactable = false;
    if (auto* t = ComponentOf<Text>(ChildOf(ButtonTarget, 0))) {
        t->text = TextWait;
        t->fontSize = static_cast<int>(std::lround(SizeFont));
    }
}

Vec3 MousePointer::WholeUnits(Vec3 v) {
    // Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2, so the snapping cells
    // stay equally wide across the origin.
    return {std::floor(v.x + 0.5f), std::floor(v.y + 0.5f), std::floor(v.z + 0.5f)};
}

void MousePointer::Update() {
    auto* cam = GetComponent<Camera>();
    if (!cam || !mousePointer) return;
    const Ray ray = cam->ScreenPointToRay(Input::MousePosition());
    RaycastHit hit;
    const Vec3 at = Physics::Raycast(ray, hit) ? hit.point : ray.origin;
    mousePointer->transform.SetPosition(WholeUnits(at));
}

void Line::Start() {
    if (GameObject* t = GameObject::Find("target")) target = &t->transform;
    if (!line) line = GetComponent<LineRenderer>();
    // Update writes points 0 and 1, so both must exist before it runs.
    if (line) line->SetPositionCount(2);
}

void Line::Update() {
    if (!line || !target) return;
    line->SetPosition(0, transform->Position());
    line->SetPosition(1, target->Position());
    distance = Vec3::Distance(transform->Position(), target->Position());
}

void LineDraw::Update() {
    if (!line || !Obj1 || !Obj2) return;
    // Only ever grows the line; points beyond the second stay as they are.
    if (line->PositionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, Obj1->Position());
    line->SetPosition(1, Obj2->Position());
}

void LineCopy::Update() {
    // Switches the reference and copies no points; it is not switched back when OnOff2 clears.
    if (Setup && Setup->OnOff2) ThisLine = OtherLine;
}

void LineDisable::ExcuteLine() {
    if (line) line->SetEnabled(true);
    if (thisline) thisline->SetEnabled(false);
}

void LineOFF::Start() {
    if (!DariSnap) DariSnap = FindObjectOfType<BridgeBeam>();
}

void LineOFF::Update() {
    if (!DariSnap) return;
    SnapLine = DariSnap->Delete;
    if (SnapLine)
        if (auto* l = ComponentOf<LineRenderer>(pointStart.get())) l->SetEnabled(false);
}

void Angle::Update() {
    if (!other) return;
    const Vec3 d =
        other->transform.InverseTransformDirection(other->transform.Position() - transform->Position());
    // Depth is ignored. The result lies between -180 and 180.
    angle1 = std::atan2(d.y, d.x) * kDegrees;
}

void AngleCheck::Update() {
    if (!x || !y) return;
    const Vec3 a = x->LocalPosition(), b = y->LocalPosition();
    // The added 90 lays the local y axis, not x, along the line. With x at (0, 0) and y at (2, 0)
    // the angle is 90 and the midpoint (1, 0).
    angle = std::atan2(b.y - a.y, b.x - a.x) * kDegrees + 90;
    Position = (a + b) * 0.5f;
    if (Beam) transform->SetLocalScale(Beam->LocalScale());
    transform->SetLocalPosition(Position);
    transform->SetLocalRotation(Quat::Euler(0, 0, angle));
}

void KoordinatY::Start() {
    if (!Beam) Beam = FindObjectOfType<BridgeBeam>();
}

void KoordinatY::Update() {
    if (!Beam) return;
    // A length of 2 gives 0.1 - 2 * 0.145 = -0.19.
    CurrentY = YFor(Beam->Length);
    transform->SetLocalPosition({0, CurrentY, 0.75f});
}

void CekYposition::Update() {
    CekPosition = transform->LocalPosition().y;
}

void ScalePoint::Start() {
    if (!ScaleSource) ScaleSource = FindObjectOfType<PerspectivePan>();
    base_ = transform->LocalScale();
}

void ScalePoint::Update() {
    if (!ScaleSource) return;
    // Taken from the starting scale, so the shrinking does not add up over frames: base 1,
    // Increase 3 and IncreaseX 0.1 give 0.7.
    const float less = ScaleSource->Increase * IncreaseX;
    transform->SetLocalScale({base_.x - less, base_.y - less, base_.z - less});
}

void InverseScaleChild::ChangeScale() {
    Scale = transform->LocalScale();
    // A second call restores the original sign.
    transform->SetLocalScale({Scale.x, Scale.y, -Scale.z});
}

void InversScaleParents::ChangeScale2() {
    for (InverseScaleChild* c : GetComponentsInChildren<InverseScaleChild>(true)) c->ChangeScale();
}

}  // namespace sw
