#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace sw {

float Canvas::ScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0)
        return 1;
    // Mixed in log space so that doubling one side and halving the other keeps the scale at 1.
    float logW = std::log2(Screen::width / referenceResolution.x);
    float logH = std::log2(Screen::height / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(logW + (logH - logW) * m);
}

namespace {

// Where a world point appears on the screen (pixels, origin bottom left), if in front of the camera.
bool ScreenPointOf(Vec3 world, Vec2& out) {
    Camera* cam = Camera::Main();
    if (!cam) return false;
    Vec3 p = cam->WorldToScreenPoint(world);
    if (!(p.z > cam->nearClipPlane) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    out = {p.x, p.y};
    return true;
}

}  // namespace

UiSpace Canvas::Space() const {
    float s = ScaleFactor();
    UiSpace space;
    space.rect = {0, 0, Screen::width / s, Screen::height / s};
    space.scale = {s, s};
    Vec2 at;
    if (followWorld && ScreenPointOf(transform->Position(), at))
        space.rect = {at.x / s - worldAreaSize.x / 2, at.y / s - worldAreaSize.y / 2, worldAreaSize.x,
                      worldAreaSize.y};
    return space;
}

bool Canvas::InView() const {
    Vec2 at;
    return !followWorld || ScreenPointOf(transform->Position(), at);
}

bool Canvas::IsRoot() const {
    for (Transform* t = transform->Parent(); t; t = t->Parent())
        if (t->gameObject->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOf(const GameObject* go) {
    Canvas* found = nullptr;
    for (const Transform* t = go ? &go->transform : nullptr; t; t = t->Parent())
        if (auto* c = t->gameObject->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace sw
