#include "camera/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "camera/PerspectivePan.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace sw {

namespace {

float HalfTan(float fieldOfViewDeg) {
    return std::tan(fieldOfViewDeg * kDeg2Rad * 0.5f);
}

// The smallest window the pan keeps: enough to nudge the view at the farthest zoom.
constexpr float kLeastReach = 0.5f;
// How deep behind the bridge plane the camera sees from its farthest zoom.
constexpr float kSeenBehind = 30;

bool Near(Vec3 at, Vec3 view, float groundZ) {
    const float tolerance = std::fmax(0.01f * std::fabs(view.z - groundZ), 0.01f);
    return std::fabs(at.x - view.x) <= tolerance && std::fabs(at.y - view.y) <= tolerance &&
           std::fabs(at.z - view.z) <= tolerance;
}

}  // namespace

ViewRect ViewRect::Union(const ViewRect& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
            {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
}

ViewRect ViewRect::Grown(Vec2 margin) const {
    return {min - margin, max + margin};
}

void CameraFraming::Start() {
    WidenToPlatforms();
    Apply();
}

void CameraFraming::Update() {
    if (Screen::width != screenW_ || Screen::height != screenH_) Apply();
    // The stage parks what it keeps out of sight (the moored ship) 36 and more behind the bridge.
    if (Cam && Pan) Cam->farClipPlane = std::fabs(Cam->transform->Position().z - Pan->groundZ) + kSeenBehind;
}

void CameraFraming::WidenToPlatforms() {
    // The traffic waits on these slabs; the run is watched from its first wheel turn.
    GameObject* platforms = GameObject::Find("LandasanMobil");
    if (!platforms) return;
    for (Transform* slab : platforms->transform.Children()) {
        const Vec3 p = slab->Position(), s = slab->LossyScale();
        const Vec2 from{p.x - s.x / 2 - 1, p.y}, to{p.x + s.x / 2 + 1, p.y};
        if (BuildViewToPlatforms) BuildView = BuildView.Union({from, to});
        if (TestViewToPlatforms) TestView = TestView.Union({from, to});
    }
}

void CameraFraming::Apply() {
    screenW_ = Screen::width;
    screenH_ = Screen::height;
    if (!Cam || !Pan || !Target1 || !Target2) return;
    const float fov = Cam->fieldOfView;
    const float t = HalfTan(fov);
    const float a = Cam->Aspect();
    const float groundZ = Pan->groundZ;

    // The views keep clear of the interface's bands at the top and the bottom of the window.
    const float band = std::max(0.2f, 1 - InsetTop - InsetBottom);
    const float shift = InsetBottom - InsetTop;  // the band's middle above the window's, in half heights
    auto fit = [&](const ViewRect& r) { return std::max(r.Half().x / (t * a), r.Half().y / (t * band)); };
    // Room to spare in a tall window goes to the sky and the ground, but not past the ground's
    // underside.
    auto centre = [&](const ViewRect& r, float d) {
        const float half = d * t;
        const float lowest = Floor + half * (1 + shift), highest = r.min.y + half * band;
        const float middle = std::min(std::max(r.Center().y, lowest), highest);
        return Vec2{r.Center().x, middle - half * shift};
    };

    // Where the camera stood, so that a camera resting at a view moves with it.
    const Vec3 camAt = Pan->transform->LocalPosition();
    const bool atBuild = placed_ && Near(camAt, Target2->transform.LocalPosition(), groundZ);
    const bool atTest = placed_ && Near(camAt, Target1->transform.LocalPosition(), groundZ);

    const float buildDistance = fit(BuildView), testDistance = fit(TestView);
    const float far = std::max({buildDistance, testDistance, Farthest});
    const float nearest = std::clamp(Nearest, Cam->nearClipPlane + 0.1f, far);
    const Vec2 b = centre(BuildView, buildDistance), c = centre(TestView, testDistance);
    Target2->transform.SetLocalPosition({b.x, b.y, groundZ - buildDistance});
    Target1->transform.SetLocalPosition({c.x, c.y, groundZ - testDistance});
    Pan->zoomOutMin = groundZ - far;
    Pan->zoomOutMax = groundZ - nearest;
    Pan->CamTarget = Target1;

    ViewRect area = PanArea.Union(BuildView).Union(TestView);
    area.min.y = std::max(area.min.y, std::min(Floor, BuildView.min.y));
    const Vec2 mid = area.Center(), half = area.Half();
    // How far the view's centre may move at the farthest zoom, and at the nearest.
    const float rx0 =
        std::max({half.x - far * t * a, std::fabs(b.x - mid.x), std::fabs(c.x - mid.x), kLeastReach});
    const float ry0 = std::max({half.y - far * t, std::fabs(b.y - mid.y), kLeastReach});
    const float rx1 = std::max(half.x - nearest * t * a, rx0);
    const float ry1 = std::max(half.y - nearest * t, ry0);
    const float steps = far - nearest;
    Pan->PosXOutMin = mid.x - rx0;
    Pan->PosXOutMax = mid.x + rx0;
    Pan->PosYOutMin = mid.y - ry0;
    Pan->PosYOutMax = mid.y + ry0;
    // One rate for both axes: the axis that needs more sets it, the other reaches a little past.
    Pan->MultiplyIncrease = steps > 0 ? (std::max(rx1 / rx0, ry1 / ry0) - 1) / steps : 0;

    GameObject* moveTo = nullptr;
    if (!placed_ || atBuild)
        moveTo = Target2;
    else if (atTest)
        moveTo = Target1;
    if (moveTo) {
        const Vec3 p = moveTo->transform.LocalPosition();
        Pan->transform->SetLocalPosition(p);
        Pan->CurrentZoom = p.z;
        Pan->Increase = std::clamp(p.z - Pan->zoomOutMin, 0.0f, Pan->zoomOutMax - Pan->zoomOutMin);
    }
    placed_ = true;
}

}  // namespace sw
