/*
 * Keeps a Box2D world in step with the engine's physics components and turns what happens in it
 * into calls on game code. Sync copies transforms and settings in, Simulate runs the sub-steps and
 * gathers contacts and joint breaks, WriteBack copies poses out, FindTriggers tests trigger
 * overlaps, and Dispatch compares the new pairs with the former ones and notifies both sides.
 * Components and world point at each other with raw pointers, so a Remove has to cut both
 * directions. Changes are found by comparing cached versions and settings, and a deliberately
 * unmatched cached value makes the next Sync do the work again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTags.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace sw {

namespace {

// The world made last. The destructor clears it only if it still points at the world going away,
// so a successor that was made earlier stays current.
PhysicsWorld* g_world = nullptr;

Collider* FixtureCollider(b2Fixture* f) {
    return ColliderOf(f->GetUserData().pointer);
}
WheelCollider* FixtureWheel(b2Fixture* f) {
    return WheelOf(f->GetUserData().pointer);
}

// The same key whichever way round the two come: serials 7 and 3 both give (3 << 32) | 7. Sorting
// by key therefore sorts by the lower serial first, which gives notices a repeatable order.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

Vec3 V3(b2Vec2 v, float z = 0) {
    return {v.x, v.y, z};
}

// The tolerance grows with a: 1e-5 for values up to 1, 1e-3 at 100. A NaN on either side compares
// as not near, so it leads to a rebuild rather than to a kept shape.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(a));
}
bool Near(Vec2 a, Vec2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}

// Decides whether fixtures can stay. Shapes are in the owner's frame, so a collider carried along
// by its body gives the same numbers again except for rounding, which Near absorbs. The order of
// shapes and points counts.
bool SameShapes(const std::vector<ColliderShape>& a, const std::vector<ColliderShape>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const ColliderShape &x = a[i], &y = b[i];
        if (x.kind != y.kind || x.points.size() != y.points.size()) return false;
        if (!Near(x.center, y.center) || !Near(x.radius, y.radius)) return false;
        for (size_t k = 0; k < x.points.size(); ++k)
            if (!Near(x.points[k], y.points[k])) return false;
    }
    return true;
}

// The object a fixture's shape stands for (its layer decides what it meets).
const GameObject* FixtureObject(b2Fixture* f) {
    if (Collider* c = FixtureCollider(f)) return c->gameObject;
    if (WheelCollider* w = FixtureWheel(f)) return w->gameObject;
    return nullptr;
}

// Every component of the object, enabled or not (Unity delivers physics messages to disabled
// behaviours too), skipping any that a handler destroys on the way.
// Destroyed objects and components keep their memory until the end of the frame, so raw
// pointers checked with IsAlive() are safe here and spare a weak handle per component.
template <class F>
void ForEachComponent(GameObject* go, F&& fn) {
    if (!go) return;
    const auto& comps = go->Components();
    // The count is taken before the first call, so components that a handler adds are not told in
    // this pass. The second test in the loop covers a list that has become shorter.
    size_t n = comps.size();
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        // Asked again on each round, because the handler just called may have destroyed the object
        // or switched it off.
        if (!go->IsAlive() || !go->ActiveInHierarchy()) return;
        Component* c = comps[i].get();
        if (c->IsAlive() && !c->IsDestroyed()) fn(c);
    }
}

// Gathers fixtures first so they are tested after the tree walk has ended; returning true keeps
// the walk going. A chain has one tree entry per edge, so the same fixture can be listed several
// times.
struct QueryCollect : b2QueryCallback {
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(f);
        return true;
    }
};

// Even-odd test: counts the edges a ray from p toward +x crosses, odd meaning inside. For the
// square (0,0) (2,0) (2,2) (0,2) and p = (1,1), the right edge at x = 2 counts and the left one at
// x = 0 does not, so the answer is true. An empty loop gives false.
bool PointInLoop(const std::vector<Vec2>& pts, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 &a = pts[i], &b = pts[j];
        // The first condition holds only when the edge's ends lie on different sides of p.y, so
        // b.y - a.y cannot be zero in the division. Horizontal edges drop out with it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

}  // namespace

// Box2D's callbacks, forwarded.
class PhysicsWorld::Listener : public b2ContactFilter,
                               public b2ContactListener,
                               public b2DestructionListener {
  public:
    explicit Listener(PhysicsWorld* w) : w_(w) {}
    // Box2D asks when two fixtures' boxes come together and again after a Refilter, not on each
    // step. Whatever changes the answer must therefore call Refilter on the fixtures concerned.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w_->ShouldCollide(a, b); }
    void BeginContact(b2Contact* c) override { w_->OnContactBegin(c); }
    // Box2D calls SayGoodbye only for joints and fixtures that go because their body is destroyed.
    // Code that calls DestroyJoint or DestroyFixture itself has to clear its own pointers.
    void SayGoodbye(b2Joint* j) override { w_->ForgetJoint(j); }
    void SayGoodbye(b2Fixture* f) override { w_->ForgetFixture(f); }

  private:
    PhysicsWorld* w_;
};

// Gravity is given here and again in each Sync, so later changes to Physics::gravity are picked
// up. The listener is handed over before any body exists, so no callback is missed.
PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(Physics::gravity.x, Physics::gravity.y))),
      listener_(std::make_unique<Listener>(this)) {
    world_->SetContactFilter(listener_.get());
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    // Forces from game code act over the whole step, across its sub-steps.
    world_->SetAutoClearForces(false);
    // A default body definition is a static body at the origin. It is the other end of joints to
    // the world and of the hidden joints that hold frozen axes.
    b2BodyDef bd;
    anchor_ = world_->CreateBody(&bd);
    g_world = this;
}

// The components can outlive the world, so their pointers into it are cleared before it is freed;
// a null world_ is also what lets Add accept them elsewhere. Tidy runs first because these loops
// do not test for holes. The ignore counts stay as they are, since Inherit takes over the entries
// without counting them again.
PhysicsWorld::~PhysicsWorld() {
    Tidy();
    for (Rigidbody* rb : bodies_) {
        rb->owned_.clear();
        rb->jointRefs_.clear();
        rb->wheelRefs_.clear();
        rb->riders_.clear();
        rb->host_ = nullptr;
        rb->rideWeld_ = nullptr;
        rb->body_ = nullptr;
        rb->freezeJoint_ = nullptr;
        rb->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        c->fixtures_.clear();
        c->staticBody_ = nullptr;
        c->world_ = nullptr;
        c->owner_ = nullptr;
        c->built_ = false;
    }
    for (Joint* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
        j->ownBody_ = j->otherBody_ = nullptr;
        j->rider_ = nullptr;
    }
    for (WheelCollider* w : wheels_) {
        w->body_ = nullptr;
        w->joint_ = nullptr;
        w->world_ = nullptr;
        w->vehicle_ = nullptr;
    }
    world_.reset();
    if (g_world == this) g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_world;
}

// Mixes position and angle of the bodies, then of the wheels, in the order FindObjectsOfType
// returns them, so digests can be compared only where that order is the same. A rider shares its
// host's Box2D body, so that pose goes in once more for it. Without an engine the result is 0.
uint64_t PhysicsWorld::PoseDigest() const {
    // FNV-1a over the raw bits: equal digests mean equal floats, not merely close ones.
    uint64_t h = 1469598103934665603ull;
    // Works byte by byte, so even 0.0 and -0.0 give different digests although they compare equal
    // as floats.
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    auto pose = [&](const b2Body* b) {
        const b2Vec2 p = b->GetPosition();
        const float values[3] = {p.x, p.y, b->GetAngle()};
        mix(values, sizeof values);
    };
    Engine* engine = Engine::Current();
    if (!engine) return 0;
    for (Rigidbody* rb : engine->FindObjectsOfType<Rigidbody>())
        if (rb->body_ && rb->world_ == this) pose(rb->body_);
    for (WheelCollider* w : engine->FindObjectsOfType<WheelCollider>())
        if (w->body_ && w->world_ == this) pose(w->body_);
    return h;
}

// What one world passes to its successor. The pairs are raw pointers, so Inherit has to run while
// those colliders are still in memory; the ignored entries hold Refs, which can be asked whether
// their collider is still there.
struct PhysicsWorld::Legacy {
    std::map<std::pair<uint32_t, uint32_t>, IgnoreEntry> ignored;
    uint32_t idleTriggerLayers = 0;
    std::vector<std::pair<Collider*, Collider*>> contacts, triggers;
};

std::shared_ptr<PhysicsWorld::Legacy> PhysicsWorld::Bequeath() const {
    auto l = std::make_shared<Legacy>();
    l->ignored = ignored_;
    l->idleTriggerLayers = idleTriggerLayers;
    for (const Pair& p : contacts_) l->contacts.emplace_back(p.a, p.b);
    for (const Pair& p : triggers_) l->triggers.emplace_back(p.a, p.b);
    return l;
}

// Expects the colliders to have been added to this world already, since Add gives them their
// serials. Pairs taken over count as already touching: if they still touch, Diff sends no second
// enter, and if they have parted, it sends the exit.
void PhysicsWorld::Inherit(const Legacy& l) {
    for (const auto& [key, entry] : l.ignored)
        if (entry.a && entry.b) ignored_.emplace(key, entry);  // the colliders keep their counts
    idleTriggerLayers = l.idleTriggerLayers;
    // The serials are new: the pairs take new keys and a new order.
    auto rekey = [this](const std::vector<std::pair<Collider*, Collider*>>& from, std::vector<Pair>& to) {
        to.clear();
        for (auto [a, b] : from) {
            // A pair with a collider that did not come over is dropped without an exit notice.
            if (a->world_ != this || b->world_ != this) continue;
            if (a->serial_ > b->serial_) std::swap(a, b);
            to.push_back({PairKey(a->serial_, b->serial_), a, b});
        }
        std::sort(to.begin(), to.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    };
    rekey(l.contacts, contacts_);
    rekey(l.triggers, triggers_);
}

// ---------------------------------------------------------------- membership

namespace {
// Keeps the order of the rest. An entry that is not in the list is no error.
template <class T>
void Unlink(std::vector<T*>& refs, T* x) {
    auto it = std::find(refs.begin(), refs.end(), x);
    if (it != refs.end()) refs.erase(it);
}
// Leaves a null instead of erasing, so the other slots stay valid until Tidy. The slot is checked
// against the entry itself because a body that has not been through SortWriteOrder yet has no
// place in the write order.
template <class T>
void Vacate(std::vector<T*>& list, T* x, size_t slot, bool& holes) {
    if (slot < list.size() && list[slot] == x) {
        list[slot] = nullptr;
        holes = true;
    }
}
// Closes the holes in order and renumbers: [A, null, B] becomes [A, B], and B's slot goes from 2
// to 1.
template <class T, class Slot>
void CloseUp(std::vector<T*>& list, Slot slot) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (size_t i = 0; i < list.size(); ++i) slot(list[i]) = i;
}
}  // namespace

// Keeps owner_ and the body's owned_ list in agreement. It erases from the old owner's list, so a
// loop over owned_ that calls it has to run over a copy, as Remove does.
void PhysicsWorld::SetOwner(Collider* c, Rigidbody* rb) {
    if (c->owner_ == rb) return;
    if (c->owner_) Unlink(c->owner_->owned_, c);
    c->owner_ = rb;
    if (rb) rb->owned_.push_back(c);
}

// A joint is listed once in each distinct body it refers to, even when both ends are the same.
// Going from (A, B) to (A, C) leaves A's list alone, takes the joint out of B's and adds it to
// C's. The fields change last because both loops compare the old ends with the new ones.
void PhysicsWorld::SetJointBodies(Joint* j, Rigidbody* own, Rigidbody* other) {
    auto refers = [](Rigidbody* a, Rigidbody* b, Rigidbody* rb) { return a == rb || b == rb; };
    for (Rigidbody* rb : {j->ownBody_, j->otherBody_ == j->ownBody_ ? nullptr : j->otherBody_})
        if (rb && !refers(own, other, rb)) Unlink(rb->jointRefs_, j);
    for (Rigidbody* rb : {own, other == own ? nullptr : other})
        if (rb && !refers(j->ownBody_, j->otherBody_, rb)) rb->jointRefs_.push_back(j);
    j->ownBody_ = own;
    j->otherBody_ = other;
}

// Keeps vehicle_ and the body's wheelRefs_ in agreement, so a teleport, merge or removal of the
// body finds its wheels. Box2D objects are not touched here; callers destroy the wheel first when
// its vehicle changes.
void PhysicsWorld::SetVehicle(WheelCollider* w, Rigidbody* rb) {
    if (w->vehicle_ == rb) return;
    if (w->vehicle_) Unlink(w->vehicle_->wheelRefs_, w);
    w->vehicle_ = rb;
    if (rb) rb->wheelRefs_.push_back(w);
}

// Passes over the member lists use the entries without a null test, so they call this first. It
// moves entries and renumbers slots, so it must not run inside such a loop.
void PhysicsWorld::Tidy() {
    if (!holes_) return;
    holes_ = false;
    CloseUp(bodies_, [](Rigidbody* rb) -> size_t& { return rb->slot_; });
    CloseUp(writeOrder_, [](Rigidbody* rb) -> size_t& { return rb->writeSlot_; });
    CloseUp(colliders_, [](Collider* c) -> size_t& { return c->slot_; });
    CloseUp(joints_, [](Joint* j) -> size_t& { return j->slot_; });
    CloseUp(wheels_, [](WheelCollider* w) -> size_t& { return w->slot_; });
}

// Holes are subtracted, so the count is right between a Remove and the next Tidy.
size_t PhysicsWorld::BodyCount() const {
    return bodies_.size() - static_cast<size_t>(std::count(bodies_.begin(), bodies_.end(), nullptr));
}

size_t PhysicsWorld::JointCount() const {
    return joints_.size() - static_cast<size_t>(std::count(joints_.begin(), joints_.end(), nullptr));
}

// Creates the Box2D body at once from the transform; its colliders, joints and wheels find it in
// the next Sync. The written pose is set to the same values, so WriteBack leaves the transform
// alone until the body really moves. Adding a body that already has a world does nothing.
void PhysicsWorld::Add(Rigidbody* rb) {
    if (rb->world_) return;
    rb->world_ = this;
    Transform* t = rb->transform;
    Vec3 p = t->Position();
    Quat q = t->Rotation();
    b2BodyDef bd;
    bd.type = rb->kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    bd.position.Set(p.x, p.y);
    bd.angle = rb->AngleFromRotation(q);
    // Velocity set while there was no body is handed over here. A kinematic body starts at rest.
    if (!rb->kinematic_) {
        bd.linearVelocity.Set(rb->pendingVelocity_.x, rb->pendingVelocity_.y);
        bd.angularVelocity = rb->pendingAngularVelocity_;
    }
    bd.userData.pointer = Tag(rb, 0);
    rb->body_ = world_->CreateBody(&bd);
    rb->z_ = p.z;
    rb->baseRotation_ = q;
    rb->baseAngle_ = bd.angle;
    rb->syncedVersion_ = t->Version();
    rb->writtenX_ = p.x;
    rb->writtenY_ = p.y;
    rb->writtenAngle_ = bd.angle;
    rb->appliedKinematic_ = rb->kinematic_;
    // Values outside the normal settings, so the next SyncBody finds them different and applies
    // constraints, damping, sleeping and gravity.
    rb->appliedConstraints_ = static_cast<RigidbodyConstraints>(-1);
    rb->appliedDrag_ = rb->appliedAngularDrag_ = rb->appliedSleep_ = -1;
    rb->appliedGravity_ = -1;
    rb->massDirty_ = true;
    rb->slot_ = bodies_.size();
    bodies_.push_back(rb);
    // Parts below this body may have been static or held by a body further up, so the next Sync
    // looks up their owners again.
    topologyChanged_ = orderDirty_ = true;
}

// Detaches what depends on the body before the body itself goes: riders, colliders, wheels, then
// joint references. The loops run over copies because Split, SetOwner, SetVehicle and
// SetJointBodies erase from the lists being walked.
void PhysicsWorld::Remove(Rigidbody* rb) {
    if (rb->world_ != this) return;
    // Its riders go on as bodies of their own; a rider leaves its host's body standing.
    for (Rigidbody* r : std::vector<Rigidbody*>(rb->riders_)) Split(r);
    const bool rider = rb->host_ != nullptr;
    // A rider's body_ is its host's, which stays. No body is destroyed that would take its joints
    // along, so they are destroyed one by one here.
    if (rider) {
        for (Joint* j : rb->jointRefs_)
            if (j->joint_) DestroyJoint(j);
        Unhitch(rb);
    }
    // Its colliders become static until another body takes them (Unity semantics).
    for (Collider* c : std::vector<Collider*>(rb->owned_)) {
        // Fixtures go while owner_ is still set, since DestroyFixtures uses it to mark the body's
        // mass. The unmatched version makes the next Sync look for a new owner, and rebuild_ makes
        // the shapes anew in that owner's frame.
        DestroyFixtures(c);
        SetOwner(c, nullptr);
        c->rebuild_ = true;
        c->seenVersion_ = ~0ull;
    }
    for (WheelCollider* w : std::vector<WheelCollider*>(rb->wheelRefs_)) {
        DestroyWheel(w);
        SetVehicle(w, nullptr);
        w->seenVersion_ = ~0ull;
    }
    for (Joint* j : std::vector<Joint*>(rb->jointRefs_)) {
        // Only the end that was this body is cleared, so the joint stays listed with its other
        // body.
        SetJointBodies(j, j->ownBody_ == rb ? nullptr : j->ownBody_,
                       j->otherBody_ == rb ? nullptr : j->otherBody_);
        j->seenVersion_ = ~0ull;
    }
    // Its joints go with it (ForgetJoint); they are made again when it comes back.
    if (rb->body_ && !rider) world_->DestroyBody(rb->body_);
    rb->pendingVelocity_ = {};
    rb->body_ = nullptr;
    rb->freezeJoint_ = nullptr;
    rb->world_ = nullptr;
    Vacate(bodies_, rb, rb->slot_, holes_);
    Vacate(writeOrder_, rb, rb->writeSlot_, holes_);
    topologyChanged_ = orderDirty_ = true;
}

// Fixtures are made in the next Sync, when the owner's pose is known. The serial is new for each
// stay in the world and orders pairs and notices; id_ is not touched here.
void PhysicsWorld::Add(Collider* c) {
    if (c->world_) return;
    c->world_ = this;
    c->serial_ = nextSerial_++;
    SetOwner(c, nullptr);
    c->rebuild_ = true;
    c->built_ = false;
    c->seenVersion_ = ~0ull;
    c->slot_ = colliders_.size();
    colliders_.push_back(c);
}

// Afterwards nothing in the world refers to the collider: fixtures, pairs, waiting notices and
// ignore entries are all gone. Adding it back does not bring its ignored pairs back; they have to
// be set again.
void PhysicsWorld::Remove(Collider* c) {
    if (c->world_ != this) return;
    if (c->owner_) c->owner_->massDirty_ = true;
    DestroyFixtures(c);
    // Like Unity, a collider that goes away sends no exit notices.
    ForgetPairs(c);
    // The count spares the walk through the map for a collider that ignores nothing. Partners lose
    // one from their own counts, so that ShouldCollide can go on skipping the lookup for those at
    // zero; a partner that no longer exists gives null.
    for (auto it = ignored_.begin(); c->ignoreCount_ > 0 && it != ignored_.end();) {
        if (it->first.first == c->id_ || it->first.second == c->id_) {
            for (Collider* x : {it->second.a.get(), it->second.b.get()})
                if (x && x != c) --x->ignoreCount_;
            it = ignored_.erase(it);
        } else {
            ++it;
        }
    }
    c->ignoreCount_ = 0;
    Vacate(colliders_, c, c->slot_, holes_);
    c->world_ = nullptr;
    SetOwner(c, nullptr);
    c->shapes_.clear();
    c->built_ = false;
}

void PhysicsWorld::Add(Joint* j) {
    if (j->world_) return;
    j->world_ = this;
    j->joint_ = nullptr;
    SetJointBodies(j, nullptr, nullptr);
    j->seenVersion_ = ~0ull;
    j->slot_ = joints_.size();
    joints_.push_back(j);
}

// A weld that carries a rider is split first, because Split needs the host link to give the rider
// a body and velocity of its own. Unhitch clears rider_ on the way, and Split may already have
// destroyed joint_, hence the test after it.
void PhysicsWorld::Remove(Joint* j) {
    if (j->world_ != this) return;
    if (j->rider_) Split(j->rider_);
    if (j->joint_) DestroyJoint(j);
    Vacate(joints_, j, j->slot_, holes_);
    j->world_ = nullptr;
    SetJointBodies(j, nullptr, nullptr);
}

void PhysicsWorld::Add(WheelCollider* w) {
    if (w->world_) return;
    w->world_ = this;
    SetVehicle(w, nullptr);
    w->seenVersion_ = ~0ull;
    w->slot_ = wheels_.size();
    wheels_.push_back(w);
}

void PhysicsWorld::Remove(WheelCollider* w) {
    if (w->world_ != this) return;
    DestroyWheel(w);
    Vacate(wheels_, w, w->slot_, holes_);
    w->world_ = nullptr;
    SetVehicle(w, nullptr);
}

// Takes the nearest body on the object itself or above it. A Rigidbody without a Box2D body, such
// as one that is switched off, is passed over, so its parts belong to the next body further up or
// become static.
Rigidbody* PhysicsWorld::FindOwner(const GameObject* go) {
    for (const Transform* t = &go->transform; t; t = t->Parent())
        for (auto& comp : t->gameObject->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->body_) return rb;
    return nullptr;
}

// For a rider this is the host's Box2D frame, in which the rider's shapes are built, but with the
// rider's own z. Without a body it is the default frame.
BodyFrame PhysicsWorld::FrameOf(const Rigidbody* rb) const {
    BodyFrame f;
    if (!rb || !rb->body_) return f;
    const b2Transform& xf = rb->body_->GetTransform();
    f.origin = {xf.p.x, xf.p.y};
    f.c = xf.q.c;
    f.s = xf.q.s;
    f.z = rb->z_;
    return f;
}

// The stored range is relative to the owner's z: -0.5 to 0.5 on a body at z = 2 gives 1.5 to 2.5.
// A static collider's range is already in world terms.
Vec2 PhysicsWorld::WorldZRange(const Collider* c) {
    float z = c->owner_ ? c->owner_->z_ : 0.0f;
    return {c->zMin_ + z, c->zMax_ + z};
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::WithdrawDestroyed() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    const auto& components = engine->DestroyPendingComponents();
    const auto& objects = engine->DestroyPendingObjects();
    if (components.empty() && objects.empty()) return;
    // Shapes, joints and wheels before their bodies, so no body is split or rebuilt for parts
    // that go with it.
    std::vector<Rigidbody*> bodies;
    // Remove returns at once for something no longer in this world, so a component met twice, by
    // itself and through its object, does no harm. Bodies are gathered and taken out last.
    auto withdraw = [&](Component* c) {
        if (auto* col = dynamic_cast<Collider*>(c))
            Remove(col);
        else if (auto* j = dynamic_cast<Joint*>(c))
            Remove(j);
        else if (auto* w = dynamic_cast<WheelCollider*>(c))
            Remove(w);
        else if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && rb->world_ == this)
            bodies.push_back(rb);
    };
    for (Component* c : components)
        if (c->IsAlive()) withdraw(c);
    std::vector<const GameObject*> tree;
    for (const GameObject* go : objects) {
        tree.assign(1, go);
        // Walks the whole hierarchy below the object: children are appended to the list being
        // read. The index stays valid when push_back moves the storage, which an iterator would
        // not.
        for (size_t i = 0; i < tree.size(); ++i) {
            for (Transform* t : tree[i]->transform.Children()) tree.push_back(t->gameObject);
            for (const auto& c : tree[i]->Components())
                if (c->IsAlive()) withdraw(c.get());
        }
    }
    for (Rigidbody* rb : bodies) Remove(rb);
}

// The order matters. Welded bodies are merged or split first, since that decides which Box2D body
// a part belongs to; bodies are posed before colliders are built in their frames; mass follows the
// shapes; frozen axes follow the centre of mass; joints and wheels come last, when bodies and
// anchors are final.
void PhysicsWorld::Sync() {
    WithdrawDestroyed();
    Tidy();
    world_->SetGravity({Physics::gravity.x, Physics::gravity.y});
    // Taken and cleared before the passes start but after the destroyed components have left, so
    // their removal counts in this Sync, and a change reported during the passes waits for the
    // next one.
    bool topology = topologyChanged_;
    topologyChanged_ = false;
    SyncCompounds(topology);
    // Riders after all hosts, which may have been moved.
    for (Rigidbody* rb : bodies_)
        if (!rb->host_) SyncBody(rb);
    // Only the pose of a rider is brought over. Gravity scale, damping, sleeping and constraints
    // belong to the shared Box2D body and come from the host.
    for (Rigidbody* rb : bodies_)
        if (rb->host_) SyncRider(rb);
    for (Collider* c : colliders_) SyncCollider(c, topology);
    // A rider's shapes count in its host's mass.
    for (Rigidbody* rb : bodies_)
        if (rb->massDirty_) {
            // Counts only the body's own shapes, so it does not matter whether the host was
            // visited before or after its rider. The host is marked here and applies the total in
            // the next loop.
            UpdateShapeMass(rb);
            if (rb->host_) {
                rb->massDirty_ = false;
                rb->host_->massDirty_ = true;
            }
        }
    for (Rigidbody* rb : bodies_)
        if (rb->massDirty_) rb->ApplyMassData();
    // A frozen body whose centre of mass moved (a rider came or went) is held at the new one.
    for (Rigidbody* rb : bodies_)
        if (rb->freezeJoint_ && !HeldAtCentre(rb)) {
            // Making the hold anew can switch fixed rotation, for which Box2D recomputes the mass,
            // so the mass may have to be applied once more.
            UpdateFreeze(rb);
            if (rb->massDirty_) rb->ApplyMassData();
        }
    for (Joint* j : joints_) SyncJoint(j, topology);
    for (WheelCollider* w : wheels_) SyncWheel(w, topology);
    if (orderDirty_ || topology) SortWriteOrder();
}

void PhysicsWorld::SyncBody(Rigidbody* rb) {
    b2Body* b = rb->body_;
    // The sentinel in appliedConstraints_ makes the hold be worked out again at the end of this
    // method, because a kinematic body gets no freeze joint.
    if (rb->kinematic_ != rb->appliedKinematic_) {
        b->SetType(rb->kinematic_ ? b2_kinematicBody : b2_dynamicBody);
        // Nothing slows a kinematic body in Box2D, so without this it would drift on at the speed
        // it had as a dynamic one.
        if (rb->kinematic_) {
            b->SetLinearVelocity({0, 0});
            b->SetAngularVelocity(0);
        }
        rb->appliedKinematic_ = rb->kinematic_;
        rb->appliedConstraints_ = static_cast<RigidbodyConstraints>(-1);
        rb->massDirty_ = true;  // SetType resets Box2D's mass
    }
    int gravity = rb->useGravity ? 1 : 0;
    if (gravity != rb->appliedGravity_) {
        b->SetGravityScale(static_cast<float>(gravity));
        rb->appliedGravity_ = gravity;
    }
    // The raw setting is remembered and the clamped one applied, so a negative value counts as 0
    // and is not applied again on each Sync.
    if (rb->drag != rb->appliedDrag_) {
        b->SetLinearDamping(std::max(0.0f, rb->drag));
        rb->appliedDrag_ = rb->drag;
    }
    if (rb->angularDrag != rb->appliedAngularDrag_) {
        b->SetAngularDamping(std::max(0.0f, rb->angularDrag));
        rb->appliedAngularDrag_ = rb->angularDrag;
    }
    if (rb->sleepThreshold != rb->appliedSleep_) {
        b->SetSleepingAllowed(rb->sleepThreshold > 0);
        rb->appliedSleep_ = rb->sleepThreshold;
    }
    Transform* t = rb->transform;
    // WriteBack and Simulate store the version after their own writes, so a difference here means
    // something else has moved the transform.
    if (t->Version() != rb->syncedVersion_) {
        Teleport(rb, t->Position(), t->Rotation());
        rb->syncedVersion_ = t->Version();
    }
    // A dynamic body is placed at its MovePosition target; a kinematic one travels there in the step.
    if (!rb->kinematic_ && (rb->hasMoveTarget_ || rb->hasMoveRotation_)) {
        // The half that was not asked for keeps the body's present value.
        Teleport(rb, rb->hasMoveTarget_ ? rb->movePosition_ : rb->Position(),
                 rb->hasMoveRotation_ ? rb->moveRotation_ : rb->Rotation());
        // NaN equals nothing, so the comparison in WriteBack fails and the transform is written
        // even if the body does not move in the step.
        rb->writtenX_ = NAN;  // the transform follows at the write-back
        rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
    }
    if (rb->constraints != rb->appliedConstraints_) UpdateFreeze(rb);
}

// Puts the body at a new pose without touching its velocity. Base rotation and base angle are
// reset together: WriteBack turns the base rotation by the change of angle since then, so one
// without the other would twist the object.
void PhysicsWorld::Teleport(Rigidbody* rb, Vec3 p, Quat q) {
    q = q.Normalized();
    float a = rb->AngleFromRotation(q);
    rb->body_->SetTransform({p.x, p.y}, a);
    rb->body_->SetAwake(true);
    rb->z_ = p.z;
    rb->baseRotation_ = q;
    rb->baseAngle_ = a;
    rb->writtenX_ = p.x;
    rb->writtenY_ = p.y;
    rb->writtenAngle_ = a;
    // What holds it in place and its wheels start again from the new pose; its riders stay
    // where their transforms are.
    if (rb->freezeJoint_) rb->appliedConstraints_ = static_cast<RigidbodyConstraints>(-1);
    // The unmatched version makes SyncRider compare again. A rider below the host in the hierarchy
    // has moved along and keeps its place on it; any other is anchored anew where its transform
    // stands.
    for (Rigidbody* r : rb->riders_) r->syncedVersion_ = ~0ull;
    for (WheelCollider* w : rb->wheelRefs_) DestroyWheel(w);
    orderDirty_ = true;
}

// UpdateFreeze makes these two joint types only, with the held body as body B, so anchor B is the
// held point in the body's own coordinates.
bool PhysicsWorld::HeldAtCentre(const Rigidbody* rb) {
    const b2Joint* j = rb->freezeJoint_;
    b2Vec2 at = j->GetType() == e_revoluteJoint ? static_cast<const b2RevoluteJoint*>(j)->GetLocalAnchorB()
                                                : static_cast<const b2WheelJoint*>(j)->GetLocalAnchorB();
    return (at - rb->body_->GetLocalCenter()).LengthSquared() < 1e-8f;  // within 0.1 mm
}

// Rebuilds the hold from nothing: rotation through Box2D's fixed-rotation flag, position through a
// joint to the anchor body. The joint takes the present world centre as its point, so the body
// stays where it is now.
void PhysicsWorld::UpdateFreeze(Rigidbody* rb) {
    rb->appliedConstraints_ = rb->constraints;
    b2Body* b = rb->body_;
    bool fixRotation = HasFlag(rb->constraints, RigidbodyConstraints::FreezeRotationZ);
    if (b->IsFixedRotation() != fixRotation) {
        b->SetFixedRotation(fixRotation);
        rb->massDirty_ = true;  // Box2D resets the mass with it
    }
    if (rb->freezeJoint_) {
        world_->DestroyJoint(rb->freezeJoint_);
        rb->freezeJoint_ = nullptr;
    }
    bool fx = HasFlag(rb->constraints, RigidbodyConstraints::FreezePositionX);
    bool fy = HasFlag(rb->constraints, RigidbodyConstraints::FreezePositionY);
    // Forces do not move a kinematic body, so it needs no hold.
    if (rb->kinematic_ || (!fx && !fy)) return;
    // Frozen axes are held by a hidden joint to the world at the centre of mass; the body may
    // still turn about it (a ground pin) unless its rotation is frozen too.
    b2Vec2 at = b->GetWorldCenter();
    if (fx && fy) {
        b2RevoluteJointDef d;
        d.Initialize(anchor_, b, at);
        d.collideConnected = true;
        d.userData.pointer = Tag(rb, kFreezeTag);
        rb->freezeJoint_ = world_->CreateJoint(&d);
    } else {
        b2WheelJointDef d;
        // The axis given is the free one: with x frozen the body may slide along (0, 1). Zero
        // stiffness and damping leave that direction without a spring, and a wheel joint does not
        // hold rotation.
        d.Initialize(anchor_, b, at, fx ? b2Vec2(0, 1) : b2Vec2(1, 0));
        d.stiffness = 0;
        d.damping = 0;
        d.collideConnected = true;
        d.userData.pointer = Tag(rb, kFreezeTag);
        rb->freezeJoint_ = world_->CreateJoint(&d);
    }
}

void PhysicsWorld::SyncCollider(Collider* c, bool topology) {
    Transform* t = c->transform;
    uint64_t v = t->Version();
    bool moved = v != c->seenVersion_;
    // Looking up the owner walks up the hierarchy, so it is done only when the transform, the set
    // of bodies or the collider itself may have changed.
    if (moved || topology || !c->built_) {
        Rigidbody* owner = FindOwner(c->gameObject);
        if (owner != c->owner_) {
            if (c->owner_) c->owner_->massDirty_ = true;
            DestroyFixtures(c);
            SetOwner(c, owner);
            c->rebuild_ = true;
        }
    }
    c->seenVersion_ = v;
    bool params = c->ParamsChanged();
    if (moved || params || c->rebuild_) {
        std::vector<ColliderShape> shapes;
        float z0 = 0, z1 = 0;
        c->BuildShapes(FrameOf(c->owner_), shapes, z0, z1);
        // If the shapes come out the same in the owner's frame, the fixtures are kept and their
        // contacts with them. Making them anew would end the contacts and start them again. The
        // depth range is stored in either case, since it can change without the outline.
        bool sameGeometry = c->built_ && !c->rebuild_ && SameShapes(shapes, c->shapes_);
        c->zMin_ = z0;
        c->zMax_ = z1;
        if (!sameGeometry) {
            DestroyFixtures(c);
            c->shapes_ = std::move(shapes);
            CreateFixtures(c);
            if (c->owner_) c->owner_->massDirty_ = true;
        }
        c->rebuild_ = false;
        c->built_ = true;
    }
    if (c->isTrigger != c->builtTrigger_) {
        // ShouldCollide refuses sensors, so existing contacts have to be filtered again when the
        // flag changes. Fixtures made just above already carry the flag and skip this.
        for (b2Fixture* f : c->fixtures_) f->SetSensor(c->isTrigger);
        c->builtTrigger_ = c->isTrigger;
        Refilter(c);
        if (c->owner_) c->owner_->massDirty_ = true;  // triggers carry no mass
    }
    if (c->friction != c->builtFriction_ || c->bounciness != c->builtBounciness_) {
        for (b2Fixture* f : c->fixtures_) {
            f->SetFriction(std::max(0.0f, c->friction));
            f->SetRestitution(std::max(0.0f, c->bounciness));
        }
        // Box2D mixes friction and restitution into a contact when it is made. Contacts that
        // already exist keep the old mix until they are reset.
        for (b2Fixture* f : c->fixtures_)
            for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
                if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
                    e->contact->ResetFriction();
                    e->contact->ResetRestitution();
                }
        c->builtFriction_ = c->friction;
        c->builtBounciness_ = c->bounciness;
    }
    if (c->gameObject->layer != c->builtLayer_) {
        c->builtLayer_ = c->gameObject->layer;
        Refilter(c);
    }
}

// Turns shapes_ into fixtures on the owner's body or on a static body of the collider's own. The
// values used are recorded at the end, so SyncCollider does not apply them a second time.
void PhysicsWorld::CreateFixtures(Collider* c) {
    b2Body* body = c->owner_ ? c->owner_->body_ : c->staticBody_;
    b2FixtureDef fd;
    fd.density = 0;  // mass is the Rigidbody's, set by hand
    fd.friction = std::max(0.0f, c->friction);
    fd.restitution = std::max(0.0f, c->bounciness);
    fd.isSensor = c->isTrigger;
    fd.userData.pointer = Tag(c, 0);
    for (const ColliderShape& s : c->shapes_) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2ChainShape chain;
        std::vector<b2Vec2> pts;
        for (Vec2 p : s.points) pts.push_back({p.x, p.y});
        switch (s.kind) {
            case ColliderShape::Kind::Circle:
                circle.m_p.Set(s.center.x, s.center.y);
                circle.m_radius = s.radius;
                fd.shape = &circle;
                break;
            case ColliderShape::Kind::Polygon:
                // Box2D takes polygons from 3 up to b2_maxPolygonVertices points; an outline
                // outside that range gets no fixture.
                if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) continue;
                polygon.Set(pts.data(), static_cast<int32>(pts.size()));
                fd.shape = &polygon;
                break;
            case ColliderShape::Kind::Loop:
                if (pts.size() < 3) continue;
                // A chain is only an outline without an inside. That is why UpdateShapeMass leaves
                // it out and Raycast uses PointInLoop for it.
                chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
                fd.shape = &chain;
                break;
        }
        // Made only once there is a shape to put on it, so a static collider without usable shapes
        // adds no body.
        if (!body) {
            b2BodyDef bd;  // static, at the origin: the shapes are in world coordinates
            body = c->staticBody_ = world_->CreateBody(&bd);
        }
        // CreateFixture copies the shape, so the locals may go at the end of the round.
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    c->builtTrigger_ = c->isTrigger;
    c->builtFriction_ = c->friction;
    c->builtBounciness_ = c->bounciness;
    c->builtLayer_ = c->gameObject->layer;
}

// DestroyFixture does not call the destruction listener, so fixtures_ is not changed by
// ForgetFixture during the loop and is cleared afterwards. The collider's own static body goes
// too; CreateFixtures makes another when needed.
void PhysicsWorld::DestroyFixtures(Collider* c) {
    for (b2Fixture* f : c->fixtures_) {
        b2Body* b = f->GetBody();
        b->DestroyFixture(f);  // Box2D resets the body's mass here; ApplyMassData puts ours back
        if (c->owner_ && b == c->owner_->body_) c->owner_->massDirty_ = true;
    }
    c->fixtures_.clear();
    if (c->staticBody_) {
        world_->DestroyBody(c->staticBody_);
        c->staticBody_ = nullptr;
    }
}

// Works out centre and inertia per kilogram from the areas: at density 1 the mass Box2D computes
// is the area. Areas 1 and 3 with centres at x = 0 and x = 4 give a centroid at x = 3. The results
// are in the body's own frame, also for a rider.
void PhysicsWorld::UpdateShapeMass(Rigidbody* rb) {
    float area = 0, inertia = 0;
    b2Vec2 moment(0, 0);
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
        Collider* c = FixtureCollider(f);
        // The fixture list of a host also holds its riders' shapes, so the owner is compared.
        // Triggers and chain outlines carry no mass.
        if (!c || c->owner_ != rb || f->IsSensor() || f->GetType() == b2Shape::e_chain) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
        moment += md.mass * md.center;
        inertia += md.I;
    }
    if (area > 0) {
        b2Vec2 centroid = (1.0f / area) * moment;
        // A rider's shapes lie in its host's frame.
        if (rb->host_) {
            b2Transform ride(b2Vec2(rb->rideX_, rb->rideY_), b2Rot(rb->rideAngle_));
            // Box2D reports the centroid in the host's frame; the inverse of the riding pose
            // brings it into the rider's. Inertia about the centroid is the same in both frames.
            b2Vec2 own = b2MulT(ride, centroid);
            rb->shapeCentroid_ = {own.x, own.y, 0};
        } else {
            rb->shapeCentroid_ = {centroid.x, centroid.y, 0};
        }
        // ComputeMass gives inertia about the frame's origin, so area times squared distance is
        // taken off. A 2 by 2 square centred at (1, 0) has area 4 and 6.667 about the origin:
        // (6.667 - 4) / 4 = 0.667 per kilogram. The floor catches rounding down to zero or below.
        rb->shapeInertiaPerKg_ = std::max((inertia - area * b2Dot(centroid, centroid)) / area, 1e-6f);
    } else {
        rb->shapeCentroid_ = {};
        rb->shapeInertiaPerKg_ = 0;
    }
}

void PhysicsWorld::SyncJoint(Joint* j, bool topology) {
    // A broken joint stays without a Box2D joint until Dispatch has told its object and destroyed
    // it.
    if (j->broken_ || j->IsDestroyed()) {
        if (j->joint_) DestroyJoint(j);
        return;
    }
    ResolveOwner(j, topology);
    // A weld whose bodies ride as one is no joint for Box2D.
    if (j->rider_) {
        if (j->joint_) DestroyJoint(j);
        j->currentForce_ = {};
        j->currentTorque_ = {};
        return;
    }
    Rigidbody* own = j->ownBody_;
    Rigidbody* wanted = j->connectedBody.get();
    // A connected body that is switched off takes the joint with it; an empty one is the world.
    bool otherMissing = wanted && !wanted->body_;
    Rigidbody* other = otherMissing ? nullptr : wanted;
    // Two bodies that ride as one have nothing to join.
    bool want = own && own->body_ && !otherMissing && other != own && !(other && other->body_ == own->body_);
    Joint::Made fields = want ? j->Fields(own, other) : Joint::Made{};
    // The fields used at creation are kept in made_, and any difference means destroying the joint
    // and making it again below. If nothing differs, the live joint goes on undisturbed.
    if (j->joint_ && (!want || !(fields == j->made_))) DestroyJoint(j);
    if (!want || j->joint_) return;

    Vec3 pa = j->transform->TransformPoint(j->anchor);
    Vec3 pb;
    if (j->autoConfigureConnectedAnchor) {
        // The connected anchor is taken from the present pose and stored on the component, so the
        // joint starts without strain. Otherwise the given anchor is used, and the two points may
        // lie apart.
        j->connectedAnchor = other ? other->transform->InverseTransformPoint(pa) : pa;
        pb = pa;
    } else {
        pb = other ? other->transform->TransformPoint(j->connectedAnchor) : j->connectedAnchor;
    }
    // Box2D turns about +z only. An axis that points toward -z is expressed by a sign of -1, any
    // other by +1.
    Vec3 worldAxis = j->transform->TransformDirection(j->axis);
    Joint::Frame f{other ? other->body_ : anchor_, own->body_,        {pb.x, pb.y}, {pa.x, pa.y},
                   worldAxis.z < 0 ? -1.0f : 1.0f, j->enableCollision};
    j->axisSign_ = f.axisSign;
    j->joint_ = j->Create(world_.get(), f);
    if (!j->joint_) return;
    j->joint_->GetUserData().pointer = Tag(j, 0);
    j->made_ = fields;
    // The other body is recorded only now that the joint exists. From here on, moving or removing
    // that body finds the joint through jointRefs_.
    SetJointBodies(j, j->ownBody_, other);
}

void PhysicsWorld::ResolveOwner(Joint* j, bool topology) {
    // The body a joint belongs to changes with the bodies and the hierarchy, not with moves.
    uint64_t v = j->transform->HierarchyVersion();
    // Without an owner the search is repeated on each Sync, so a joint finds its body as soon as
    // one appears.
    if (topology || v != j->seenVersion_ || !j->ownBody_) {
        SetJointBodies(j, FindOwner(j->gameObject), j->otherBody_);
        j->seenVersion_ = v;
    }
}

// ---------------------------------------------------------------- bodies that ride as one

void PhysicsWorld::SyncCompounds(bool topology) {
    // Goes through the joints in list order, and an earlier merge counts for a later weld. If two
    // welds want the same rider, the first takes it and the second fails the rideWeld_ test.
    for (Joint* j : joints_) {
        if (!j->OneBody()) continue;
        ResolveOwner(j, topology);
        Rigidbody* own = j->ownBody_;
        Rigidbody* host = j->connectedBody.get();
        // Only what a weld that cannot break holds rigidly where it is: a breakable weld needs
        // its forces, a kinematic body its own motion. No chains: a host rides on nothing and
        // a rider carries nothing.
        bool want = !j->broken_ && !j->IsDestroyed() && own && host && own != host && own->body_ &&
                    host->world_ == this && host->body_ && !own->kinematic_ && !host->kinematic_ &&
                    !std::isfinite(j->breakForce) && !std::isfinite(j->breakTorque) &&
                    j->autoConfigureConnectedAnchor && !j->enableCollision && !host->host_ &&
                    own->riders_.empty() && (!own->host_ || own->rideWeld_ == j);
        // Also splits when the weld is still wanted but between other bodies; the rider then has a
        // body of its own again and can be merged into the new host on the next line.
        if (j->rider_ && (!want || j->rider_ != own || own->host_ != host)) Split(j->rider_);
        if (!j->rider_ && want) Merge(own, host, j);
    }
}

// Puts the rider's parts on the host's Box2D body and gives that body the momentum of both. Mass,
// centres and velocities are read before the rider's body is destroyed and before the host's mass
// changes; afterwards they could not be recovered.
void PhysicsWorld::Merge(Rigidbody* rider, Rigidbody* host, Joint* weld) {
    b2Body* rb = rider->body_;
    b2Body* hb = host->body_;
    // The two move on with their momentum, as a weld would have made them.
    auto inertiaAboutCentre = [](const b2Body* b) {
        // Box2D's GetInertia is about the body's origin; the sum below needs it about the centre
        // of mass.
        return b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
    };
    const float mr = rb->GetMass(), mh = hb->GetMass();
    const b2Vec2 cr = rb->GetWorldCenter(), ch = hb->GetWorldCenter();
    const b2Vec2 vr = rb->GetLinearVelocity(), vh = hb->GetLinearVelocity();
    const float wr = rb->GetAngularVelocity(), wh = hb->GetAngularVelocity();
    const float ir = inertiaAboutCentre(rb), ih = inertiaAboutCentre(hb);
    const bool awake = rb->IsAwake() || hb->IsAwake();
    const b2Vec2 at = hb->GetLocalPoint(rb->GetPosition());
    rider->rideX_ = at.x;
    rider->rideY_ = at.y;
    rider->rideAngle_ = rb->GetAngle() - hb->GetAngle();

    // A wheel has a Box2D body of its own, which would not go with the rider's. SyncWheel makes
    // the wheel again on the host.
    for (WheelCollider* w : rider->wheelRefs_) DestroyWheel(w);
    // Its fixtures and joints go with its Box2D body (ForgetFixture, ForgetJoint) and are made
    // again on the host's.
    world_->DestroyBody(rb);
    rider->body_ = hb;
    rider->freezeJoint_ = nullptr;
    rider->host_ = host;
    rider->rideWeld_ = weld;
    weld->rider_ = rider;
    host->riders_.push_back(rider);
    // ForgetFixture has already marked those that had fixtures; this also covers colliders without
    // any.
    for (Collider* c : rider->owned_) c->rebuild_ = true;
    rider->massDirty_ = true;
    // Needs the rider in riders_ already, and must come before the velocities: the centre of mass
    // read below has to be the common one.
    host->ApplyMassData();
    // (Bodies made in this sync have no mass in Box2D yet; they have not moved either.)
    if (mr > 0 && mh > 0) {
        const float m = mr + mh;
        // Linear momentum: 2 kg at 3 m/s joined to 1 kg at rest go on at 2 m/s.
        const b2Vec2 v = (1.0f / m) * (mr * vr + mh * vh);
        const b2Vec2 c = hb->GetWorldCenter();
        // Angular momentum about the common centre: each part's own spin plus the share from its
        // centre moving past the common one. Without the second part, two bodies passing each
        // other off-centre would lose their turning when joined.
        const float spin = ir * wr + ih * wh + mr * b2Cross(cr - c, vr - v) + mh * b2Cross(ch - c, vh - v);
        hb->SetLinearVelocity(v);
        hb->SetAngularVelocity(spin / std::max(inertiaAboutCentre(hb), 1e-9f));
    }
    hb->SetAwake(awake);
    // A frozen host is held at its new centre of mass.
    host->appliedConstraints_ = static_cast<RigidbodyConstraints>(-1);
    orderDirty_ = true;
}

// Cuts the links in both directions and leaves the rider without a body. The caller either makes a
// new one, as Split does, or is taking the rider out of the world.
void PhysicsWorld::Unhitch(Rigidbody* rider) {
    Rigidbody* host = rider->host_;
    Unlink(host->riders_, rider);
    if (rider->rideWeld_) rider->rideWeld_->rider_ = nullptr;
    rider->rideWeld_ = nullptr;
    rider->host_ = nullptr;
    rider->body_ = nullptr;
    host->massDirty_ = true;
    host->appliedConstraints_ = static_cast<RigidbodyConstraints>(-1);
}

// The reverse of Merge: makes a body for the rider at its pose on the host. The pose is read
// first, because Unhitch cuts the link it is worked out from. The host keeps its velocity, and its
// mass is applied again in the next Sync.
void PhysicsWorld::Split(Rigidbody* rider) {
    b2Body* hb = rider->host_->body_;
    float x, y, a;
    rider->PoseOnHost(x, y, a);
    // Its shapes and joints leave the host's body; the next sync makes them on its own.
    for (Collider* c : rider->owned_) {
        DestroyFixtures(c);
        c->rebuild_ = true;
    }
    for (Joint* j : rider->jointRefs_)
        if (j->joint_) DestroyJoint(j);
    for (WheelCollider* w : rider->wheelRefs_) DestroyWheel(w);
    Unhitch(rider);

    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(x, y);
    bd.angle = a;
    // It goes on as it moved on the host (its centre of mass is at its origin until its mass
    // is set, which keeps the velocity of each point).
    bd.linearVelocity = hb->GetLinearVelocityFromWorldPoint(bd.position);
    bd.angularVelocity = hb->GetAngularVelocity();
    bd.awake = hb->IsAwake();
    bd.userData.pointer = Tag(rider, 0);
    rider->body_ = world_->CreateBody(&bd);
    rider->writtenX_ = x;
    rider->writtenY_ = y;
    rider->writtenAngle_ = a;
    // Riders are dynamic when merged. If the component has become kinematic since, this difference
    // makes SyncBody change the type.
    rider->appliedKinematic_ = false;
    rider->appliedConstraints_ = static_cast<RigidbodyConstraints>(-1);
    rider->appliedDrag_ = rider->appliedAngularDrag_ = rider->appliedSleep_ = -1;
    rider->appliedGravity_ = -1;
    rider->massDirty_ = true;
    orderDirty_ = true;
}

// Compares the transform with the place the host gives the rider. If they agree, the host is only
// woken; otherwise the rider is anchored at the new place, which costs it its joints and wheels
// until they are made again later in the same Sync.
void PhysicsWorld::SyncRider(Rigidbody* rb) {
    // Game code moved it: it rides on where it now is. (A transform touched without a move, as
    // its node's when the node changes, leaves its joints alone.)
    Transform* t = rb->transform;
    if (t->Version() != rb->syncedVersion_) {
        Vec3 p = t->Position();
        Quat q = t->Rotation();
        float x, y, a;
        rb->PoseOnHost(x, y, a);
        // The remainder takes out whole turns, so angles that differ by 2 pi count as equal.
        if (Near(p.x, x) && Near(p.y, y) &&
            Near(std::remainder(rb->AngleFromRotation(q) - a, 2.0f * kPi), 0) && Near(p.z, rb->z_))
            rb->body_->SetAwake(true);
        else
            Reanchor(rb, p, q);
        rb->syncedVersion_ = t->Version();
    }
    if (rb->hasMoveTarget_ || rb->hasMoveRotation_) {
        Reanchor(rb, rb->hasMoveTarget_ ? rb->movePosition_ : rb->Position(),
                 rb->hasMoveRotation_ ? rb->moveRotation_ : rb->Rotation());
        rb->writtenX_ = NAN;  // the transform follows at the write-back
        rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
    }
}

// Changes where the rider sits on the host and leaves the host's own pose alone. Position is
// stored in the host's coordinates and the angle as a difference, so both hold while the host
// moves.
void PhysicsWorld::Reanchor(Rigidbody* rb, Vec3 p, Quat q) {
    q = q.Normalized();
    b2Body* hb = rb->body_;
    const float a = rb->AngleFromRotation(q);
    const b2Vec2 at = hb->GetLocalPoint({p.x, p.y});
    rb->rideX_ = at.x;
    rb->rideY_ = at.y;
    rb->rideAngle_ = a - hb->GetAngle();
    rb->z_ = p.z;
    rb->baseRotation_ = q;
    rb->baseAngle_ = a;
    rb->writtenX_ = p.x;
    rb->writtenY_ = p.y;
    rb->writtenAngle_ = a;
    // Its shapes and joints are made again where it now sits on the host.
    for (Collider* c : rb->owned_) c->seenVersion_ = ~0ull;
    for (Joint* j : rb->jointRefs_)
        if (j->joint_) DestroyJoint(j);
    for (WheelCollider* w : rb->wheelRefs_) DestroyWheel(w);
    rb->massDirty_ = true;
    hb->SetAwake(true);
    orderDirty_ = true;
}

// Box2D does not announce joints destroyed directly, so the pointer has to be cleared here.
void PhysicsWorld::DestroyJoint(Joint* j) {
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
}

// ---------------------------------------------------------------- wheels

void PhysicsWorld::SyncWheel(WheelCollider* w, bool topology) {
    uint64_t v = w->transform->Version();
    if (topology || v != w->seenVersion_ || !w->vehicle_) {
        Rigidbody* vehicle = FindOwner(w->gameObject);
        if (vehicle != w->vehicle_) {
            DestroyWheel(w);
            SetVehicle(w, vehicle);
        }
        w->seenVersion_ = v;
    }
    // A key over the settings that are built into the wheel's body and joint. When it changes, the
    // wheel is made anew. Spring, damper, friction and torques are left out because they are set
    // on the live objects below.
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) key = (key ^ b[i]) * 1099511628211ull;
    };
    mix(&w->center, sizeof w->center);
    mix(&w->mass, sizeof w->mass);
    mix(&w->radius, sizeof w->radius);
    mix(&w->suspensionDistance, sizeof w->suspensionDistance);
    mix(&w->suspensionSpring.targetPosition, sizeof(float));
    mix(&w->gameObject->layer, sizeof(int));
    if (w->body_ && key != w->builtKey_) DestroyWheel(w);
    if (!w->body_ && w->vehicle_ && w->vehicle_->body_) {
        CreateWheel(w);
        w->builtKey_ = key;
    }
    if (!w->body_) return;

    auto* joint = static_cast<b2WheelJoint*>(w->joint_);
    joint->SetStiffness(std::max(0.0f, w->suspensionSpring.spring));
    joint->SetDamping(std::max(0.0f, w->suspensionSpring.damper));
    if (b2Fixture* f = w->body_->GetFixtureList()) f->SetFriction(std::max(0.0f, w->forwardFriction));
    // Drive and brake through the joint's motor: a brake holds the wheel still with its torque,
    // a drive aims far beyond any real speed so it pushes with its full torque.
    constexpr float kDriveSpeed = 200;  // rad/s
    float drive = w->motorTorque, brake = std::max(0.0f, w->brakeTorque);
    // A brake at least as strong as the drive wins: drive 300 and brake 300 hold the wheel at
    // speed 0 with up to 300 N*m. With brake 100 the motor drives with the remaining 200.
    if (brake > 0 && brake >= std::fabs(drive)) {
        joint->EnableMotor(true);
        joint->SetMotorSpeed(0);
        joint->SetMaxMotorTorque(brake);
    } else if (drive != 0) {
        joint->EnableMotor(true);
        joint->SetMotorSpeed(w->forwardSign_ * (drive > 0 ? kDriveSpeed : -kDriveSpeed));
        joint->SetMaxMotorTorque(std::fabs(drive) - brake);
        w->body_->SetAwake(true);  // a driven wheel never dozes off
    } else {
        joint->EnableMotor(false);
    }
}

// Makes a wheel as a circle body on a Box2D wheel joint whose axis is the suspension's up
// direction. The joint's zero is the spring's rest position, so both limits are counted from
// there.
void PhysicsWorld::CreateWheel(WheelCollider* w) {
    Rigidbody* vehicle = w->vehicle_;
    Transform* t = w->transform;
    Vec3 scale = t->LossyScale();
    // The larger scale of the two is used because a circle cannot be stretched; the lower limit
    // keeps a usable shape when the scale is zero.
    float radius = std::max(0.01f, w->radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    float travel = std::max(0.0f, w->suspensionDistance * std::fabs(scale.y));
    float target = std::clamp(w->suspensionSpring.targetPosition, 0.0f, 1.0f);
    Vec3 top = t->TransformPoint(w->center);
    Vec3 up3 = t->Rotation() * Vec3::Up();
    b2Vec2 up(up3.x, up3.y);
    // Normalize returns the former length. An up direction that points almost along z has no
    // usable direction in the plane, so world up takes its place.
    if (up.Normalize() < 1e-4f) up.Set(0, 1);
    Vec3 fwd3 = vehicle->transform->Rotation() * Vec3::Right();
    // Rolling forward on the ground below turns the wheel against the sense of z x up.
    float s = -up.y * fwd3.x + up.x * fwd3.y;
    w->forwardSign_ = s >= 0 ? 1.0f : -1.0f;
    // The centre is the fully compressed position. With travel 0.4 and target 0.25 the rest lies
    // 0.3 below it; the limits become -0.1 and +0.3, which add up to the travel.
    b2Vec2 rest = b2Vec2(top.x, top.y) - (travel * (1 - target)) * up;

    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = rest;
    bd.angle = vehicle->body_->GetAngle();
    // The wheel starts with the velocity of the vehicle at that point, so the new joint has no
    // speed difference to remove.
    bd.linearVelocity = vehicle->body_->GetLinearVelocityFromWorldPoint(rest);
    bd.angularVelocity = vehicle->body_->GetAngularVelocity();
    bd.userData.pointer = Tag(w, kWheelTag);
    w->body_ = world_->CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 0;
    fd.friction = std::max(0.0f, w->forwardFriction);
    fd.userData.pointer = Tag(w, kWheelTag);
    w->body_->CreateFixture(&fd);
    float m = std::max(w->mass, 1e-3f);
    // The inertia of a solid disc, half of m r squared. The fixture has no density, so mass has to
    // be set by hand.
    b2MassData md{m, {0, 0}, 0.5f * m * radius * radius};
    w->body_->SetMassData(&md);

    b2WheelJointDef jd;
    jd.Initialize(vehicle->body_, w->body_, rest, up);
    jd.enableLimit = true;
    jd.lowerTranslation = -travel * target;
    jd.upperTranslation = travel * (1 - target);
    jd.stiffness = std::max(0.0f, w->suspensionSpring.spring);
    jd.damping = std::max(0.0f, w->suspensionSpring.damper);
    jd.collideConnected = false;
    jd.userData.pointer = Tag(w, kWheelTag);
    w->joint_ = world_->CreateJoint(&jd);
    w->baseRotation_ = t->Rotation();
    w->baseAngle_ = bd.angle;
}

// Either pointer may already be null: ForgetJoint clears the joint when the vehicle's body goes
// first.
void PhysicsWorld::DestroyWheel(WheelCollider* w) {
    if (w->joint_) world_->DestroyJoint(w->joint_);
    w->joint_ = nullptr;
    if (w->body_) world_->DestroyBody(w->body_);
    w->body_ = nullptr;
}

// Sorts by depth in the hierarchy, parents first. Writing a parent moves its children along, so a
// child's own pose has to be written after it. Bodies of equal depth keep their order from
// bodies_.
void PhysicsWorld::SortWriteOrder() {
    orderDirty_ = false;
    for (Rigidbody* rb : bodies_) {
        int d = 0;
        for (const Transform* t = rb->transform->Parent(); t; t = t->Parent()) ++d;
        rb->depth_ = d;
    }
    writeOrder_ = bodies_;
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    for (size_t i = 0; i < writeOrder_.size(); ++i) writeOrder_[i]->writeSlot_ = i;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Simulate(float dt) {
    Tidy();
    int n = std::max(1, Physics::subSteps);
    h_ = dt / static_cast<float>(n);
    float invH = 1.0f / h_;
    int velocity = std::max(1, Physics::velocityIterations);
    int position = std::max(0, Physics::positionIterations);

    // Kinematic moves: the speed that arrives at the target at the end of the step.
    for (Rigidbody* rb : bodies_) {
        if (!rb->kinematic_ || !(rb->hasMoveTarget_ || rb->hasMoveRotation_)) continue;
        b2Body* b = rb->body_;
        if (rb->hasMoveTarget_) {
            b2Vec2 to(rb->movePosition_.x, rb->movePosition_.y);
            // A target 0.1 m away with dt = 0.02 gives 5 m/s. Travelling at a real velocity lets
            // the body push what lies in its way, which a placement would not.
            b->SetLinearVelocity((1.0f / dt) * (to - b->GetPosition()));
        }
        if (rb->hasMoveRotation_) {
            float turn = rb->AngleFromRotation(rb->moveRotation_) - b->GetAngle();
            // Turns the short way round: a difference of 3 pi / 2 becomes -pi / 2.
            turn = std::remainder(turn, 2.0f * kPi);
            b->SetAngularVelocity(turn / dt);
        }
    }

    impacts_.clear();
    contactsNow_.clear();
    // Raycast answers false while this is set, since Box2D must not be changed or synced in the
    // middle of a step.
    stepping_ = true;
    for (Joint* j : joints_) j->peakForce_ = 0;
    for (int k = 0; k < n; ++k) {
        for (Joint* j : joints_)
            if (j->joint_) j->BeforeSubStep(h_);
        world_->Step(h_, velocity, position);
        // Gathered after each sub-step, so a touch that is over before the step ends is still
        // seen. Repeats of a pair are removed in Diff.
        CollectContacts();
        bool last = k == n - 1;
        for (size_t i = 0; i < joints_.size(); ++i) {
            Joint* j = joints_[i];
            if (!j->joint_) continue;
            bool limited = std::isfinite(j->breakForce) || std::isfinite(j->breakTorque);
            // Joints with a finite limit are checked in each sub-step so that a short peak breaks
            // them. The others are read once, after the last, for the forces shown to game code;
            // their peak is that one value.
            if (!limited && !last) continue;
            b2Vec2 f = j->joint_->GetReactionForce(invH);
            float torque = j->joint_->GetReactionTorque(invH);
            j->currentForce_ = {f.x, f.y, 0};
            j->currentTorque_ = {0, 0, torque};
            float fm = f.Length(), tm = std::fabs(torque);
            j->peakForce_ = std::max(j->peakForce_, fm);
            // The limits are strict, and an infinite one is never exceeded. If force and torque
            // are both over, the force is the value reported.
            if (fm > j->breakForce || tm > j->breakTorque)
                BreakJoint(j, j->currentForce_, torque, fm > j->breakForce ? fm : tm);
        }
    }
    stepping_ = false;
    // Automatic clearing is off, so without this the forces would act again in the next step.
    world_->ClearForces();

    // Kinematic moves end exactly on their targets, and their transforms follow.
    for (Rigidbody* rb : bodies_) {
        if (!rb->kinematic_ || !(rb->hasMoveTarget_ || rb->hasMoveRotation_)) continue;
        Vec3 p = rb->hasMoveTarget_ ? rb->movePosition_ : rb->Position();
        Quat q = rb->hasMoveRotation_ ? rb->moveRotation_ : rb->Rotation();
        rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
        rb->transform->SetPositionAndRotation(p, q);
        float a = rb->AngleFromRotation(q);
        // Takes out what the solver and rounding left between body and target. The velocities are
        // then zeroed, or the body would go on moving without a new target.
        rb->body_->SetTransform({p.x, p.y}, a);
        rb->body_->SetLinearVelocity({0, 0});
        rb->body_->SetAngularVelocity(0);
        rb->z_ = p.z;
        rb->baseRotation_ = q.Normalized();
        rb->baseAngle_ = a;
        rb->syncedVersion_ = rb->transform->Version();
    }
}

// Called between sub-steps, when Box2D allows joints to be destroyed. broken_ keeps SyncJoint from
// making the joint again, and the Ref tells Dispatch whether the component still exists.
void PhysicsWorld::BreakJoint(Joint* j, Vec3 force, float torque, float reported) {
    world_->DestroyJoint(j->joint_);  // wakes both bodies
    j->joint_ = nullptr;
    j->broken_ = true;
    j->currentForce_ = force;
    j->currentTorque_ = {0, 0, torque};
    breaks_.push_back({Ref<Joint>(j), reported});
}

// Reads Box2D's contact list into pairs with the lower serial first, the order that impacts and
// notices rely on for their directions.
void PhysicsWorld::CollectContacts() {
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        Collider* a = FixtureCollider(c->GetFixtureA());
        Collider* b = FixtureCollider(c->GetFixtureB());
        if (!a || !b || a == b) continue;  // wheels roll without collision notices
        if (a->serial_ > b->serial_) std::swap(a, b);
        contactsNow_.push_back({PairKey(a->serial_, b->serial_), a, b});
    }
}

// Runs inside the Box2D step, before the contact is solved, so the velocities are those of the
// approach. Only the first contact of a pair in a step is kept; later ones, such as from other
// fixtures of the same colliders, change nothing.
void PhysicsWorld::OnContactBegin(b2Contact* contact) {
    Collider* a = FixtureCollider(contact->GetFixtureA());
    Collider* b = FixtureCollider(contact->GetFixtureB());
    if (!a || !b) return;
    uint64_t key = PairKey(a->serial_, b->serial_);
    for (const Impact& i : impacts_)
        if (i.key == key) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    b2Vec2 p(0, 0);
    for (int i = 0; i < n; ++i) p += wm.points[i];
    // The point is the mean of the manifold's one or two points.
    if (n > 0) p *= 1.0f / static_cast<float>(n);
    b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
    b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p);
    b2Vec2 normal = wm.normal, rel = vb - va;
    // Box2D's normal points from fixture A to fixture B. Both vectors are turned where needed, so
    // that they read from the lower serial to the higher, as the pairs are stored.
    if (a->serial_ > b->serial_) {
        normal = -normal;
        rel = -rel;
    }
    float z = 0.5f * (WorldZRange(a).x + WorldZRange(a).y);
    impacts_.push_back({key, V3(p, z), V3(normal), V3(rel)});
}

// Carries poses from Box2D to the transforms of dynamic bodies, parents first. Kinematic bodies
// are left out: their transforms lead, and Simulate has already set them at their targets.
void PhysicsWorld::WriteBack() {
    Tidy();
    for (Rigidbody* rb : writeOrder_) {
        b2Body* b = rb->body_;
        if (!b || rb->kinematic_) continue;
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        if (rb->host_) rb->PoseOnHost(p.x, p.y, a);
        Transform* t = rb->transform;
        // The version is tested along with the pose: writing a parent has moved this transform
        // too, so a body at rest in the world may still need writing.
        if (p.x == rb->writtenX_ && p.y == rb->writtenY_ && a == rb->writtenAngle_ &&
            t->Version() == rb->syncedVersion_)
            continue;
        // Turns the base rotation about world z by the change since it was taken: base angle 30
        // degrees and present angle 50 give a turn of 20. Any tilt about x or y in the base
        // rotation is kept.
        Quat q = Quat::AngleAxis((a - rb->baseAngle_) * kRad2Deg, {0, 0, 1}) * rb->baseRotation_;
        t->SetPositionAndRotation({p.x, p.y, rb->z_}, q);
        rb->syncedVersion_ = t->Version();
        rb->writtenX_ = p.x;
        rb->writtenY_ = p.y;
        rb->writtenAngle_ = a;
        // Its parts moved with it; that is no move by game code.
        if (rb->host_) {
            // Without the new version, the next SyncCollider would take the write for a move and
            // build the shapes again just to compare them.
            for (Collider* c : rb->owned_) c->seenVersion_ = c->transform->Version();
            continue;
        }
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (Collider* c = FixtureCollider(f)) c->seenVersion_ = c->transform->Version();
        for (b2JointEdge* e = b->GetJointList(); e; e = e->next) {
            uintptr_t u = e->joint->GetUserData().pointer;
            if (WheelCollider* w = WheelOf(u); w && w->vehicle_ == rb)
                w->seenVersion_ = w->transform->Version();
        }
    }
}

// ---------------------------------------------------------------- triggers and notices

void PhysicsWorld::FindTriggers() {
    Tidy();
    triggersNow_.clear();
    QueryCollect collect;
    collect.out = &query_;
    // A chain counts once per edge, because each child means a search of its own.
    auto childCount = [](const Collider* c) {
        int32 n = 0;
        for (const b2Fixture* f : c->fixtures_) n += f->GetShape()->GetChildCount();
        return n;
    };
    auto searches = [this](const Collider* c) {
        const int layer = c->gameObject->layer & 31;
        return c->isTrigger && Physics::LayerCollisionMask(layer) != 0 &&
               !((idleTriggerLayers >> layer) & 1u);
    };
    // A pair needs looking for from one side only. Where a layer's triggers outnumber everything
    // on the layers they meet (the tap points, around a few waiting vehicles), those few look for
    // them instead: fewer searches of the tree, the same pairs.
    int32 searching[32] = {}, others[32] = {};
    for (Collider* c : colliders_) {
        if (c->fixtures_.empty()) continue;
        (searches(c) ? searching : others)[c->gameObject->layer & 31] += childCount(c);
    }
    uint32_t found = 0;  // layers whose triggers are found from the other side
    for (int l = 0; l < 32; ++l) {
        if (!searching[l]) continue;
        // The cost of searching from the other side: what lies on the layers met, plus the
        // triggers there that no longer search for themselves. With 200 trigger children on a
        // layer and 12 others on the layers it meets, 12 is below 200, so the 12 search.
        const uint32_t mask = Physics::LayerCollisionMask(l);
        int32 cost = 0;
        for (int k = 0; k < 32; ++k)
            if ((mask >> k) & 1u) cost += others[k] + (((found >> k) & 1u) ? searching[k] : 0);
        if (cost < searching[l]) found |= 1u << l;
    }

    // The trigger c (fixture f, child ci, its box) against a fixture g of d, each pair of
    // children tested with c's shape first whichever side searched.
    auto consider = [&](Collider* c, b2Fixture* f, int32 ci, Collider* d, b2Fixture* g, int32 gi) {
        uint64_t key = PairKey(c->serial_, d->serial_);
        // Catches the common repeat, several children of the same two colliders in a row. Repeats
        // that come later are left to Diff.
        if (!triggersNow_.empty() && triggersNow_.back().key == key) return;
        if (!b2TestOverlap(f->GetShape(), ci, g->GetShape(), gi, f->GetBody()->GetTransform(),
                           g->GetBody()->GetTransform()))
            return;
        Collider *lo = c, *hi = d;
        if (lo->serial_ > hi->serial_) std::swap(lo, hi);
        triggersNow_.push_back({key, lo, hi});
    };
    auto mayPair = [&](const Collider* c, const Collider* d) {
        if (!d || d == c) return false;
        // Unity: one of the pair needs a body, and a body does not trigger itself.
        if (!c->owner_ && !d->owner_) return false;
        if (c->owner_ == d->owner_) return false;
        if (!((Physics::LayerCollisionMask(c->gameObject->layer) >> (d->gameObject->layer & 31)) & 1u))
            return false;
        if (c->ignoreCount_ && d->ignoreCount_ && IsIgnored(c, d)) return false;
        Vec2 zc = WorldZRange(c), zd = WorldZRange(d);
        // The depth ranges must meet; sharing an edge is enough, so 0 to 1 and 1 to 2 overlap.
        return !(zc.y < zd.x || zd.y < zc.x);
    };

    for (Collider* c : colliders_) {
        if (c->fixtures_.empty()) continue;
        const int layer = c->gameObject->layer & 31;
        if (searches(c) && !((found >> layer) & 1u)) {
            // A trigger that looks for whatever it meets.
            for (b2Fixture* f : c->fixtures_) {
                for (int32 ci = 0; ci < f->GetShape()->GetChildCount(); ++ci) {
                    const b2AABB box = f->GetAABB(ci);
                    query_.clear();
                    world_->QueryAABB(&collect, box);
                    for (b2Fixture* g : query_) {
                        Collider* d = FixtureCollider(g);
                        if (!mayPair(c, d)) continue;
                        for (int32 gi = 0; gi < g->GetShape()->GetChildCount(); ++gi)
                            if (b2TestOverlap(box, g->GetAABB(gi))) consider(c, f, ci, d, g, gi);
                    }
                }
            }
            continue;
        }
        // Anything else looks for the triggers of the layers found from its side.
        const uint32_t wanted = found & Physics::LayerCollisionMask(layer);
        if (!wanted) continue;
        Collider* d = c;
        for (b2Fixture* g : d->fixtures_) {
            for (int32 gi = 0; gi < g->GetShape()->GetChildCount(); ++gi) {
                const b2AABB box = g->GetAABB(gi);
                query_.clear();
                world_->QueryAABB(&collect, box);
                for (b2Fixture* f : query_) {
                    Collider* t = FixtureCollider(f);
                    if (!t || !t->isTrigger || !((wanted >> (t->gameObject->layer & 31)) & 1u)) continue;
                    if (!mayPair(t, d)) continue;
                    for (int32 ci = 0; ci < f->GetShape()->GetChildCount(); ++ci)
                        if (b2TestOverlap(f->GetAABB(ci), box)) consider(t, f, ci, d, g, gi);
                }
            }
        }
    }
}

// Walks two lists sorted by key side by side: before {1, 2} and now {2, 3} give exit 1, stay 2 and
// enter 3. A pair that stays is reported for triggers only. The former list has to be sorted and
// without repeats, which holds because it is the last sorted list or one sorted by Inherit.
void PhysicsWorld::Diff(std::vector<Pair>& before, std::vector<Pair>& now, bool triggers) {
    auto byKey = [](const Pair& a, const Pair& b) { return a.key < b.key; };
    std::sort(now.begin(), now.end(), byKey);
    now.erase(
        std::unique(now.begin(), now.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
        now.end());
    auto notify = [&](NoticeKind kind, const Pair& p) {
        Notice n{kind, p.a, p.b, {}, {}, {}};
        if (!triggers) {
            // An impact exists only for a contact that began in this step; without one, point,
            // normal and velocity stay zero, as on most exits.
            auto it = std::find_if(impacts_.begin(), impacts_.end(),
                                   [&](const Impact& i) { return i.key == p.key; });
            if (it != impacts_.end()) {
                n.point = it->point;
                n.normal = it->normal;
                n.relativeVelocity = it->relativeVelocity;
            }
        }
        notices_.push_back(n);
    };
    size_t i = 0, k = 0;
    while (i < before.size() || k < now.size()) {
        if (k == now.size() || (i < before.size() && before[i].key < now[k].key)) {
            notify(triggers ? NoticeKind::TriggerExit : NoticeKind::CollisionExit, before[i++]);
        } else if (i == before.size() || now[k].key < before[i].key) {
            notify(triggers ? NoticeKind::TriggerEnter : NoticeKind::CollisionEnter, now[k++]);
        } else {
            if (triggers) notify(NoticeKind::TriggerStay, now[k]);
            ++i;
            ++k;
        }
    }
    // The present pairs become the former ones for the next call.
    before.swap(now);
    now.clear();
}

void PhysicsWorld::Dispatch() {
    // Breaks happened inside the step: they come first.
    std::vector<BreakNotice> breaks;
    // Taken out first, so a break noted while handlers run goes into the empty list and is told at
    // the next Dispatch.
    breaks.swap(breaks_);
    for (BreakNotice& b : breaks) {
        Joint* j = b.joint.get();
        if (!j) continue;
        ForEachComponent(j->gameObject, [&](Component* c) { c->OnJointBreak(b.force); });
        // A handler may have destroyed the joint itself, so the Ref is asked again.
        if (Joint* still = b.joint.get()) Engine::Current()->Destroy(still);
    }
    Diff(contacts_, contactsNow_, false);
    Diff(triggers_, triggersNow_, true);
    for (size_t i = 0; i < notices_.size(); ++i) {
        // A copy, because a handler may remove a collider, and ForgetPairs then clears the entry
        // in the list. The entry is read again before the second side is told, to notice just
        // that.
        Notice n = notices_[i];
        if (!n.self || !n.other) continue;  // one of them went away meanwhile
        // Each side hears about the other.
        Deliver(n.self, n.other, n);
        n = notices_[i];
        if (!n.self || !n.other) continue;
        Notice mirrored = n;
        mirrored.normal = -n.normal;
        mirrored.relativeVelocity = -n.relativeVelocity;
        Deliver(n.other, n.self, mirrored);
    }
    notices_.clear();
}

// Calls the components of the collider's own object and then those of its body's object, if that
// is another one. A body thus hears about the colliders on its children, and nobody is told twice.
void PhysicsWorld::Deliver(Collider* self, Collider* other, const Notice& n) {
    // n.normal points from self toward other and n.relativeVelocity is other's relative to self;
    // a Collision's normal points the other way, toward self.
    Rigidbody* rb = self->owner_;
    GameObject* targets[2] = {self->gameObject,
                              rb && rb->gameObject != self->gameObject ? rb->gameObject : nullptr};
    for (GameObject* go : targets) {
        if (!go) continue;
        ForEachComponent(go, [&](Component* comp) {
            // Asked before each component: once a handler has destroyed either collider, the
            // remaining ones are not called.
            if (!self->IsAlive() || !other->IsAlive()) return;
            Collider* o = other;
            switch (n.kind) {
                case NoticeKind::TriggerEnter:
                    comp->OnTriggerEnter(o);
                    break;
                case NoticeKind::TriggerStay:
                    comp->OnTriggerStay(o);
                    break;
                case NoticeKind::TriggerExit:
                    comp->OnTriggerExit(o);
                    break;
                case NoticeKind::CollisionEnter:
                case NoticeKind::CollisionExit: {
                    Collision col;
                    col.collider = o;
                    col.rigidbody = o->owner_;
                    col.gameObject = o->gameObject;
                    col.point = n.point;
                    col.normal = -n.normal;
                    col.relativeVelocity = n.relativeVelocity;
                    if (n.kind == NoticeKind::CollisionEnter)
                        comp->OnCollisionEnter(col);
                    else
                        comp->OnCollisionExit(col);
                    break;
                }
            }
        });
    }
}

// Removing entries keeps the lists sorted for Diff. Notices are emptied instead of erased, because
// Dispatch may be walking that list by index.
void PhysicsWorld::ForgetPairs(Collider* c) {
    auto drop = [c](std::vector<Pair>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [c](const Pair& p) { return p.a == c || p.b == c; }),
                v.end());
    };
    drop(contacts_);
    drop(contactsNow_);
    drop(triggers_);
    drop(triggersNow_);
    for (Notice& n : notices_)
        if (n.self == c || n.other == c) n.self = n.other = nullptr;
}

// ---------------------------------------------------------------- filtering

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
    // Triggers are worked out by FindTriggers, with depth; Box2D makes no contacts for them.
    if (fa->IsSensor() || fb->IsSensor()) return false;
    const GameObject* ga = FixtureObject(fa);
    const GameObject* gb = FixtureObject(fb);
    if (!ga || !gb) return true;
    // Layers are checked before the ignored pairs, and the counts before the map, so the cheap
    // tests settle most questions.
    if (!((Physics::LayerCollisionMask(ga->layer) >> (gb->layer & 31)) & 1u)) return false;
    Collider* ca = FixtureCollider(fa);
    Collider* cb = FixtureCollider(fb);
    if (ca && cb && ca->ignoreCount_ && cb->ignoreCount_ && IsIgnored(ca, cb)) return false;
    // A wheel never touches its own vehicle or the vehicle's other wheels.
    for (int side = 0; side < 2; ++side) {
        WheelCollider* w = FixtureWheel(side ? fb : fa);
        b2Fixture* o = side ? fa : fb;
        if (!w || !w->vehicle_) continue;
        // A vehicle that rides on a host shares the host's body, so its wheels pass through the
        // host's shapes as well.
        if (o->GetBody() == w->vehicle_->body_) return false;
        if (WheelCollider* ow = FixtureWheel(o); ow && ow->vehicle_ == w->vehicle_) return false;
    }
    return true;
}

// Counts change only when an entry is really added or removed, so repeated calls leave them right.
// The key uses id_ rather than the serial, because entries pass to a new world, where serials are
// given anew.
void PhysicsWorld::SetIgnored(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    std::pair<uint32_t, uint32_t> key = std::minmax(a->id_, b->id_);
    if (ignore) {
        if (ignored_.emplace(key, IgnoreEntry{Ref<Collider>(a), Ref<Collider>(b)}).second) {
            ++a->ignoreCount_;
            ++b->ignoreCount_;
        }
    } else {
        auto it = ignored_.find(key);
        if (it == ignored_.end()) return;
        ignored_.erase(it);
        --a->ignoreCount_;
        --b->ignoreCount_;
    }
    // Box2D remembers its earlier answers; without this, contacts already made would go on.
    Refilter(a);
    Refilter(b);
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
    return ignored_.count(std::minmax(a->id_, b->id_)) > 0;
}

void PhysicsWorld::Refilter(Collider* c) {
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// For a change in how the two layers meet. Wheels are done apart, since their fixtures are not in
// any collider's list.
void PhysicsWorld::RefilterLayers(int layerA, int layerB) {
    Tidy();
    for (Collider* c : colliders_)
        if (c->gameObject->layer == layerA || c->gameObject->layer == layerB) Refilter(c);
    for (WheelCollider* w : wheels_)
        if (w->body_ && (w->gameObject->layer == layerA || w->gameObject->layer == layerB))
            for (b2Fixture* f = w->body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// The tag tells what kind of component the joint belonged to. The pointer is cleared only if it
// still names this joint, so a replacement made meanwhile is kept.
void PhysicsWorld::ForgetJoint(b2Joint* joint) {
    uintptr_t u = joint->GetUserData().pointer;
    if (Joint* j = JointOf(u); j && j->joint_ == joint) j->joint_ = nullptr;
    if (WheelCollider* w = WheelOf(u); w && w->joint_ == joint) w->joint_ = nullptr;
    if (Rigidbody* rb = FrozenOf(u); rb && rb->freezeJoint_ == joint) rb->freezeJoint_ = nullptr;
}

void PhysicsWorld::ForgetFixture(b2Fixture* fixture) {
    if (Collider* c = FixtureCollider(fixture)) {
        c->fixtures_.erase(std::remove(c->fixtures_.begin(), c->fixtures_.end(), fixture),
                           c->fixtures_.end());
        // The collider is still in the world, so the next Sync gives it fixtures again, on
        // whatever body it then belongs to.
        c->rebuild_ = true;
    }
}

// ---------------------------------------------------------------- ray casts

namespace {
// Returning -1 makes Box2D go on as if the fixture were not there; returning the fraction shortens
// the ray to this hit. Later hits can thus only be nearer, and the last one stored is the nearest.
// Wheels have no collider and are passed through.
struct PlaneRay : b2RayCastCallback {
    float z = 0;
    int mask = -1;
    Collider* hit = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        Collider* c = FixtureCollider(f);
        if (!c) return -1;
        if (c->isTrigger && !Physics::queriesHitTriggers) return -1;
        if (!((static_cast<uint32_t>(mask) >> (c->gameObject->layer & 31)) & 1u)) return -1;
        Vec2 zr = PhysicsWorld::WorldZRange(c);
        if (z < zr.x || z > zr.y) return -1;
        hit = c;
        point = p;
        normal = n;
        fraction = frac;
        return frac;
    }
};
}  // namespace

// Finds the nearest collider along the ray. Outlines lie in the plane, but colliders have depth,
// so a ray that crosses the plane is tested against each collider as a prism, and a ray within a
// plane of constant z is left to Box2D. Hit is written only when the answer is true.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    if (stepping_) return false;
    if (Physics::autoSyncTransforms)
        Sync();
    else
        Tidy();
    Vec3 o = ray.origin;
    Vec3 d = ray.direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused too.
    if (d.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    // "Unlimited" is far past any stage.
    constexpr float kFar = 1e5f;
    float best = std::min(maxDistance, kFar);
    Collider* found = nullptr;
    Vec3 normal;

    if (std::fabs(d.z) > 1e-6f) {
        // The ray crosses the plane: each collider is its outline swept over its depth.
        for (Collider* c : colliders_) {
            if (c->fixtures_.empty()) continue;
            if (c->isTrigger && !Physics::queriesHitTriggers) continue;
            if (!((static_cast<uint32_t>(layerMask) >> (c->gameObject->layer & 31)) & 1u)) continue;
            Vec2 zr = WorldZRange(c);
            // Where the ray enters and leaves the depth: from z = -10 along +z, a range of -0.5 to
            // 0.5 gives 9.5 and 10.5. Negative values lie behind the origin.
            float t0 = (zr.x - o.z) / d.z, t1 = (zr.y - o.z) / d.z;
            if (t0 > t1) std::swap(t0, t1);
            if (t1 < 0 || t0 > best) continue;
            bool startsInDepth = t0 < 0;
            t0 = std::max(t0, 0.0f);
            t1 = std::min(t1, best);
            b2Vec2 p0(o.x + d.x * t0, o.y + d.y * t0), p1(o.x + d.x * t1, o.y + d.y * t1);
            BodyFrame frame = FrameOf(c->owner_);
            // What a camera ray picks is what lies under it where it crosses the middle of the
            // collider's depth: a large round collider must not catch, by perspective, rays
            // aimed at its smaller neighbours on the stage plane.
            {
                float tm = ((zr.x + zr.y) * 0.5f - o.z) / d.z;
                b2Vec2 pm(o.x + d.x * tm, o.y + d.y * tm);
                bool underRay = false;
                for (size_t i = 0; i < c->fixtures_.size() && !underRay; ++i) {
                    b2Fixture* f = c->fixtures_[i];
                    underRay = f->GetType() == b2Shape::e_chain
                                   ? (i < c->shapes_.size() &&
                                      PointInLoop(c->shapes_[i].points, frame.ToLocal({pm.x, pm.y, 0})))
                                   : f->TestPoint(pm);
                }
                if (!underRay) continue;
            }
            for (size_t i = 0; i < c->fixtures_.size(); ++i) {
                b2Fixture* f = c->fixtures_[i];
                bool inside = f->GetType() == b2Shape::e_chain
                                  ? (i < c->shapes_.size() &&
                                     PointInLoop(c->shapes_[i].points, frame.ToLocal({p0.x, p0.y, 0})))
                                  : f->TestPoint(p0);
                if (inside) {
                    if (startsInDepth) continue;  // starts inside the collider: no hit, as in Unity
                    // The second condition accepts a first hit exactly at the greatest distance,
                    // which is not below best.
                    if (t0 < best || !found) {
                        best = t0;
                        found = c;
                        normal = {0, 0, d.z > 0 ? -1.0f : 1.0f};
                    }
                    continue;
                }
                // A ray straight along z has no length in the plane and can meet no side, only the
                // front face tested above.
                if ((p1 - p0).LengthSquared() < 1e-12f) continue;
                b2RayCastInput in{p0, p1, 1.0f};
                for (int32 ci = 0; ci < f->GetShape()->GetChildCount(); ++ci) {
                    b2RayCastOutput out;
                    if (!f->RayCast(&out, in, ci)) continue;
                    // The fraction runs over the part inside the depth: with 9.5, 10.5 and a
                    // fraction of 0.5 the hit is at 10.
                    float t = t0 + out.fraction * (t1 - t0);
                    if (t < best || !found) {
                        best = t;
                        found = c;
                        normal = {out.normal.x, out.normal.y, 0};
                    }
                }
            }
        }
    } else {
        // The ray lies in a plane of constant z: a 2D cast through the outlines that reach it.
        b2Vec2 d2(d.x, d.y);
        d2.Normalize();
        PlaneRay cb;
        cb.z = o.z;
        cb.mask = layerMask;
        b2Vec2 p0(o.x, o.y), p1 = p0 + best * d2;
        world_->RayCast(&cb, p0, p1);
        if (cb.hit) {
            found = cb.hit;
            best = cb.fraction * best;
            normal = V3(cb.normal);
        }
    }
    if (!found) return false;
    hit.collider = found;
    hit.rigidbody = found->owner_;
    hit.point = o + d * best;
    hit.normal = normal;
    hit.distance = best;
    return true;
}

}  // namespace sw
