/*
 * Fills particle renderers with short bursts and steady streams, and holds the three components
 * that decide when. The Emit functions only pick starting values from a seeded random stream and
 * pass the particles on, so the same seed gives the same burst. Every component adds its own
 * renderer in Awake, which has to run before its later callbacks can emit. BreakSparks then fires
 * on being enabled, ParticleEmitter by elapsed time, and FinishCelebration on a change in the
 * run's result.
 */
#include "presentation/look/Effects.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "outcome/RunOutcome.h"
#include "presentation/look/Noise.h"

namespace sw::look {

namespace {

// A repeatable stream of 0..1 numbers.
struct Rng {
    uint32_t seed;
    uint32_t i = 0;
    float Next() { return Hash(static_cast<int>(i++), 17, seed); }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

bool Drawn() {
    return RenderSystem::Current() != nullptr;
}

// The material is made anew here, so changing it on one effect leaves the others alone. It must be
// transparent for the particles' fades to zero alpha to show.
ParticleRenderer* AddParticles(GameObject* go) {
    auto* p = go->AddComponent<ParticleRenderer>();
    auto m = std::make_shared<Material>(Color::White());
    m->transparent = true;
    m->unlit = true;
    p->material = m;
    return p;
}

}  // namespace

void EmitSparks(ParticleRenderer& into, Vec3 at, int count, uint32_t seed) {
    Rng r{seed};
    for (int i = 0; i < count; ++i) {
        float a = r.Range(0, 2 * kPi), speed = r.Range(2.5f, 9.0f);
        Particle p;
        p.position = at + Vec3{0, 0, -0.45f};
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed + 2.5f, r.Range(-2.0f, 0.5f)};
        p.life = r.Range(0.35f, 0.9f);
        p.startSize = r.Range(0.07f, 0.13f);
        p.endSize = 0.03f;
        p.startColor = Color(1, r.Range(0.85f, 1.0f), r.Range(0.5f, 0.8f), 1);
        p.endColor = Color(1, 0.35f, 0.05f, 0);
        p.stretch = 0.035f;
        into.Emit(p);
    }
    // A flash where the joint gave, gone in a blink.
    Particle flash;
    flash.position = at + Vec3{0, 0, -0.5f};
    flash.life = 0.16f;
    flash.startSize = 1.1f;
    flash.endSize = 0.4f;
    flash.startColor = Color(1, 0.95f, 0.7f, 1);
    flash.endColor = Color(1, 0.6f, 0.2f, 0);
    flash.gravityScale = 0;
    into.Emit(flash);
    // A puff of smoke where the joint tore.
    for (int i = 0; i < 6; ++i) {
        Particle p;
        p.position = at + Vec3{r.Range(-0.1f, 0.1f), r.Range(-0.1f, 0.1f), -0.5f};
        p.velocity = {r.Range(-0.4f, 0.4f), r.Range(0.6f, 1.4f), 0};
        p.gravityScale = -0.02f;
        p.life = r.Range(0.8f, 1.4f);
        p.startSize = 0.25f;
        p.endSize = 0.9f;
        p.startColor = Color(0.45f, 0.43f, 0.42f, 0.55f);
        p.endColor = Color(0.6f, 0.6f, 0.6f, 0);
        into.Emit(p);
    }
}

void EmitSplash(ParticleRenderer& into, Vec3 at, float size, uint32_t seed) {
    Rng r{seed};
    // Size adds droplets only up to 2, which bounds the cost of a large splash: 0.5 gives 80, 1
    // gives 110, and 2 or more gives 170.
    const int count = static_cast<int>(50 + 60 * std::min(size, 2.0f));
    for (int i = 0; i < count; ++i) {
        // One value sets both the start offset and the sideways speed, so a droplet born left of
        // the centre flies left and the spray opens like a fan.
        float spread = r.Range(-1.0f, 1.0f);
        Particle p;
        p.position = at + Vec3{spread * 0.6f * size, 0.05f, r.Range(-0.6f, 0.4f)};
        p.velocity = {spread * r.Range(0.8f, 2.8f), r.Range(3.0f, 8.0f) * std::sqrt(size),
                      r.Range(-0.8f, 0.6f)};
        p.life = r.Range(0.7f, 1.4f);
        p.startSize = r.Range(0.1f, 0.22f);
        p.endSize = 0.05f;
        p.startColor = Color(0.92f, 0.97f, 1, 0.95f);
        p.endColor = Color(0.75f, 0.88f, 1, 0);
        p.stretch = 0.02f;
        into.Emit(p);
    }
    // Foam that spreads on the surface.
    for (int i = 0; i < 10; ++i) {
        Particle p;
        p.position = at + Vec3{r.Range(-0.5f, 0.5f) * size, 0.05f, r.Range(-0.5f, 0.3f)};
        p.velocity = {r.Range(-1.2f, 1.2f), 0, 0};
        p.gravityScale = 0;
        p.life = r.Range(0.9f, 1.6f);
        p.startSize = 0.35f * size;
        p.endSize = 1.0f * size;
        p.startColor = Color(1, 1, 1, 0.7f);
        p.endColor = Color(0.9f, 0.95f, 1, 0);
        into.Emit(p);
    }
}

void EmitConfetti(ParticleRenderer& into, Vec3 at, int count, uint32_t seed) {
    Rng r{seed};
    const Color palette[5] = {Color(1, 0.84f, 0.1f), Color(0.2f, 0.75f, 1), Color(1, 0.3f, 0.45f),
                              Color(0.45f, 0.95f, 0.35f), Color(1, 1, 1)};
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = at + Vec3{r.Range(-0.4f, 0.4f), r.Range(0, 0.6f), r.Range(-0.8f, 0)};
        // Keeping 0.25 radians off the horizontal holds the sine near 0.25 or above, so no piece
        // starts downward.
        float a = r.Range(0.25f, kPi - 0.25f);
        float speed = r.Range(4, 9);
        p.velocity = {std::cos(a) * speed * 0.8f, std::sin(a) * speed, r.Range(-1.5f, 0.5f)};
        p.life = r.Range(1.6f, 2.6f);
        p.startSize = p.endSize = r.Range(0.08f, 0.14f);
        p.gravityScale = 0.35f;
        // The factor stays under 5 so that even a draw of exactly 1 gives index 4, the last
        // colour; 0.5 gives 2.495, cut to 2.
        Color c = palette[static_cast<int>(r.Next() * 4.99f)];
        p.startColor = c;
        p.endColor = Color(c.r, c.g, c.b, 0);
        into.Emit(p);
    }
}

void EmitFirework(ParticleRenderer& into, Vec3 at, Color color, uint32_t seed) {
    Rng r{seed};
    for (int i = 0; i < 70; ++i) {
        // The two angles make a direction of unit length, so speed alone sets how fast a spark
        // leaves; b tilts it out of the picture plane by at most 0.6 radians.
        float a = r.Range(0, 2 * kPi), b = r.Range(-0.6f, 0.6f);
        float speed = r.Range(3.5f, 5.0f);
        Particle p;
        p.position = at;
        p.velocity = Vec3{std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)} * speed;
        p.life = r.Range(1.0f, 1.6f);
        p.startSize = 0.14f;
        p.endSize = 0.05f;
        p.startColor = Color::Lerp(color, Color(1, 1, 1), 0.4f);
        p.endColor = Color(color.r, color.g, color.b, 0);
        p.stretch = 0.03f;
        p.gravityScale = 0.3f;
        into.Emit(p);
    }
}

// ------------------------------------------------------------------ BreakSparks

void BreakSparks::Awake() {
    particles_ = AddParticles(gameObject);
    particles_->drag = 0.6f;
}

void BreakSparks::OnEnable() {
    if (!Drawn() || !particles_) return;
    // The shot number is part of the seed, so a joint that breaks again throws a different shower.
    EmitSparks(*particles_, transform->Position(), count,
               1000u + 7919u * ++shots_ + static_cast<uint32_t>(transform->Position().x * 97));
}

// ------------------------------------------------------------------ ParticleEmitter

void ParticleEmitter::Awake() {
    particles_ = AddParticles(gameObject);
}

void ParticleEmitter::Update() {
    if (!Drawn() || !particles_) return;
    // The fraction left over is carried to the next frame, which keeps the average rate at any
    // frame rate. With rate 10 and a frame of 0.25 s, 2.5 are owed: two are emitted and 0.5 stays.
    owed_ += rate * Time::deltaTime;
    Vec3 center = transform->Position();
    if (followCamera)
        if (Camera* cam = Camera::Main()) {
            Vec3 c = cam->transform->Position();
            // Only x follows the camera; height and depth are taken from the offset as world
            // values.
            center = {c.x + cameraOffset.x, cameraOffset.y, cameraOffset.z};
        }
    Rng r{seed, n_};
    while (owed_ >= 1) {
        owed_ -= 1;
        Particle p;
        p.position = center + Vec3{r.Range(-0.5f, 0.5f) * boxSize.x, r.Range(-0.5f, 0.5f) * boxSize.y,
                                   r.Range(-0.5f, 0.5f) * boxSize.z};
        p.velocity = {r.Range(velocityMin.x, velocityMax.x), r.Range(velocityMin.y, velocityMax.y),
                      r.Range(velocityMin.z, velocityMax.z)};
        p.life = r.Range(lifeMin, lifeMax);
        p.startSize = r.Range(sizeMin, sizeMax);
        p.endSize = p.startSize * growth;
        p.startColor = Color::Lerp(colorA, colorB, r.Next());
        p.gravityScale = gravityScale;
        p.endColor = Color(p.startColor.r, p.startColor.g, p.startColor.b, endAlpha);
        particles_->Emit(p);
    }
    // The next frame resumes the random stream here; starting at 0 again would repeat the same
    // particles.
    n_ = r.i;
}

// ------------------------------------------------------------------ FinishCelebration

void FinishCelebration::Awake() {
    particles_ = AddParticles(gameObject);
    particles_->drag = 0.9f;
}

void FinishCelebration::Update() {
    if (!Drawn() || !particles_) return;
    bool passed = CurrentRunResult() == RunResult::Passed;
    // Acts on the change to Passed, not while it lasts. Once the result leaves Passed, passed_
    // drops too and the next pass celebrates again.
    if (passed && !passed_) {
        ++celebrations_;
        EmitConfetti(*particles_, finish + Vec3{0, 0.5f, 0}, 160, 4242u + celebrations_);
        rocketsLeft_ = 5;
        nextRocket_ = 0.15f;
    }
    passed_ = passed;
    if (rocketsLeft_ > 0) {
        nextRocket_ -= Time::deltaTime;
        if (nextRocket_ <= 0) {
            // Lowering the count first makes k run 4, 3, 2, 1, 0, so the rockets go from 3.4 right
            // of the finish to 3 left of it. For k = 4 the height is 5.5 + 0.9 x 0.8 = 6.22.
            --rocketsLeft_;
            float k = static_cast<float>(rocketsLeft_);
            Vec3 at = finish + Vec3{-3.0f + 1.6f * k, 5.5f + 0.9f * std::fmod(k * 1.7f, 2.0f), 2.0f};
            EmitFirework(*particles_, at, colors[rocketsLeft_ % 4],
                         9000u + 31u * rocketsLeft_ + celebrations_);
            nextRocket_ = 0.35f;
        }
    }
}

}  // namespace sw::look
