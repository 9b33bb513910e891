#pragma once
// A wheel of a vehicle: put it on an object that is a part of the vehicle's body (a child of the
// object with the vehicle's Rigidbody). The wheel is a circle body of its own on a suspension
// along the vehicle's up axis; it really touches the ground, so a vehicle loads the deck it
// stands on. It never touches its own vehicle. Its object stays where it is; read the wheel's
// pose with GetWorldPose to draw it.
//
// The object's position is the top of the suspension; the wheel hangs up to suspensionDistance
// below it and rests at targetPosition of that travel (0 fully extended, 1 fully compressed).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Joint;

namespace sw {

class PhysicsWorld;
class Rigidbody;

class WheelCollider : public Component {
  public:
    Vec3 center;
    float mass = 20;  // kg, carried by the wheel body on top of the vehicle's own mass
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring{35000, 4500, 0.5f};
    float wheelDampingRate = 0.25f;  // kept for ported code
    // N*m. Positive drives the vehicle toward its local +x.
    float motorTorque = 0;
    float brakeTorque = 0;
    float forwardFriction = 1;   // friction of the tyre
    float sidewaysFriction = 1;  // kept; nothing slides sideways in the side view

    // Revolutions per minute, positive when rolling forward.
    float Rpm() const;
    bool IsGrounded() const;
    // Centre and rotation of the wheel, spin included.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    // The vehicle this wheel belongs to (nullptr when none is enabled).
    Rigidbody* AttachedRigidbody() const { return vehicle_; }
    bool IsSimulated() const { return body_ != nullptr; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    Rigidbody* vehicle_ = nullptr;
    b2Body* body_ = nullptr;
    b2Joint* joint_ = nullptr;
    uint64_t builtKey_ = 0;
    uint64_t seenVersion_ = ~0ull;
    float forwardSign_ = -1;  // sign of the wheel's spin (relative to the vehicle) when rolling forward
    Quat baseRotation_;       // the object's rotation when the wheel was made
    float baseAngle_ = 0;
    size_t slot_ = 0;
};

}  // namespace sw
