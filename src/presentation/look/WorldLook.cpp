#include "presentation/look/WorldLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "presentation/look/World.h"

namespace sw::look {

void WorldLook::Apply(const Theme& t) {
    RenderSettings::ambientLight = t.ambient;
    RenderSettings::fog = true;
    RenderSettings::fogColor = t.fogColor;
    RenderSettings::fogStartDistance = t.fogStart;
    RenderSettings::fogEndDistance = t.fogEnd;
    SkySettings& sky = RenderSettings::sky;
    sky.enabled = true;
    sky.top = t.skyTop;
    sky.horizon = t.skyHorizon;
    sky.bottom = t.skyBottom;
    sky.glow = t.sunGlow;
    sky.sunDirection = t.sunDirection.Normalized();
    sky.glowTightness = t.glowTightness;
    sky.stars = t.stars;
}

void WorldLook::OnEnable() {
    Apply(theme);
}

void WorldLook::OnDisable() {
    RenderSettings::Reset();
}

void WorldLook::LateUpdate() {
    if (Camera* cam = Camera::Main()) {
        float reach = kWorldFar - cam->transform->Position().z + 1;
        cam->farClipPlane = std::max(reach, 45.0f);
    }
}

void CloudDrift::Update() {
    for (Transform* t : clouds) {
        Vec3 p = t->Position();
        p.x += speed * Time::deltaTime * (0.7f + 0.3f * (p.z - 36) / 8);
        if (p.x > span / 2) p.x -= span;
        t->SetPosition(p);
    }
}

}  // namespace sw::look
