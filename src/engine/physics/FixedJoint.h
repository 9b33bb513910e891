#pragma once
// Welds two bodies (or a body and the world) rigidly at the anchor: the node halves of a bridge.

#include "engine/physics/Joint.h"

namespace sw {

class FixedJoint : public Joint {
  public:
    // The two bodies ride as one Box2D body while the weld holds, instead of a weld joint
    // between two: no weld to solve, one body fewer. Only between two dynamic bodies, with
    // infinite break limits (a weld that cannot break), the connected anchor set up by itself
    // and no collision between them; otherwise it is an ordinary weld. The bodies keep the
    // pose they had to each other when it was made. It reports no force.
    bool oneBody = false;
    bool OneBody() const override { return oneBody; }

  protected:
    b2Joint* Create(b2World* world, const Frame& f) override;
};

}  // namespace sw
