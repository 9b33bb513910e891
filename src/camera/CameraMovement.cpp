/*
 * Turns the slider into a camera yaw and a sideways shift of the pan window. OnSlide computes both
 * from the angles and window that OnEnable recorded, not from their current values, so repeated
 * slider events do not add up. OnDisable writes the recorded window back. The drag orbit is a
 * separate path that reads the camera's own yaw on each call.
 */
#include "camera/CameraMovement.h"

#include <algorithm>
#include <cmath>

#include "camera/PerspectivePan.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"

namespace sw {

void CameraMovement::Awake() {
    if (!cam) cam = GetComponent<Camera>();
    if (!PersPan) PersPan = GetComponent<PerspectivePan>();
    SetZero = false;
    if (cam) prevQuer = cam->transform->LocalEulerAngles();
}

void CameraMovement::OnEnable() {
    if (SlideMove && !listening_) {
        listening_ = true;
        Ref<CameraMovement> self(this);
        // The listener outlives a disable, so listening_ keeps a second enable from adding
        // another.
        SlideMove->onValueChanged.AddListener([self](float v) {
            if (self && self->IsActiveAndEnabled()) self->OnSlide(v);
        });
    }
    if (SlideMove) LastSlideValue = SlideMove->Value();
    // The window is the stage's once the camera is framed for this window: take it now, not
    // when the scene was made.
    if (PersPan) {
        PosXmin = PersPan->PosXOutMin;
        PosXmax = PersPan->PosXOutMax;
        distanceXpersPan = std::fabs(PosXmax - PosXmin);
        recorded_ = true;
    }
    if (cam) prevQuer = cam->transform->LocalEulerAngles();
}

void CameraMovement::OnDisable() {
    // Left shifted, the building view's window would stay off to one side.
    if (PersPan && recorded_) {
        // Without the recorded_ check, a disable before any recording would set the window to
        // zeros.
        PersPan->PosXOutMin = PosXmin;
        PersPan->PosXOutMax = PosXmax;
    }
    ValueRotate = 0;
}

void CameraMovement::OnSlide(float v) {
    // With Multiplier 40, v = 0.75 gives 10 degrees and v = 0 gives -20.
    ValueRotate = (v - 0.5f) * Multiplier;
    if (cam) cam->transform->SetLocalEulerAngles({prevQuer.x, prevQuer.y + ValueRotate, prevQuer.z});
    if (PersPan) {
        // Both edges move equally, keeping the width: a window of -4 to 4 at v = 0.75 becomes -6
        // to 2.
        PersPan->PosXOutMin = PosXmin - distanceXpersPan * (v - 0.5f);
        PersPan->PosXOutMax = PosXmax - distanceXpersPan * (v - 0.5f);
    }
}

void CameraMovement::Intilize_MoveCamera() {
    if (!SlideMove) return;
    const float v = SlideMove->Value();
    if (v != LastSlideValue) Arah = v > LastSlideValue ? 1 : -1;
    LastSlideValue = v;
    // Past the limit only movement back is accepted: at 35 degrees with a limit of 30, Arah must
    // be -1.
    const bool backTowardZero = (CurrentAngle > 0 && Arah < 0) || (CurrentAngle < 0 && Arah > 0);
    if (std::fabs(CurrentAngle) <= LimitAngle || backTowardZero) ChangeCamera();
}

void CameraMovement::ChangeCamera() {
    if (!cam) return;
    Transform* t = cam->transform;
    if (!SetZero) {
        // First use: a slight look down on the bridge.
        t->SetLocalEulerAngles({15, 0, 0});
        SetZero = true;
    }
    float yaw = t->LocalEulerAngles().y;
    // Maps 0..360 to a signed angle, 350 becoming -10, so one limit serves both sides.
    CurrentAngle = yaw > 180 ? yaw - 360 : yaw;
    if (!Input::GetMouseButton(0) || !target) return;
    const float moved = Input::MouseDelta().x / static_cast<float>(std::max(Screen::width, 1));
    previousPosition = newPosition;
    newPosition = previousPosition + Vec3{moved, 0, 0};
    direction = previousPosition - newPosition;
    rotationAroundYAxis = -180.0f * Multiplier * moved;
    // Order matters: go to the target, turn, then back off along the new forward direction, which
    // keeps the distance constant.
    t->SetPosition(target->transform.Position());
    t->SetRotation(Quat::AngleAxis(rotationAroundYAxis, Vec3::Up()) * t->Rotation());
    t->SetPosition(t->Position() - t->Forward() * distanceToTarget);
}

}  // namespace sw
