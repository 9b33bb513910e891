#pragma once
// Internal to the physics: what Box2D's user data points at. Bodies, fixtures and joints carry
// a pointer to their component with a tag in the low bits (components are heap objects, so
// those bits are free). Plain fixtures are colliders, plain joints are joints.

#include <cstdint>

namespace sw {

class Collider;
class Joint;
class Rigidbody;
class WheelCollider;

constexpr uintptr_t kWheelTag = 1;   // a wheel's body, fixture or suspension
constexpr uintptr_t kFreezeTag = 2;  // the hidden joint holding a body's frozen axes
constexpr uintptr_t kTagMask = 3;

inline uintptr_t Tag(const void* p, uintptr_t tag) {
    return reinterpret_cast<uintptr_t>(p) | tag;
}
inline Collider* ColliderOf(uintptr_t u) {
    return (u & kTagMask) ? nullptr : reinterpret_cast<Collider*>(u);
}
inline Joint* JointOf(uintptr_t u) {
    return (u & kTagMask) ? nullptr : reinterpret_cast<Joint*>(u);
}
inline WheelCollider* WheelOf(uintptr_t u) {
    return (u & kTagMask) == kWheelTag ? reinterpret_cast<WheelCollider*>(u & ~kTagMask) : nullptr;
}
inline Rigidbody* FrozenOf(uintptr_t u) {
    return (u & kTagMask) == kFreezeTag ? reinterpret_cast<Rigidbody*>(u & ~kTagMask) : nullptr;
}

}  // namespace sw
