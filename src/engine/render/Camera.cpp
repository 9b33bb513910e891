/*
 * Turns points between world, viewport and screen space for a camera, and builds its view and
 * projection matrices. Each live camera sits in one shared registry from construction to
 * destruction, and Main() and AllCameras() filter that list on every call. The screen conversions
 * only scale by the screen size and leave the rest to the viewport ones, which share HalfExtents()
 * for the size of the view. Position and rotation are read from the transform at the time of the
 * call, so nothing is cached.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace sw {

namespace {
// Cameras in creation order; kept here so Main() does not walk every component each call.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

bool Usable(const Camera* c) {
    return c->IsAlive() && !c->IsDestroyed() && c->Enabled() && c->gameObject &&
           c->gameObject->ActiveInHierarchy();
}
}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::Main() {
    for (Camera* c : Registry())
        if (Usable(c) && c->gameObject->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (Usable(c)) out.push_back(c);
    return out;
}

float Camera::Aspect() const {
    if (Screen::width <= 0 || Screen::height <= 0) return 1;
    return static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
}

void Camera::HalfExtents(float& halfWidth, float& halfHeight) const {
    // A 60 degree field gives tan(30) = 0.577 at distance 1, and a 16:9 screen widens that to
    // 1.026; the perspective conversions then scale it by depth.
    halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f);
    halfWidth = halfHeight * Aspect();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 local = transform->Rotation().Inverse() * (world - transform->Position());
    float hw, hh;
    HalfExtents(hw, hh);
    if (!orthographic) {
        // Points on the eye plane have no projection; keep them finite and far off screen.
        float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
        hw *= z;
        hh *= z;
    }
    // The view's centre maps to 0.5: with an orthographic size of 5, local y 2.5 gives 0.5 + 0.5 *
    // 2.5 / 5 = 0.75. Behind a perspective eye z is negative, which mirrors x and y, so check z
    // before using them.
    return {0.5f + 0.5f * local.x / hw, 0.5f + 0.5f * local.y / hh, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    float hw, hh;
    HalfExtents(hw, hh);
    float scale = orthographic ? 1.0f : v.z;
    Vec3 local{(2 * v.x - 1) * hw * scale, (2 * v.y - 1) * hh * scale, v.z};
    return transform->Position() + transform->Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * Screen::width, v.y * Screen::height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    float w = Screen::width > 0 ? static_cast<float>(Screen::width) : 1.0f;
    float h = Screen::height > 0 ? static_cast<float>(Screen::height) : 1.0f;
    return ViewportToWorldPoint({s.x / w, s.y / h, s.z});
}

Ray Camera::ViewportPointToRay(Vec3 v) const {
    Vec3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // A perspective ray runs from the eye through the near-plane point, so nearClipPlane must not
    // be 0: origin would be the eye itself and leave no direction.
    Vec3 dir = orthographic ? transform->Forward() : (origin - transform->Position()).Normalized();
    return {origin, dir.Normalized()};
}

Ray Camera::ScreenPointToRay(Vec3 s) const {
    float w = Screen::width > 0 ? static_cast<float>(Screen::width) : 1.0f;
    float h = Screen::height > 0 ? static_cast<float>(Screen::height) : 1.0f;
    return ViewportPointToRay({s.x / w, s.y / h, 0});
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // GL's view space is right-handed and looks along -z; ours looks along +z, so mirror z.
    Matrix4x4 pose = Matrix4x4::TRS(transform->Position(), transform->Rotation(), Vec3::One());
    return Matrix4x4::Scale({1, 1, -1}) * pose.Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        float hh = orthographicSize, hw = orthographicSize * Aspect();
        return Matrix4x4::Orthographic(-hw, hw, -hh, hh, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vec2 MainCameraScreenPoint(Vec3 world) {
    Camera* cam = Camera::Main();
    if (!cam) return {world.x, world.y};
    const Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace sw
