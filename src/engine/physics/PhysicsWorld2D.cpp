/*
 * Keeps a Box2D world that is never simulated and serves only to find which 2D shapes overlap.
 * Update brings each collider's static body and fixture in line with its transform, gathers the
 * overlapping pairs, compares them with the pairs of the previous Update and queues enter, stay
 * and exit notices. Dispatch then hands these to the components on both sides and empties the
 * queue. Handlers may remove colliders meanwhile, so removal leaves null places in the lists
 * instead of shifting them, and Tidy closes the gaps before the next walk.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace sw {

namespace {

PhysicsWorld2D* g_world2D = nullptr;

Collider2D* FixtureCollider(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Gives the same key whichever way round the serials come: 7 and 3 both ways yield 3 in the high
// half and 7 in the low half. Sorting by key therefore orders by the lower serial first.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// The angle in radians of the rotated x axis in the plane. When a turn out of the plane leaves x
// almost no length there, its direction would be noise, so the y axis is measured instead: half of
// a half turn about y hides x, but y still points up and gives 0.
float PlaneAngle(Quat q) {
    Vec3 x = q * Vec3::Right();
    if (x.x * x.x + x.y * x.y > 1e-6f) return std::atan2(x.y, x.x);
    Vec3 y = q * Vec3::Up();
    return std::atan2(-y.x, y.y);
}

struct QueryCollect : b2QueryCallback {
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(f);
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }
};

}  // namespace

PhysicsWorld2D::PhysicsWorld2D() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    g_world2D = this;
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The loop below dereferences every entry, so the null places must go first.
    Tidy();
    for (Collider2D* c : colliders_) {
        c->body_ = nullptr;
        c->fixture_ = nullptr;
        c->world_ = nullptr;
        c->body2D_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) rb->world_ = nullptr;
    world_.reset();
    // A world created later may already have taken the global place, and it must keep it.
    if (g_world2D == this) g_world2D = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
    return g_world2D;
}

void PhysicsWorld2D::Add(Rigidbody2D* rb) {
    if (rb->world_) return;
    rb->world_ = this;
    bodies_.push_back(rb);
    topologyChanged_ = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D* rb) {
    if (rb->world_ != this) return;
    // Colliders point back at their body, so these pointers are cleared before the body leaves.
    // The next Update looks for an owner again because the topology flag is set.
    for (Collider2D* c : colliders_)
        if (c && c->body2D_ == rb) c->body2D_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    rb->world_ = nullptr;
    topologyChanged_ = true;
}

void PhysicsWorld2D::Add(Collider2D* c) {
    if (c->world_) return;
    c->world_ = this;
    c->serial_ = nextSerial_++;
    // A version no transform is expected to have, so the first sync counts as a move and places
    // the body.
    c->seenVersion_ = ~0ull;
    c->body2D_ = nullptr;
    // Each shape sits on a body of its own that is placed, never simulated.
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->body_ = world_->CreateBody(&bd);
    c->fixture_ = nullptr;
    c->slot_ = colliders_.size();
    colliders_.push_back(c);
    topologyChanged_ = true;
}

void PhysicsWorld2D::Remove(Collider2D* c) {
    if (c->world_ != this) return;
    // Destroying the body frees its fixture too, so that pointer is only cleared afterwards.
    world_->DestroyBody(c->body_);
    c->body_ = nullptr;
    c->fixture_ = nullptr;
    c->world_ = nullptr;
    c->body2D_ = nullptr;
    // No exit for a collider that goes away (Unity semantics).
    auto drop = [c](std::vector<Pair>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [c](const Pair& p) { return p.a == c || p.b == c; }),
                v.end());
    };
    drop(pairs_);
    drop(pairsNow_);
    // Blanked rather than erased, because Dispatch may be walking this list by index when a
    // handler removes the collider.
    for (Notice& n : notices_)
        if (n.a == c || n.b == c) n.a = n.b = nullptr;
    if (c->slot_ < colliders_.size() && colliders_[c->slot_] == c) {
        colliders_[c->slot_] = nullptr;
        holes_ = true;
    }
}

void PhysicsWorld2D::Tidy() {
    if (!holes_) return;
    holes_ = false;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
}

// Finds the owner, places the body and rebuilds the shape only where needed. The owner is the
// first registered Rigidbody2D met on the way from the collider's own object up through its
// parents, or null.
void PhysicsWorld2D::SyncCollider(Collider2D* c, bool topology) {
    Transform* t = c->transform;
    uint64_t v = t->Version();
    bool moved = v != c->seenVersion_;
    if (moved || topology) {
        c->body2D_ = nullptr;
        for (const Transform* p = t; p && !c->body2D_; p = p->Parent())
            for (auto& comp : p->gameObject->Components())
                if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->world_ == this) {
                    c->body2D_ = rb;
                    break;
                }
    }
    bool rebuild = c->ParamsChanged() || !c->fixture_ || !(c->offset == c->builtOffset_);
    if (moved) {
        Vec3 p = t->Position();
        c->body_->SetTransform({p.x, p.y}, PlaneAngle(t->Rotation()));
        // Position and angle live in the body, but scale is baked into the shape's points, so a
        // new scale needs a new fixture.
        if (!(t->LossyScale() == c->builtScale_)) rebuild = true;
    }
    c->seenVersion_ = v;
    if (rebuild) Rebuild(c);
    c->builtTrigger_ = c->isTrigger;
}

void PhysicsWorld2D::Rebuild(Collider2D* c) {
    if (c->fixture_) c->body_->DestroyFixture(c->fixture_);
    Vec3 s = c->transform->LossyScale();
    Vec2 pts[8];
    int count = 0;
    Vec2 center;
    float radius = 0;
    c->Outline({s.x, s.y}, pts, count, center, radius);
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef fd;
    fd.isSensor = true;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    // An outline of fewer than three points means a circle, described by center and radius.
    if (count >= 3) {
        b2Vec2 v[8];
        for (int i = 0; i < count; ++i) v[i].Set(pts[i].x, pts[i].y);
        polygon.Set(v, count);
        polygon.m_radius = 0;  // exact outlines: these shapes never collide, only overlap
        fd.shape = &polygon;
    } else {
        circle.m_p.Set(center.x, center.y);
        circle.m_radius = radius;
        fd.shape = &circle;
    }
    c->fixture_ = c->body_->CreateFixture(&fd);
    c->builtScale_ = s;
    c->builtOffset_ = c->offset;
}

// A collider with no body above it takes part; one whose body is not simulated does not.
bool PhysicsWorld2D::Takes(const Collider2D* c) const {
    return c->fixture_ && (!c->body2D_ || c->body2D_->simulated);
}

void PhysicsWorld2D::Update() {
    Tidy();
    bool topology = topologyChanged_;
    topologyChanged_ = false;
    for (Collider2D* c : colliders_) SyncCollider(c, topology);

    auto moving = [](const Collider2D* c) {
        return c->body2D_ && c->body2D_->bodyType != RigidbodyType2D::Static;
    };
    pairsNow_.clear();
    QueryCollect collect;
    collect.out = &query_;
    // A pair needs a moving body on one side, so the queries start from the moving colliders
    // only: the many still outlines of a stage (placed beams, nodes, build areas) never ask.
    for (Collider2D* c : colliders_) {
        if (!moving(c) || !Takes(c)) continue;
        query_.clear();
        // The box query only yields candidates; the exact shape test below decides.
        world_->QueryAABB(&collect, c->fixture_->GetAABB(0));
        for (b2Fixture* g : query_) {
            Collider2D* d = FixtureCollider(g);
            if (!d || d == c || !Takes(d)) continue;
            if (!c->isTrigger && !d->isTrigger) continue;
            // Shapes of one and the same body make no pair with each other.
            if (c->body2D_ && c->body2D_ == d->body2D_) continue;
            if (!b2TestOverlap(c->fixture_->GetShape(), 0, g->GetShape(), 0, c->body_->GetTransform(),
                               d->body_->GetTransform()))
                continue;
            // Two moving colliders find each other, so their pair arrives twice. With the lower
            // serial first both copies are identical, and the unique step below drops one.
            Collider2D *lo = c, *hi = d;
            if (lo->serial_ > hi->serial_) std::swap(lo, hi);
            pairsNow_.push_back({PairKey(lo->serial_, hi->serial_), lo, hi});
        }
    }
    std::sort(pairsNow_.begin(), pairsNow_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
    pairsNow_.erase(std::unique(pairsNow_.begin(), pairsNow_.end(),
                                [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                    pairsNow_.end());
    // Both lists are sorted by key, so one merge pass finds the changes. With 1-2 and 1-3 before,
    // and 1-3 and 2-4 now, it queues an exit for 1-2, a stay for 1-3 and an enter for 2-4.
    size_t i = 0, k = 0;
    while (i < pairs_.size() || k < pairsNow_.size()) {
        if (k == pairsNow_.size() || (i < pairs_.size() && pairs_[i].key < pairsNow_[k].key)) {
            notices_.push_back({Kind::Exit, pairs_[i].a, pairs_[i].b});
            ++i;
        } else if (i == pairs_.size() || pairsNow_[k].key < pairs_[i].key) {
            notices_.push_back({Kind::Enter, pairsNow_[k].a, pairsNow_[k].b});
            ++k;
        } else {
            notices_.push_back({Kind::Stay, pairsNow_[k].a, pairsNow_[k].b});
            ++i;
            ++k;
        }
    }
    pairs_.swap(pairsNow_);
    pairsNow_.clear();
    // This world is never simulated, but Box2D keeps a list of every shape made or moved until
    // a step looks for new contacts (there are none: every body is static); without one the
    // list grows for good and each removal searches it.
    world_->Step(0, 0, 0);
}

void PhysicsWorld2D::Dispatch() {
    for (size_t i = 0; i < notices_.size(); ++i) {
        if (!notices_[i].a || !notices_[i].b) continue;
        Deliver(notices_[i].a, notices_[i].b, notices_[i].kind);
        // Checked again because the first delivery may have removed either collider.
        if (!notices_[i].a || !notices_[i].b) continue;
        Deliver(notices_[i].b, notices_[i].a, notices_[i].kind);
    }
    notices_.clear();
}

void PhysicsWorld2D::Deliver(Collider2D* self, Collider2D* other, Kind kind) {
    // Destroyed objects and components keep their memory until the end of the frame, so raw
    // pointers checked with IsAlive() are safe here and spare a weak handle per call.
    GameObject* rbObject = self->body2D_ ? self->body2D_->gameObject : nullptr;
    // The body's object hears of it as well, but not twice when the collider sits on that same
    // object.
    GameObject* targets[2] = {self->gameObject, rbObject != self->gameObject ? rbObject : nullptr};
    for (GameObject* go : targets) {
        if (!go) continue;
        const auto& comps = go->Components();
        size_t n = comps.size();
        // The count is taken beforehand, so components added by a handler miss this notice, while
        // the second test guards against a list that shrinks.
        for (size_t i = 0; i < n && i < comps.size(); ++i) {
            // Asked anew before each component, since the previous handler may have destroyed or
            // deactivated something. Returning also skips the body's object.
            if (!go->IsAlive() || !go->ActiveInHierarchy() || !self->IsAlive() || !other->IsAlive()) return;
            Component* comp = comps[i].get();
            if (!comp->IsAlive() || comp->IsDestroyed()) continue;
            switch (kind) {
                case Kind::Enter:
                    comp->OnTriggerEnter2D(other);
                    break;
                case Kind::Stay:
                    comp->OnTriggerStay2D(other);
                    break;
                case Kind::Exit:
                    comp->OnTriggerExit2D(other);
                    break;
            }
        }
    }
}

}  // namespace sw
