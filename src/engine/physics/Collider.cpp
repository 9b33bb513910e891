/*
 * Holds what colliders share: joining and leaving the physics world, answering depth and bounds
 * queries, and turning loose points into outlines Box2D accepts. Once a collider is built in a
 * world, queries use its stored shapes and the body's frame; before that they run BuildShapes
 * afresh. Shape builders pass their points to AddHull and AddCircle, which guard against outlines
 * that are too thin, too small or have too many corners.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

namespace {
// Closer points are one point; Box2D itself welds at half of this.
constexpr float kWeld = 0.005f;
// Thinnest outline Box2D can take: half the thickness of a degenerate shape.
constexpr float kThin = 0.005f;
// Box2D rejects polygons with less area than this.
constexpr float kMinArea = 1e-5f;
constexpr int kMaxVertices = 8;

// Twice the signed area of the triangle o, a, b, positive when the path turns left: (0,0), (1,0),
// (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise order, which is the order Hull returns.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

// Counter-clockwise convex hull without collinear points (Andrew's monotone chain).
std::vector<Vec2> Hull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<Vec2> h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The upper chain runs back from the last point; t keeps it from removing points of the
    // finished lower chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    // The upper chain ends on the starting point again, so that repeat is cut off. Points on one
    // line leave just two.
    h.resize(k - 1);
    return h;
}
}  // namespace

uint32_t Collider::NextId() {
    static uint32_t next = 0;
    return ++next;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Collider::OnDisable() {
    // Leaves the world recorded in world_, which need not be the current one by now.
    if (world_) world_->Remove(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (world_ && built_) return owner_;
    // Until it is built, the nearest active Rigidbody counts, starting at the collider's own
    // object and going up through its parents.
    for (const Transform* t = transform; t; t = t->Parent())
        for (auto& comp : t->gameObject->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

Vec2 Collider::ZRange() const {
    if (world_ && built_) return PhysicsWorld::WorldZRange(this);
    std::vector<ColliderShape> shapes;
    float z0 = 0, z1 = 0;
    BuildShapes(BodyFrame{}, shapes, z0, z1);
    return {z0, z1};
}

sw::Bounds Collider::Bounds() const {
    std::vector<ColliderShape> fresh;
    const std::vector<ColliderShape>* shapes = &shapes_;
    BodyFrame frame;
    Vec2 z;
    if (world_ && built_) {
        frame = world_->FrameOf(owner_);
        z = PhysicsWorld::WorldZRange(this);
    } else {
        BuildShapes(frame, fresh, z.x, z.y);
        shapes = &fresh;
    }
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    auto grow = [&](Vec2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    for (const ColliderShape& s : *shapes) {
        if (s.kind == ColliderShape::Kind::Circle) grow(frame.ToWorld(s.center), s.radius);
        for (Vec2 p : s.points) grow(frame.ToWorld(p), 0);
    }
    // With no shapes lo.x is still infinite, so the result is an empty box at the object's
    // position.
    if (lo.x > hi.x) {
        Vec3 p = transform->Position();
        return {p, {}};
    }
    // Centre and half extents: x from 2 to 6 gives centre 4 and half 2.
    return {{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (z.x + z.y) / 2},
            {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, (z.y - z.x) / 2}};
}

void Collider::AddCircle(Vec2 center, float radius, std::vector<ColliderShape>& out) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = center;
    s.radius = std::max(std::fabs(radius), kThin);
    out.push_back(std::move(s));
}

void Collider::AddHull(std::vector<Vec2> points, std::vector<ColliderShape>& out) {
    std::vector<Vec2> welded;
    // Points closer than kWeld to one already kept are dropped. A box seen straight along z has
    // its eight corners fall together into four.
    for (Vec2 p : points) {
        bool dup = false;
        for (Vec2 q : welded)
            if ((p - q).Length() < kWeld) dup = true;
        if (!dup) welded.push_back(p);
    }
    if (welded.empty()) return;
    std::vector<Vec2> hull = Hull(welded);
    // Too many corners for Box2D: drop the ones that add the least.
    while (hull.size() > static_cast<size_t>(kMaxVertices)) {
        size_t drop = 0;
        float least = INFINITY;
        for (size_t i = 0; i < hull.size(); ++i) {
            // This is twice the area lost by cutting the corner off. It is worked out anew in each
            // round, since a removal changes the neighbours' triangles.
            float a = std::fabs(
                Cross(hull[(i + hull.size() - 1) % hull.size()], hull[i], hull[(i + 1) % hull.size()]));
            if (a < least) least = a, drop = i;
        }
        hull.erase(hull.begin() + static_cast<long>(drop));
    }
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    if (hull.size() >= 3 && Area(hull) > kMinArea) {
        s.points = std::move(hull);
    } else {
        // Flat or a point (a box seen edge-on): a thin bar along its longest extent.
        Vec2 a = welded[0], b = welded[0];
        // Starting below zero lets a single point, at distance 0 from itself, still set a and b.
        float far = -1;
        for (Vec2 p : welded)
            for (Vec2 q : welded)
                if ((p - q).Length() > far) far = (p - q).Length(), a = p, b = q;
        Vec2 dir = far > 1e-6f ? (b - a) / far : Vec2{1, 0};
        Vec2 n{-dir.y * kThin, dir.x * kThin};
        Vec2 e = dir * kThin;
        // The bar reaches kThin past both ends and to both sides, so a single point becomes a
        // square 0.01 wide.
        s.points = {a - e - n, b + e - n, b + e + n, a - e + n};
    }
    out.push_back(std::move(s));
}

}  // namespace sw
