#include "engine/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace sw {

b2Joint* HingeJoint::Create(b2World* world, const Frame& f) {
    b2RevoluteJointDef d;
    d.bodyA = f.bodyA;
    d.bodyB = f.bodyB;
    d.localAnchorA = f.bodyA->GetLocalPoint({f.anchorA[0], f.anchorA[1]});
    d.localAnchorB = f.bodyB->GetLocalPoint({f.anchorB[0], f.anchorB[1]});
    d.referenceAngle = f.bodyB->GetAngle() - f.bodyA->GetAngle();
    d.collideConnected = f.collideConnected;
    return world->CreateJoint(&d);
}

float HingeJoint::Angle() const {
    if (!joint_) return 0;
    return axisSign_ * static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg;
}

float HingeJoint::Velocity() const {
    if (!joint_) return 0;
    return axisSign_ * static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg;
}

void HingeJoint::BeforeSubStep(float h) {
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    float sign = axisSign_;
    // Limits in the joint's own sense of turning.
    if (useLimits) {
        float lo = std::min(limits.min, limits.max) * kDeg2Rad,
              hi = std::max(limits.min, limits.max) * kDeg2Rad;
        if (sign < 0) {
            float flipped = -hi;
            hi = -lo;
            lo = flipped;
        }
        if (!j->IsLimitEnabled()) j->EnableLimit(true);
        if (j->GetLowerLimit() != lo || j->GetUpperLimit() != hi) j->SetLimits(lo, hi);
    } else if (j->IsLimitEnabled()) {
        j->EnableLimit(false);
    }
    if (useMotor) {
        float speed = sign * motor.targetVelocity * kDeg2Rad;
        // A free-spinning motor only drives: past its speed it lets go.
        bool coasting =
            motor.freeSpin && (speed >= 0 ? j->GetJointSpeed() > speed : j->GetJointSpeed() < speed);
        j->EnableMotor(!coasting);
        j->SetMotorSpeed(speed);
        j->SetMaxMotorTorque(std::max(0.0f, motor.force));
    } else if (j->IsMotorEnabled()) {
        j->EnableMotor(false);
    }
    if (useSpring) {
        // Box2D's hinge has no spring: push the two bodies apart by the spring's torque for this
        // sub-step (N*m per radian toward the target, N*m*s per radian of relative turning).
        float angle = sign * j->GetJointAngle(), speed = sign * j->GetJointSpeed();
        float torque = -spring.spring * (angle - spring.targetPosition * kDeg2Rad) - spring.damper * speed;
        float impulse = sign * torque * h;
        // A balanced spring lets its bodies sleep; a new target wakes them.
        bool wake = spring.targetPosition != springTarget_ || spring.spring != springStiffness_;
        springTarget_ = spring.targetPosition;
        springStiffness_ = spring.spring;
        j->GetBodyB()->ApplyAngularImpulse(impulse, wake);
        j->GetBodyA()->ApplyAngularImpulse(-impulse, wake);
    }
}

}  // namespace sw
