#pragma once
// The stage's moving effects: sparks where a joint breaks, spray where something falls into the
// water, confetti and fireworks when a vehicle finishes, and the steady emitters of the scenery
// (chimney smoke, falling snow). All draw through ParticleRenderer and do nothing where nothing
// is drawn (headless runs).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleRenderer.h"

namespace sw::look {

// One-off bursts into a particle renderer, at a world point.
void EmitSparks(ParticleRenderer& into, Vec3 at, int count, uint32_t seed);
void EmitSplash(ParticleRenderer& into, Vec3 at, float size, uint32_t seed);
void EmitConfetti(ParticleRenderer& into, Vec3 at, int count, uint32_t seed);
void EmitFirework(ParticleRenderer& into, Vec3 at, Color color, uint32_t seed);

// On the effect object of a joint (shown when the joint breaks): throws a shower of sparks
// each time it is shown, with a short flash.
class BreakSparks : public Component {
  public:
    int count = 46;
    void Awake() override;
    void OnEnable() override;

  private:
    ParticleRenderer* particles_ = nullptr;
    uint32_t shots_ = 0;
};

// A steady source: particles born at random in a box about the object (or about the main
// camera's view when `followCamera`), with random velocity, size and colour between the limits.
class ParticleEmitter : public Component {
  public:
    float rate = 10;  // per second
    Vec3 boxSize{1, 1, 1};
    Vec3 velocityMin{0, 1, 0}, velocityMax{0, 1, 0};
    float lifeMin = 2, lifeMax = 3;
    float sizeMin = 0.3f, sizeMax = 0.5f, growth = 2;  // end size = start size x growth
    Color colorA = Color::White(), colorB = Color::White();
    float endAlpha = 0;
    float gravityScale = 0;
    bool followCamera = false;
    Vec3 cameraOffset{0, 8, 10};
    uint32_t seed = 1;

    void Awake() override;
    void Update() override;
    ParticleRenderer* Particles() const { return particles_; }

  private:
    ParticleRenderer* particles_ = nullptr;
    float owed_ = 0;
    uint32_t n_ = 0;
};

// Watches the run's outcome: the moment a vehicle passes, confetti bursts at the finish and a
// few fireworks go up over it. Once per run; a new run may celebrate again.
class FinishCelebration : public Component {
  public:
    Vec3 finish;
    Color colors[4] = {Color(1, 0.85f, 0.2f), Color(0.3f, 0.8f, 1), Color(1, 0.35f, 0.5f),
                       Color(0.5f, 1, 0.4f)};

    void Awake() override;
    void Update() override;
    int Celebrations() const { return celebrations_; }

  private:
    ParticleRenderer* particles_ = nullptr;
    bool passed_ = false;
    int celebrations_ = 0;
    float nextRocket_ = 0;
    int rocketsLeft_ = 0;
};

}  // namespace sw::look
