#pragma once
// A capsule along local x, y or z (`direction` 0, 1, 2): `height` end to end including the caps.
// In the side view a capsule lying in the plane is a rounded bar; one along z is a circle.

#include "engine/physics/Collider.h"

namespace sw {

class CapsuleCollider : public Collider {
  public:
    Vec3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z

  protected:
    void BuildShapes(const BodyFrame& frame, std::vector<ColliderShape>& out, float& zMin,
                     float& zMax) const override;
    bool ParamsChanged() override;

  private:
    Vec3 builtCenter_;
    float builtRadius_ = -1, builtHeight_ = -1;
    int builtDirection_ = -1;
};

}  // namespace sw
