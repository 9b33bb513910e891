#pragma once
// Welds two bodies (or a body and the world) rigidly at the anchor: the node halves of a bridge.

#include "engine/physics/Joint.h"

namespace sw {

class FixedJoint : public Joint {
  protected:
    b2Joint* Create(b2World* world, const Frame& f) override;
};

}  // namespace sw
