#pragma once
// Short-lived points drawn as camera-facing quads (sparks, spray, confetti): the renderer moves
// them itself every frame under gravity and drag, fades and resizes them over their life, and
// draws them all in one batch of the blended pass. Each may stretch along its motion, so a fast
// spark reads as a streak.

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace sw {

class Texture2D;

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float life = 1;  // seconds
    float startSize = 0.1f, endSize = 0.1f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float stretch = 0;       // extra length per unit of speed, seconds
    float gravityScale = 1;  // 0: floats; negative: rises (smoke)
    float age = 0;
};

class ParticleRenderer : public Renderer {
  public:
    std::shared_ptr<Texture2D> texture;  // null: a soft round spot
    Vec3 gravity{0, -9.81f, 0};
    float drag = 0;           // fraction of speed lost per second
    bool scaledTime = true;   // stops with the simulation (false: keeps moving in a pause)
    float floorY = -1e9f;     // particles stop falling here (a surface they land on)
    int maxParticles = 2000;  // beyond this, new ones are dropped

    void Emit(const Particle& p);
    int Count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    void Clear() { particles_.clear(); }

    // Moves every particle by dt and drops the ones whose life is over.
    void Advance(float dt);

    void Update() override;
    void Collect(RenderQueue& queue) const override;

    // The shared soft spot texture.
    static std::shared_ptr<Texture2D> SoftSpot();

  private:
    std::vector<Particle> particles_;
};

}  // namespace sw
