#pragma once
// A sphere: a circle in the side view, `radius` scaled by the largest axis of the lossy scale;
// its depth is the sphere's diameter.

#include "engine/physics/Collider.h"

namespace sw {

class SphereCollider : public Collider {
  public:
    Vec3 center;
    float radius = 0.5f;

  protected:
    void BuildShapes(const BodyFrame& frame, std::vector<ColliderShape>& out, float& zMin,
                     float& zMax) const override;
    bool ParamsChanged() override;

  private:
    Vec3 builtCenter_;
    float builtRadius_ = -1;
};

}  // namespace sw
