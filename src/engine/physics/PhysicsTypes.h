#pragma once
// Small value types of the physics API: force modes, body constraints, joint settings, and the
// records the physics hands to game code (ray hits, collisions, bounds). Units: world units
// (metres), kilograms, seconds, newtons; joint angles in degrees.

#include "engine/core/Math.h"

namespace sw {

class Collider;
class Rigidbody;
class GameObject;

enum class ForceMode {
    Force,           // N, spread over the step
    Acceleration,    // m/s^2, whatever the mass
    Impulse,         // N*s, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

// Unity's flag values, so ported game code and stage data keep their numbers. In the side view
// only x/y position and z rotation mean anything; the other flags are kept but have no effect.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & 126);
}
constexpr bool HasFlag(RigidbodyConstraints value, RigidbodyConstraints flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// Hinge spring (N*m per radian of angle off the target, N*m*s per radian per second; target in
// degrees) and wheel suspension (N/m, N*s/m; target as a fraction of the travel: 0 fully
// extended, 1 fully compressed).
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
};

// Hinge angle limits in degrees, relative to the pose the joint was made in.
struct JointLimits {
    float min = 0;
    float max = 0;
    float bounciness = 0;  // kept; the limits do not bounce
};

// Hinge motor: target speed in degrees per second, largest torque in N*m.
struct JointMotor {
    float targetVelocity = 0;
    float force = 0;
    bool freeSpin = false;  // when set the motor only drives, it never brakes
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point;
    Vec3 normal;  // in the z = 0 plane for side hits, along -ray for hits on a front face
    float distance = 0;
};

// What one side of a contact learns about the OTHER side.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 relativeVelocity;  // velocity of the other side relative to this one, at the contact
    Vec3 point;
    Vec3 normal;  // points from the other side toward this one
};

// World-space axis-aligned box.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(Vec3 p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

}  // namespace sw
