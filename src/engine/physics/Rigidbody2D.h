#pragma once
// A body of the separate 2D world (placement checks, node occupancy). It follows its object's
// transform every step (x, y, rotation about z) and never meets the physics world. A Static
// body, or one that is not simulated, makes no trigger pair with a collider that has no body.

#include "engine/core/Component.h"

namespace sw {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* world_ = nullptr;
};

}  // namespace sw
