#pragma once
// One point of a drawn rope: position Verlet (the velocity is implied by the last position),
// free or pinned to an object, and then to that object's rigid body when it has one.

#include "engine/core/Engine.h"

namespace sw {

class Rigidbody;

class CableParticle {
  public:
    CableParticle() = default;
    explicit CableParticle(Vec3 at) : _position(at), _oldPosition(at) {}

    Vec3 _position;
    Vec3 _oldPosition;
    Ref<GameObject> _boundTo;  // the object this point is pinned to
    Ref<Rigidbody> _boundRigid;

    void Bind(GameObject* target);
    bool IsFree() const { return !_boundTo; }
    bool IsBound() const { return static_cast<bool>(_boundTo); }
    void UpdatePosition(Vec3 p) {
        _oldPosition = _position;
        _position = p;
    }
    // One step of `h` seconds; `gravityStep` is gravity x h^2.
    void UpdateVerlet(Vec3 gravityStep, float h);
};

}  // namespace sw
