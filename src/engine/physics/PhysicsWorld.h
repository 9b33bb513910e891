#pragma once
// The physics world on Box2D, run by PhysicsSystem: the bookkeeping between the components
// (Rigidbody, Collider, Joint, WheelCollider) and Box2D's bodies, fixtures and joints, the trigger
// overlaps with depth, and the notices. Game code uses the components and Physics, not this.
//
// A step reads like its phases: Sync (game-code changes into Box2D), Simulate (sub-steps and
// joint breaks), WriteBack (poses into transforms), FindTriggers, Dispatch (notices).

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;
class b2Contact;

namespace sw {

class Component;
class GameObject;
class Joint;
class Rigidbody;
class WheelCollider;

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();

    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Joint* j);
    void Remove(Joint* j);
    void Add(WheelCollider* w);
    void Remove(WheelCollider* w);

    void Sync();
    void Simulate(float dt);
    void WriteBack();
    void FindTriggers();
    void Dispatch();

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
    void SetIgnored(Collider* a, Collider* b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const;
    void RefilterLayers(int layerA, int layerB);
    // Triggers of these layers (bit n = layer n) look for nothing while set: layers that serve
    // one phase of the game need no search in the other. Other triggers still find them; pairs
    // only they could find (with a collider that is no trigger) end with exit notices, and enter
    // anew once the layer is cleared.
    uint32_t idleTriggerLayers = 0;

    // For the components.
    b2World* B2() { return world_.get(); }
    BodyFrame FrameOf(const Rigidbody* rb) const;
    static Vec2 WorldZRange(const Collider* c);

    // For Box2D's callbacks.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
    void OnContactBegin(b2Contact* contact);
    void ForgetJoint(b2Joint* joint);
    void ForgetFixture(b2Fixture* fixture);

    // See Physics::PoseDigest.
    uint64_t PoseDigest() const;

    // What a world hands on to a fresh one that takes its place: the pairs game code told to
    // ignore each other, the idle trigger layers, and which pairs touch or overlap (so that the
    // fresh world sends no enter notices for them again). Taken before the old world goes,
    // given once the live components have joined the new one.
    struct Legacy;
    std::shared_ptr<Legacy> Bequeath() const;  // shared: Legacy is known here only
    void Inherit(const Legacy& legacy);

    size_t BodyCount() const;
    size_t JointCount() const;

  private:
    class Listener;
    struct Pair {
        uint64_t key = 0;  // the two serials, lower first
        Collider* a = nullptr;
        Collider* b = nullptr;
    };
    struct Impact {
        uint64_t key;
        Vec3 point, normal, relativeVelocity;  // normal from a to b, velocity of b relative to a
    };
    enum class NoticeKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    struct Notice {
        NoticeKind kind;
        Collider* self;
        Collider* other;
        Vec3 point, normal, relativeVelocity;
    };
    struct BreakNotice {
        Ref<Joint> joint;
        float force;
    };
    struct IgnoreEntry {
        Ref<Collider> a, b;
    };

    // What game code destroyed leaves the simulation at the next sync, not at the end of the
    // frame: otherwise the steps a frame happens to hold after the Destroy would still have it,
    // and a run would depend on the frame rate.
    void WithdrawDestroyed();
    void SyncBody(Rigidbody* rb);
    // Welds that merge their bodies (Joint::OneBody): a rider goes onto its host's Box2D body
    // while the weld holds and gets a body of its own again when it goes.
    void SyncCompounds(bool topology);
    void Merge(Rigidbody* rider, Rigidbody* host, Joint* weld);
    void Split(Rigidbody* rider);
    void Unhitch(Rigidbody* rider);
    void SyncRider(Rigidbody* rb);
    void Reanchor(Rigidbody* rider, Vec3 position, Quat rotation);
    void ResolveOwner(Joint* j, bool topology);
    void Teleport(Rigidbody* rb, Vec3 position, Quat rotation);
    void UpdateFreeze(Rigidbody* rb);
    static bool HeldAtCentre(const Rigidbody* rb);
    void SyncCollider(Collider* c, bool topologyChanged);
    void CreateFixtures(Collider* c);
    void DestroyFixtures(Collider* c);
    void UpdateShapeMass(Rigidbody* rb);
    void SyncJoint(Joint* j, bool topologyChanged);
    void DestroyJoint(Joint* j);
    void BreakJoint(Joint* j, Vec3 force, float torque, float reported);
    void SyncWheel(WheelCollider* w, bool topologyChanged);
    void CreateWheel(WheelCollider* w);
    void DestroyWheel(WheelCollider* w);
    void SortWriteOrder();
    void CollectContacts();
    void Diff(std::vector<Pair>& before, std::vector<Pair>& now, bool triggers);
    void Deliver(Collider* self, Collider* other, const Notice& n);
    void ForgetPairs(Collider* c);
    void Refilter(Collider* c);
    static Rigidbody* FindOwner(const GameObject* go);
    // Every assignment keeps the body's back references, so a body leaves without a search.
    void SetOwner(Collider* c, Rigidbody* rb);
    void SetJointBodies(Joint* j, Rigidbody* own, Rigidbody* other);
    void SetVehicle(WheelCollider* w, Rigidbody* rb);
    // A member that leaves empties its place; the lists close up before they are walked, so
    // taking a whole stage apart is not quadratic.
    void Tidy();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* anchor_ = nullptr;  // world ends of joints: no fixtures, so a pinned body still meets the ground
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> writeOrder_;  // parents before children
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::vector<WheelCollider*> wheels_;
    bool topologyChanged_ = true;
    bool orderDirty_ = true;
    bool stepping_ = false;
    bool holes_ = false;
    float h_ = 0.02f;
    uint32_t nextSerial_ = 1;

    std::map<std::pair<uint32_t, uint32_t>, IgnoreEntry> ignored_;
    std::vector<Pair> contacts_, contactsNow_;  // touching pairs, sorted by key
    std::vector<Pair> triggers_, triggersNow_;  // overlapping trigger pairs, sorted by key
    std::vector<Impact> impacts_;               // first touch of pairs this step
    std::vector<Notice> notices_;
    std::vector<BreakNotice> breaks_;
    std::vector<b2Fixture*> query_;
};

}  // namespace sw
