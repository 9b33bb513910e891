#pragma once
// A pin between two bodies (or a body and the world): they turn freely about z at the anchor.
// Angles count from the pose the joint was made in, positive counter-clockwise for axis +z.

#include <cmath>

#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsTypes.h"

namespace sw {

class HingeJoint : public Joint {
  public:
    bool useSpring = false;
    JointSpring spring;  // N*m per radian toward targetPosition (degrees)
    bool useLimits = false;
    JointLimits limits;  // degrees
    bool useMotor = false;
    JointMotor motor;  // degrees per second, N*m

    float Angle() const;     // degrees
    float Velocity() const;  // degrees per second

  protected:
    b2Joint* Create(b2World* world, const Frame& f) override;
    void BeforeSubStep(float h) override;

  private:
    float springTarget_ = NAN, springStiffness_ = NAN;  // as last applied
};

}  // namespace sw
