#pragma once
// A spring between the anchor and the connected anchor. While their distance lies within
// [minDistance, maxDistance] it pulls with no force; outside, the spring (N/m) and damper
// (N*s/m) pull back toward the bound that was passed. minDistance = maxDistance holds that
// length. Both may change every step (hydraulic rams) and the joint follows at once.
// With spring = kInfinity the bounds are as hard as the solver can hold them: a rope
// (minDistance < maxDistance: tension only, slack when the ends come closer) or a rod of
// changing length (minDistance = maxDistance). Its reaction is then the force that holds them.

#include "engine/physics/Joint.h"

namespace sw {

class SpringJoint : public Joint {
  public:
    float spring = 10;
    float damper = 0.2f;
    float minDistance = 0;
    float maxDistance = 0;
    float tolerance = 0.025f;  // kept for ported code

    float CurrentDistance() const;

  protected:
    b2Joint* Create(b2World* world, const Frame& f) override;
    void BeforeSubStep(float h) override;
};

}  // namespace sw
