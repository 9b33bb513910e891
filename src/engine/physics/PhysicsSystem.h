#pragma once
// The physics of a scene: the physics world (bodies, colliders, joints, wheels) and the separate
// 2D world, two Box2D worlds that never meet. Add it once: engine.AddSystem<PhysicsSystem>().
//
// Each fixed step (dt = Time::fixedDeltaTime): push game-code moves and changed shapes into the
// worlds; solve Physics::subSteps sub-steps, breaking joints past their limits after each;
// write the dynamic bodies' poses into their transforms (parents first); work out trigger
// overlaps; then deliver the notices: joint breaks, collision enter/exit, trigger enter/stay/exit
// and the 2D triggers.

#include <memory>

#include "engine/core/Engine.h"

namespace sw {

class PhysicsWorld;
class PhysicsWorld2D;

class PhysicsSystem : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void OnFixedStep(float dt) override;
    // Pushes transforms and shapes changed by game code into the worlds now (queries do this).
    void SyncTransforms();
    // Works out the 2D trigger overlaps for where things are now and delivers their notices at
    // once, between physics steps (a frame can be shorter than a step).
    void UpdateTriggers2D();
    // The 2D world serves the building phase: a test run can leave it still. Paused, it neither
    // follows the transforms nor sends notices; resumed, it catches up at the next step (pairs
    // that began and ended meanwhile are never heard of).
    void SetWorld2DPaused(bool paused) { world2DPaused_ = paused; }
    bool World2DPaused() const { return world2DPaused_; }

    // Starts both worlds afresh, as a new engine would have them, and lets the live components
    // join. Box2D's worlds keep traces of what they held (the order in which they hand out
    // their internal ids): a scene simulated again step for step must begin in new worlds.
    // Between frames only.
    void Renew();
    // Starts the physics world afresh in the next hand-over frame (Time::handOverFrame), once
    // its frame handlers are done: the bodies are made again from their transforms, at rest,
    // and everything joins in the order the objects were made. So a test run begins the same
    // way whatever was built, removed or run before it. What game code set on the world
    // carries over (PhysicsWorld::Legacy).
    void RenewAtHandOver() { renewPending_ = true; }
    void OnHandOver() override;

    static PhysicsSystem* Current();
    PhysicsWorld& World() { return *world_; }
    PhysicsWorld2D& World2D() { return *world2D_; }

  private:
    void JoinLive(bool only3D);

    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<PhysicsWorld2D> world2D_;
    bool world2DPaused_ = false;
    bool renewPending_ = false;
};

}  // namespace sw
