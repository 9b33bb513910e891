/*
 * Copies a theme into the renderer's global settings while enabled, draws stars as camera-facing
 * quads and drifts clouds along x. LateUpdate and StarField::Collect both measure from kWorldFar:
 * the far plane lies one unit past it and the stars at most half a unit past it, so a change to
 * one offset has to respect the other.
 */
#include "presentation/look/WorldLook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "presentation/look/Noise.h"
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
}

void WorldLook::OnEnable() {
    Apply(theme);
}

void WorldLook::OnDisable() {
    RenderSettings::Reset();
}

void WorldLook::LateUpdate() {
    if (Camera* cam = Camera::Main()) {
        // With kWorldFar at 46, a camera at z -10 gets 46 + 10 + 1 = 57; one at z 5 would get 42
        // and is held at 45.
        float reach = kWorldFar - cam->transform->Position().z + 1;
        cam->farClipPlane = std::max(reach, 45.0f);
    }
}

void StarField::Collect(RenderQueue& queue) const {
    const CameraState& cam = queue.camera;
    // The first two rows of the view matrix's rotation are the camera's right and up axes in world
    // space, so quads built from them face the screen.
    const Vec3 right{cam.view.m[0], cam.view.m[4], cam.view.m[8]};
    const Vec3 up{cam.view.m[1], cam.view.m[5], cam.view.m[9]};
    Texture2D* tex = ParticleRenderer::SoftSpot().get();
    if (!tex->Id()) tex->Apply();
    const uint32_t first = queue.IndexCount();
    for (int i = 0; i < count; ++i) {
        // Directions over the upper sky in front of the stage.
        float az = (Hash(i, 1, seed) - 0.5f) * 2.4f, el = 0.04f + 0.9f * std::pow(Hash(i, 2, seed), 0.8f);
        Vec3 dir{std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el)};
        // Just beyond the farthest scenery and short of the far plane, so hills and towers
        // stand in front of them.
        float reach = (kWorldFar + 0.5f - cam.position.z) / std::max(dir.z, 0.3f);
        // Where dir.z is at least 0.3 the star lands exactly at z 46.5. The floor of 0.3 bounds
        // the distance for steep sideways directions, whose stars end up nearer than that.
        Vec3 at = cam.position + dir * reach;
        // Scaling by reach keeps a star's apparent size independent of its distance; the product
        // of two hashes makes large stars rarer than small ones.
        float size = reach * (0.0022f + 0.0035f * Hash(i, 3, seed) * Hash(i, 4, seed));
        // Stars dim towards the horizon: below an elevation of 1/6 radian the last factor drops
        // under 1, down to 0.24 at 0.04.
        float b = brightness * (0.45f + 0.55f * Hash(i, 5, seed)) * std::min(1.0f, el * 6);
        Color c(b, b, b * (0.9f + 0.2f * Hash(i, 6, seed)), 1);
        uint32_t base = queue.BaseVertex();
        queue.AddVertex({at - right * size - up * size, {0, 1}, c});
        queue.AddVertex({at - right * size + up * size, {0, 0}, c});
        queue.AddVertex({at + right * size + up * size, {1, 0}, c});
        queue.AddVertex({at + right * size - up * size, {1, 1}, c});
        queue.AddTriangle(base, base + 1, base + 2);
        queue.AddTriangle(base, base + 2, base + 3);
    }
    queue.EndGeometry(this, first, tex->Id(), true, Vec3{cam.position.x, cam.position.y, kWorldFar});
}

void CloudDrift::Update() {
    for (Transform* t : clouds) {
        Vec3 p = t->Position();
        // Nearer clouds move slower: the factor is 0.7 at z 36 and 1.0 at z 44.
        p.x += speed * Time::deltaTime * (0.7f + 0.3f * (p.z - 36) / 8);
        // Subtracting the span keeps the overshoot, so the clouds hold their spacing: with a span
        // of 140, 70.1 becomes -69.9.
        if (p.x > span / 2) p.x -= span;
        t->SetPosition(p);
    }
}

}  // namespace sw::look
