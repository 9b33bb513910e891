#pragma once
// Base of the shapes bodies collide with. A collider's 2D outline is its silhouette on the
// z = 0 plane; its depth (z range) decides whether triggers meet and where camera rays hit it.
// A collider belongs to the nearest enabled Rigidbody on its object or above it; with none it
// is static. Fields may be changed at any time: the shape is rebuilt before the next step.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace sw {

class PhysicsWorld;
class Rigidbody;

// A piece of a collider's outline in its body's frame (metres, unscaled).
struct ColliderShape {
    enum class Kind { Circle, Polygon, Loop };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // Polygon: convex, counter-clockwise; Loop: closed outline, counter-clockwise
    Vec2 center;               // Circle
    float radius = 0;          // Circle
    bool operator==(const ColliderShape&) const = default;
};

// Where a body is: maps world points into its frame.
struct BodyFrame {
    Vec2 origin;
    float c = 1, s = 0;  // cosine and sine of the body's angle
    float z = 0;
    Vec2 ToLocal(Vec3 p) const {
        float dx = p.x - origin.x, dy = p.y - origin.y;
        return {c * dx + s * dy, -s * dx + c * dy};
    }
    Vec2 ToWorld(Vec2 p) const { return {origin.x + c * p.x - s * p.y, origin.y + s * p.x + c * p.y}; }
};

class Collider : public Component {
  public:
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0;

    Rigidbody* AttachedRigidbody() const;
    // World z range [x = min, y = max] and its size.
    Vec2 ZRange() const;
    float Depth() const {
        Vec2 r = ZRange();
        return r.y - r.x;
    }
    sw::Bounds Bounds() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // The outline in `frame`, and the z range relative to frame.z.
    virtual void BuildShapes(const BodyFrame& frame, std::vector<ColliderShape>& out, float& zMin,
                             float& zMax) const = 0;
    // True once after a field that shapes the outline changed.
    virtual bool ParamsChanged() = 0;

    // Helpers for the shapes: convex hull of points (welded; at least a thin box), and a box
    // around a segment.
    static void AddHull(std::vector<Vec2> points, std::vector<ColliderShape>& out);
    static void AddCircle(Vec2 center, float radius, std::vector<ColliderShape>& out);

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    Rigidbody* owner_ = nullptr;  // nullptr: static
    std::vector<b2Fixture*> fixtures_;
    // A static collider's shapes sit on a body of their own: Box2D finds a fixture to remove by
    // walking its body's list, and one shared body of thousands of grid nodes made taking a
    // stage apart quadratic.
    b2Body* staticBody_ = nullptr;
    std::vector<ColliderShape> shapes_;  // as built, in the owner's frame
    float zMin_ = 0, zMax_ = 0;          // relative to the owner's z (world z when static)
    uint64_t seenVersion_ = ~0ull;
    bool rebuild_ = true;
    bool built_ = false;
    int builtLayer_ = -1;
    bool builtTrigger_ = false;
    float builtFriction_ = -1, builtBounciness_ = -1;
    uint32_t id_ = NextId();  // for the life of the component: ignored pairs
    uint32_t serial_ = 0;     // new on every registration: contact and trigger pairs
    int ignoreCount_ = 0;
    size_t slot_ = 0;

    static uint32_t NextId();
};

}  // namespace sw
