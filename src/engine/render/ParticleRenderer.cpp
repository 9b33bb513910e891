/*
 * Simulates particles and turns them into quads. Update picks the clock and calls Advance, which
 * moves, ages and removes particles; Collect then only reads them and writes one blended item into
 * the queue. That item has a single depth, the average particle position, so the batch sorts
 * against other transparent items as a whole.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"

namespace sw {

std::shared_ptr<Texture2D> ParticleRenderer::SoftSpot() {
    // Built on the first call and shared afterwards.
    static const std::shared_ptr<Texture2D> spot = [] {
        constexpr int n = 32;
        auto t = std::make_shared<Texture2D>(n, n, Color::Clear());
        t->repeat = false;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Smooths the falloff at both ends: alpha is near 1 in the middle, 0.5 halfway out
                // and 0 from the rim to the corners, so the square never shows.
                t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
            }
        return t;
    }();
    return spot;
}

void ParticleRenderer::Emit(const Particle& p) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    particles_.push_back(p);
}

void ParticleRenderer::Advance(float dt) {
    if (dt <= 0 || particles_.empty()) return;
    // The clamp stops a large drag or a long step from turning the velocity round. Drag 2 over 0.1
    // s keeps 0.8 of it; drag 20 stops it.
    const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step already moves with the new speed.
        p.velocity = (p.velocity + gravity * (p.gravityScale * dt)) * keep;
        p.position += p.velocity * dt;
        if (p.position.y < floorY) {
            p.position.y = floorY;
            // Landing removes the fall and keeps 30% of the sideways speed, so a particle pushed
            // into the floor again on later steps soon stops sliding.
            p.velocity = {p.velocity.x * 0.3f, 0, p.velocity.z * 0.3f};
        }
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

void ParticleRenderer::Update() {
    Advance(scaledTime ? Time::deltaTime : Time::unscaledDeltaTime);
}

void ParticleRenderer::Collect(RenderQueue& queue) const {
    if (particles_.empty()) return;
    const CameraState& cam = queue.camera;
    // The camera's own right and up axes (rows of the view matrix).
    const Vec3 right{cam.view.m[0], cam.view.m[4], cam.view.m[8]};
    const Vec3 up{cam.view.m[1], cam.view.m[5], cam.view.m[9]};
    const Vec3 forward = cam.forward.Normalized();
    Color tint = material ? material->DrawColor() : Color::White();
    Texture2D* tex = texture ? texture.get() : SoftSpot().get();
    // The id must be in place before EndGeometry reads it below, as 0 there means plain colour.
    if (!tex->Id()) tex->Apply();

    // Everything added from this index on becomes the batch's item.
    uint32_t first = queue.IndexCount();
    Vec3 center;
    for (const Particle& p : particles_) {
        // The lower bound on life avoids dividing by zero.
        float t = std::clamp(p.age / std::max(p.life, 1e-4f), 0.0f, 1.0f);
        float half = 0.5f * (p.startSize + (p.endSize - p.startSize) * t);
        Color c = Color::Lerp(p.startColor, p.endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        Vec3 along = up, side = right;
        float length = half;
        if (p.stretch > 0) {
            // Only motion across the view can show as a streak. A particle flying straight at the
            // camera has almost none, so it stays a plain quad instead of dividing by a speed near
            // zero.
            Vec3 v = p.velocity - forward * Vec3::Dot(p.velocity, forward);
            float speed = v.Magnitude();
            if (speed > 1e-3f) {
                along = v / speed;
                side = Vec3::Cross(along, forward).Normalized();
                // Both ends move out: speed 10 with stretch 0.05 adds 0.25 to each, 0.5 in total.
                length = half + 0.5f * speed * p.stretch;
            }
        }
        uint32_t base = queue.BaseVertex();
        queue.AddVertex({p.position - side * half - along * length, {0, 1}, c});
        queue.AddVertex({p.position - side * half + along * length, {0, 0}, c});
        queue.AddVertex({p.position + side * half + along * length, {1, 0}, c});
        queue.AddVertex({p.position + side * half - along * length, {1, 1}, c});
        queue.AddTriangle(base, base + 1, base + 2);
        queue.AddTriangle(base, base + 2, base + 3);
        center += p.position;
    }
    queue.EndGeometry(this, first, tex->Id(), true, center / static_cast<float>(particles_.size()));
}

}  // namespace sw
