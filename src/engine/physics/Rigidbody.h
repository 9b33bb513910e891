#pragma once
// A rigid body moving in the z = 0 plane. Its shapes are the colliders on its own object and on
// descendants that have no Rigidbody of their own ("parts of the body"); a nested Rigidbody is a
// body of its own. The body exists while the component is enabled on an active object.
//
// Mass is set, not derived from the colliders (Unity semantics): the colliders only give the
// automatic centre of mass and the shape of the inertia. Dynamic bodies move their transforms
// after each step; kinematic bodies follow theirs; setting either's transform teleports it.
//
// A body held to another by a weld that merges them (FixedJoint::oneBody) rides on that body's
// Box2D body: one body for Box2D, its colliders and joints on it, its mass added to it. It moves
// with its host and follows the host's settings (constraints, drag, gravity, sleep) until the
// weld goes; then it is a body of its own again, moving as it moved on the host.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Joint;

namespace sw {

class PhysicsWorld;
class Collider;
class Joint;
class WheelCollider;

class Rigidbody : public Component {
  public:
    bool useGravity = true;
    float drag = 0;             // linear damping, 1/s
    float angularDrag = 0.05f;  // angular damping, 1/s
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Bodies at rest fall asleep; 0 keeps this body awake.
    float sleepThreshold = 0.005f;
    // Kept for the renderer; the physics itself does not interpolate.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    float Mass() const { return mass_; }
    void SetMass(float kg);
    // In the body's own frame (the object's position and rotation, without scale).
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();  // back to the centroid of the colliders
    Vec3 WorldCenterOfMass() const;
    // Only z turns in the side view: kg*m^2 about the centre of mass.
    Vec3 InertiaTensor() const;
    void SetInertiaTensor(Vec3 inertia);
    void ResetInertiaTensor();  // from the colliders' shapes, scaled to the mass

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    Vec3 Velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 AngularVelocity() const;  // z in rad/s
    void SetAngularVelocity(Vec3 w);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    // Pose of the body (z kept from the transform).
    Vec3 Position() const;
    Quat Rotation() const;
    // Kinematic bodies travel there during the next step (pushing what they meet); dynamic
    // bodies are placed there before it.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // Whether the body is in the simulation now.
    bool IsSimulated() const { return body_ != nullptr; }
    // The body it rides on (nullptr when it is a body of its own).
    Rigidbody* Host() const { return host_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    float AngleFromRotation(Quat q) const;
    void ApplyMassData();
    // Where its origin is and how it is turned (a rider's from its host's Box2D body).
    void PoseOnHost(float& x, float& y, float& angle) const;

    float mass_ = 1;
    bool kinematic_ = false;
    bool autoCenter_ = true;
    bool autoInertia_ = true;
    Vec3 centerOfMass_;  // used when !autoCenter_
    float inertia_ = 0;  // about the centre of mass, used when !autoInertia_

    // Filled from the colliders by the world.
    Vec3 shapeCentroid_;
    float shapeInertiaPerKg_ = 0;  // 0: no collider with area
    bool massDirty_ = true;

    // Requests made while the body does not exist yet, or for the next step.
    Vec3 pendingVelocity_;
    float pendingAngularVelocity_ = 0;
    bool hasMoveTarget_ = false, hasMoveRotation_ = false;
    Vec3 movePosition_;
    Quat moveRotation_;

    // Box2D side.
    b2Body* body_ = nullptr;
    b2Joint* freezeJoint_ = nullptr;  // holds the frozen axes
    PhysicsWorld* world_ = nullptr;
    uint64_t syncedVersion_ = ~0ull;  // transform version the body last matched
    float z_ = 0;                     // kept from the transform, not simulated
    Quat baseRotation_;               // rotation at angle baseAngle_ (keeps any tilt out of the plane)
    float baseAngle_ = 0;
    float writtenX_ = 0, writtenY_ = 0, writtenAngle_ = 0;
    int depth_ = 0;  // in the hierarchy, so parents are written before children
    // Settings last given to Box2D.
    bool appliedKinematic_ = false;
    RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
    float appliedDrag_ = -1, appliedAngularDrag_ = -1, appliedSleep_ = -1;
    int appliedGravity_ = -1;
    // What refers to this body, so it leaves the world without a search through everything.
    std::vector<Collider*> owned_;           // colliders whose shapes ride on it
    std::vector<Joint*> jointRefs_;          // joints on it or connected to it
    std::vector<WheelCollider*> wheelRefs_;  // wheels of this vehicle
    // Bodies merged by a weld: a rider's body_ is its host's Box2D body.
    Rigidbody* host_ = nullptr;
    Joint* rideWeld_ = nullptr;        // the weld that holds a rider on its host
    float rideX_ = 0, rideY_ = 0;      // the rider's origin in the host body's frame
    float rideAngle_ = 0;              // the rider's angle less the host's
    std::vector<Rigidbody*> riders_;   // of a host
    size_t slot_ = 0, writeSlot_ = 0;  // places in the world's lists
};

}  // namespace sw
