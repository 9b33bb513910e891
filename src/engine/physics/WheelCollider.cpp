/*
 * Reports a wheel's speed, ground contact and pose from its Box2D joint and body; without them the
 * answers are zero, false and the rest pose.
 */
#include "engine/physics/WheelCollider.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

void WheelCollider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void WheelCollider::OnDisable() {
    if (world_) world_->Remove(this);
}

float WheelCollider::Rpm() const {
    if (!joint_) return 0;
    float spin = static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed();  // relative to the vehicle
    // From rad/s to turns per minute: with forwardSign_ -1, a spin of -2 pi gives 60.
    return forwardSign_ * spin * 60.0f / (2.0f * kPi);
}

bool WheelCollider::IsGrounded() const {
    if (!body_) return false;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching() && e->contact->IsEnabled()) return true;
    return false;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    if (!body_) {
        // With distance 0.3 and target 0.5 the wheel hangs 0.15 below the top.
        position = transform->TransformPoint(center) -
                   transform->Up() * suspensionDistance * (1 - suspensionSpring.targetPosition);
        rotation = transform->Rotation();
        return;
    }
    b2Vec2 p = body_->GetPosition();
    position = {p.x, p.y, transform->TransformPoint(center).z};
    // Only the turn since baseAngle_ is added, about world z, so any tilt in baseRotation_ is
    // kept.
    rotation = Quat::AngleAxis((body_->GetAngle() - baseAngle_) * kRad2Deg, {0, 0, 1}) * baseRotation_;
}

}  // namespace sw
