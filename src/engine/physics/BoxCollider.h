#pragma once
// A box: `size` in the object's local units around `center`, scaled by the object's lossy scale
// (a beam bar is a unit box on an object scaled to the bar). Its outline is the box's silhouette
// on the z = 0 plane and its depth the box's z extent.

#include "engine/physics/Collider.h"

namespace sw {

class BoxCollider : public Collider {
  public:
    Vec3 center;
    Vec3 size{1, 1, 1};

  protected:
    void BuildShapes(const BodyFrame& frame, std::vector<ColliderShape>& out, float& zMin,
                     float& zMax) const override;
    bool ParamsChanged() override;

  private:
    Vec3 builtCenter_, builtSize_;
};

}  // namespace sw
