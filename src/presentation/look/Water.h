#pragma once
// Water in the gap: a moving surface from the front of the stage back into the distance, and
// the water's cut face at the front (see-through, so what sinks stays in sight). It lies over
// every span where the ground is below its level. A body that falls through the surface
// throws spray, bigger for heavier ones.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/core/Object.h"

namespace sw {
class Material;
class Rigidbody;
class ParticleRenderer;
}  // namespace sw

namespace sw::look {

class WaterSurface : public Component {
  public:
    float level = 0;
    float zFront = -0.95f, zBack = 16;
    Color color{0.2f, 0.45f, 0.6f, 0.75f};
    float amplitude = 0.05f;
    float widenCenter = 0;  // the gap's middle, about which the ground opens out behind the stage

    // Lays the water over the ground of these heights (the terrain's columns).
    void Build(const std::vector<float>& heights, Vec3 separation);

    // The spans of x (min, max) where the water stands over the ground.
    const std::vector<Vec2>& Spans() const { return spans_; }
    // The surface's height at x, z now.
    float SurfaceAt(float x, float z) const;
    int Splashes() const { return splashes_; }

    void Update() override;

  private:
    void Shape();
    void WatchFalls();

    std::vector<Vec2> spans_;
    std::vector<float> heights_;
    Vec3 sep_{1, -10, 2};
    float floor_ = 0;
    float time_ = 0;
    std::shared_ptr<Mesh> surface_, face_;
    std::vector<float> xs_;
    int rows_ = 0;
    ParticleRenderer* spray_ = nullptr;
    Material* surfaceMaterial_ = nullptr;

    struct Watched {
        Ref<Rigidbody> body;
        float lastY = 0;
    };
    std::vector<Watched> watched_;
    float refresh_ = 0;
    int splashes_ = 0;
};

}  // namespace sw::look
