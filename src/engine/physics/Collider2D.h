#pragma once
// Shapes of the separate 2D world. They follow their objects' transforms every step (x, y,
// rotation about z, lossy scale) and report overlaps as OnTriggerEnter2D/Stay2D/Exit2D when one
// of a pair is a trigger and at least one has a simulated, non-static Rigidbody2D. Fields may
// change at any time (a BoxCollider2D's size is rebuilt before the next step).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace sw {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vec2 offset;

    Rigidbody2D* AttachedRigidbody() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // The outline in the object's local frame, already scaled: a convex polygon, or a circle
    // when `radius` is set.
    virtual void Outline(Vec2 scale, Vec2* points, int& count, Vec2& center, float& circleRadius) const = 0;
    virtual bool ParamsChanged() = 0;

  private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* world_ = nullptr;
    Rigidbody2D* body2D_ = nullptr;
    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    uint64_t seenVersion_ = ~0ull;
    Vec3 builtScale_;
    Vec2 builtOffset_;
    bool builtTrigger_ = false;
    uint32_t serial_ = 0;
    size_t slot_ = 0;  // place in the world's list
};

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};

  protected:
    void Outline(Vec2 scale, Vec2* points, int& count, Vec2& center, float& circleRadius) const override;
    bool ParamsChanged() override;

  private:
    Vec2 builtSize_{-1, -1};
};

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

  protected:
    void Outline(Vec2 scale, Vec2* points, int& count, Vec2& center, float& circleRadius) const override;
    bool ParamsChanged() override;

  private:
    float builtRadius_ = -1;
};

}  // namespace sw
