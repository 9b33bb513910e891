#pragma once
// The separate 2D world, run by PhysicsSystem: Collider2D shapes that follow their objects'
// transforms, and their trigger overlaps. Nothing here moves by itself or meets the physics
// world. Game code uses the components, not this.

#include <cstdint>
#include <memory>
#include <vector>

class b2World;
class b2Fixture;

namespace sw {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D {
  public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    static PhysicsWorld2D* Current();

    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);

    // Follows the transforms and works out the overlaps.
    void Update();
    void Dispatch();

  private:
    struct Pair {
        uint64_t key;
        Collider2D* a;
        Collider2D* b;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Notice {
        Kind kind;
        Collider2D* a;
        Collider2D* b;
    };
    void SyncCollider(Collider2D* c, bool topologyChanged);
    void Rebuild(Collider2D* c);
    bool Takes(const Collider2D* c) const;
    void Deliver(Collider2D* self, Collider2D* other, Kind kind);
    // A collider that leaves empties its place; the list closes up before it is walked.
    void Tidy();

    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    bool topologyChanged_ = true;
    bool holes_ = false;
    uint32_t nextSerial_ = 1;
    std::vector<Pair> pairs_, pairsNow_;
    std::vector<Notice> notices_;
    std::vector<b2Fixture*> query_;
};

}  // namespace sw
