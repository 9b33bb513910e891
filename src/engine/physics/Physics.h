#pragma once
// The physics settings and scene queries, Unity style: Physics::gravity, Physics::Raycast,
// Physics::IgnoreLayerCollision. Everything runs on the PhysicsSystem added to the engine; with
// none added the queries find nothing.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace sw {

class Collider;

class Physics {
  public:
    // m/s^2; only x and y act in the side view.
    static inline Vec3 gravity{0, -9.81f, 0};
    // Each fixed step (Time::fixedDeltaTime, 0.02 s) is solved as this many sub-steps. Six
    // sub-steps of 40 velocity iterations keep a loaded 16-unit truss (its nodes one body each)
    // within about a hundredth of a unit of its drawn shape. Fewer still hold it within 1 % of
    // its span, but they moved the peak forces of the stages' bridges and turned some of their
    // passes into failures and back.
    static constexpr int kDefaultSubSteps = 6;
    static constexpr int kDefaultVelocityIterations = 40;
    static constexpr int kDefaultPositionIterations = 3;
    static inline int subSteps = kDefaultSubSteps;
    static inline int velocityIterations = kDefaultVelocityIterations;
    static inline int positionIterations = kDefaultPositionIterations;
    // Back to the defaults above (a stage that overrides the solver must not leak into the next).
    static void ResetSolver() {
        subSteps = kDefaultSubSteps;
        velocityIterations = kDefaultVelocityIterations;
        positionIterations = kDefaultPositionIterations;
    }
    // Unity's name for the solver iteration count: the same setting as velocityIterations.
    static inline int& defaultSolverIterations = velocityIterations;
    // Kept for ported code; Box2D keeps its own contact skin.
    static inline float defaultContactOffset = 0.01f;
    // Ray casts report trigger colliders too (Unity's default).
    static inline bool queriesHitTriggers = true;
    // Queries first push transforms and shapes changed by game code into the world, so a beam
    // placed this frame is hit at once. Off, they see the world as the last step left it
    // (cheaper when casting many rays a frame); SyncTransforms() then pushes by hand.
    static inline bool autoSyncTransforms = true;

    // Nearest collider along the ray within maxDistance whose object's layer is in layerMask
    // (bit n = layer n). A ray that crosses the z = 0 plane (a camera ray) meets each collider
    // inside its depth; a ray lying in a plane of constant z is cast through the 2D outlines.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = -1);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = -1);
    static void SyncTransforms();

    // A digest of every simulated body's pose (Box2D's own position and angle, bit for bit, and
    // each wheel's), bodies in the order their components were made: two runs that end in the
    // same digest ended in the same state. 0 with no physics.
    static uint64_t PoseDigest();

    // Contacts between these two colliders stop (an existing contact ends). The pair is
    // forgotten when either collider is disabled or destroyed.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider* a, Collider* b);
    // Layers 0-31. Applies to contacts, triggers and wheels alike.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Mask of the layers `layer` collides with.
    static uint32_t LayerCollisionMask(int layer);

  private:
    static inline uint32_t layerMasks_[32] = {
        ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
        ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
    };
};

}  // namespace sw
