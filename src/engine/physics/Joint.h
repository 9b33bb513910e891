#pragma once
// Base of the joints between a body and another body or the world. The joint belongs to the
// body of its object (the nearest enabled Rigidbody on it or above it, so a part's joint is its
// body's joint, anchored at the part). With no connected body it holds its anchor to the world.
//
// The joint exists while it is enabled and both bodies exist; it disappears with either body
// and comes back when that body does. Changing connectedBody, anchor, connectedAnchor, axis,
// autoConfigureConnectedAnchor or enableCollision makes it again. Past breakForce (N) or
// breakTorque (N*m), checked every sub-step, it breaks: every component of its object gets one
// OnJointBreak(force) after the step, and the joint component is destroyed.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

class b2Joint;
class b2Body;
class b2World;

namespace sw {

class PhysicsWorld;

class Joint : public Component {
  public:
    Ref<Rigidbody> connectedBody;  // empty: the world
    Vec3 anchor;                   // in the joint object's local space
    Vec3 connectedAnchor;          // in the connected body's local space (world space without one)
    bool autoConfigureConnectedAnchor = true;  // connectedAnchor = where the anchor is when the joint is made
    Vec3 axis{1, 0, 0};                        // hinges turn about z; only the sign of axis.z matters
    float breakForce = kInfinity;
    float breakTorque = kInfinity;
    bool enableCollision = false;  // between the two bodies

    void SetConnectedBody(Rigidbody* body) { connectedBody = body; }
    // The same limit for the force and the torque (the game's beam ends use one figure for both).
    void SetBreakLimits(float limit) {
        breakForce = limit;
        breakTorque = limit;
    }
    Rigidbody* ConnectedBody() const { return connectedBody.get(); }
    // Reaction of the last sub-step on this joint's body: N and N*m.
    Vec3 CurrentForce() const { return currentForce_; }
    Vec3 CurrentTorque() const { return currentTorque_; }
    // The largest reaction force (N) over the sub-steps of the last step: what the break rule
    // saw, where CurrentForce is only the last sub-step's.
    float PeakForce() const { return peakForce_; }
    bool IsBroken() const { return broken_; }
    // Whether the joint is in the simulation now.
    bool IsConnected() const { return joint_ != nullptr; }
    // The body this joint belongs to (nullptr when none is enabled).
    Rigidbody* OwnBody() const;
    // A weld that merges its two bodies into one (FixedJoint::oneBody).
    virtual bool OneBody() const { return false; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

    struct Frame {
        b2Body* bodyA;                 // the connected body, or the world
        b2Body* bodyB;                 // this joint's body
        float anchorA[2], anchorB[2];  // world points
        float axisSign;                // +1 when the hinge axis points along +z
        bool collideConnected;
    };
    virtual b2Joint* Create(b2World* world, const Frame& f) = 0;
    // Before every sub-step: motors, limits, springs.
    virtual void BeforeSubStep(float /*h*/) {}

    b2Joint* joint_ = nullptr;
    float axisSign_ = 1;

  private:
    friend class PhysicsWorld;
    // The fields the Box2D joint was made from; any change makes it again.
    struct Made {
        Rigidbody* own = nullptr;
        Rigidbody* other = nullptr;
        Vec3 anchor, axis, connectedAnchor;
        bool autoConfigure = false, enableCollision = false;
        bool operator==(const Made&) const = default;
    };
    Made Fields(Rigidbody* own, Rigidbody* other) const;

    PhysicsWorld* world_ = nullptr;
    Rigidbody* ownBody_ = nullptr;
    Rigidbody* otherBody_ = nullptr;
    Made made_;
    uint64_t seenVersion_ = ~0ull;  // the hierarchy version its body was last found at
    bool broken_ = false;
    Vec3 currentForce_, currentTorque_;
    float peakForce_ = 0;
    size_t slot_ = 0;
    Rigidbody* rider_ = nullptr;  // the body this weld holds on its partner's Box2D body
};

}  // namespace sw
