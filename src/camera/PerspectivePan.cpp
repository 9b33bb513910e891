#include "camera/PerspectivePan.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "stage/BridgeSetup.h"

namespace sw {

namespace {

// The lower bound wins when the bounds cross (a window narrower than nothing).
float ClampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void PerspectivePan::Awake() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>(true);
    if (!cam) cam = GetComponent<Camera>();
}

void PerspectivePan::OnEnable() {
    // A flight hands the camera back at the view's own distance: zoom on from there, not from
    // wherever the zoom stood before it.
    CurrentZoom = transform->LocalPosition().z;
    Increase = ClampLowFirst(CurrentZoom - zoomOutMin, 0, zoomOutMax - zoomOutMin);
    // A press held through the flight did not start here: it must not jerk the view.
    panPress_ = false;
    dragPress_ = false;
}

void PerspectivePan::ZoomStop() {
    StopPan = true;
    zoomlocked = true;
}

void PerspectivePan::ZoomStart() {
    StopPan = false;
    zoomlocked = false;
}

bool PerspectivePan::SnapAllowed() const { return Setup && Setup->AllowSnap; }

void PerspectivePan::dragOn() {
    if (!zoomlocked && SnapAllowed()) StopPan = false;
}

void PerspectivePan::dragOff() {
    if (!zoomlocked && SnapAllowed()) StopPan = true;
}

void PerspectivePan::OriginZoom() {
    CurrentZoom = zoomOutMin;
}

Vec3 PerspectivePan::WorldAt(Vec2 screen, float z) const {
    if (!cam) return {screen.x, screen.y, z};
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    if (ray.direction.z == 0) return ray.origin;
    return ray.GetPoint((z - ray.origin.z) / ray.direction.z);
}

Vec3 PerspectivePan::GetWorldPosition(float z) const {
    Vec3 p = Input::MousePosition();
    return WorldAt({p.x, p.y}, z);
}

void PerspectivePan::MoveBy(Vec3 worldDelta) {
    transform->SetPosition(transform->Position() + Vec3{worldDelta.x, worldDelta.y, 0});
}

void PerspectivePan::ZoomAbout(float steps, Vec2 screenPivot) {
    CurrentZoom += steps;
    Increase += steps;
    // The point under the pivot stays there: move in along its ray, not along the view's axis.
    Vec3 before = WorldAt(screenPivot, groundZ);
    Vec3 local = transform->LocalPosition();
    local.z = ClampLowFirst(CurrentZoom, zoomOutMin, zoomOutMax);
    transform->SetLocalPosition(local);
    MoveBy(before - WorldAt(screenPivot, groundZ));
}

void PerspectivePan::KeepInWindow() {
    const float k = WindowScale();
    // The window widens about its middle, so a window off the origin does not drift as it grows.
    const float cx = (PosXOutMin + PosXOutMax) / 2, hx = (PosXOutMax - PosXOutMin) / 2 * k;
    Vec3 p = transform->LocalPosition();
    p.x = ClampLowFirst(p.x, cx - hx, cx + hx);
    const float hy = std::fabs(PosYOutMax - PosYOutMin) / 2 * k;
    if (Setup && Setup->OnOff2) {
        const float c = CamTarget ? CamTarget->transform.LocalPosition().y : (PosYOutMin + PosYOutMax) / 2;
        p.y = ClampLowFirst(p.y, c - hy, c + hy);
    } else {
        const float cy = (PosYOutMin + PosYOutMax) / 2;
        p.y = ClampLowFirst(p.y, cy - hy, cy + hy);
    }
    p.z = CurrentZoom;
    transform->SetLocalPosition(p);
}

void PerspectivePan::Update() {
    const bool overUi = EventSystem::IsPointerOverGameObject();

    if (Input::GetMouseButtonDown(0)) {
        touchStart = GetWorldPosition(groundZ);
        panPress_ = !overUi;
        pressFrame_ = Time::frameCount;
    }
    if (Input::TouchCount() == 0) CekTouch = 0;

    if (Input::TouchCount() == 2) {
        ZoomAbout(kPinchStep * Input::PinchDelta(), Input::PinchCenter());
        CekTouch = 2;
    } else if (Input::GetMouseButton(0)) {
        // A press on a snap point makes a beam, which holds the view (ZoomStop) from its first
        // frame, the frame after the press: the view waits that frame out, so the beam draws.
        const bool beamHadItsFrame = Time::frameCount >= pressFrame_ + 2;
        if (panPress_ && beamHadItsFrame && CekTouch == 0 && !StopPan)
            MoveBy(touchStart - GetWorldPosition(groundZ));
    }

    // The right and middle buttons only ever pan: no drawing to tell apart, so the drag toggle
    // does not apply; a beam being drawn or a camera slide still holds the view.
    if (Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(2)) {
        dragStart_ = GetWorldPosition(groundZ);
        dragPress_ = !overUi;
    }
    if (!Input::AnySecondaryButton()) dragPress_ = false;
    if (dragPress_ && !Input::GetMouseButton(0) && !zoomlocked && !onMovingCamera)
        MoveBy(dragStart_ - GetWorldPosition(groundZ));

    const float wheel = Input::MouseScrollDelta().y;
    if (wheel != 0 && !overUi) {
        Vec3 p = Input::MousePosition();
        ZoomAbout(wheel > 0 ? 1.0f : -1.0f, {p.x, p.y});
    }

    CurrentZoom = ClampLowFirst(CurrentZoom, zoomOutMin, zoomOutMax);
    Increase = ClampLowFirst(Increase, 0, zoomOutMax - zoomOutMin);
    KeepInWindow();

    if (Setup && !Setup->AllowSnap && !onMovingCamera) StopPan = false;
}

}  // namespace sw
