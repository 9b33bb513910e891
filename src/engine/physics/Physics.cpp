/*
 * Forwards static calls to the current PhysicsWorld; with none, queries return false or 0 and the
 * other calls pass it by. The layer matrix is kept here instead, in layerMasks_, so it can be set
 * before a world exists and outlives each one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace sw {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

uint64_t Physics::PoseDigest() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->PoseDigest() : 0;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Sync();
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetIgnored(a, b, ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && a && b && w->IsIgnored(a, b);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        // Both rows change together to keep the matrix symmetric: ignoring 2 and 5 clears bit 5 of
        // mask 2 and bit 2 of mask 5.
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    // Runs after the masks are written, so the world refilters against the new values.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RefilterLayers(a, b);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((layerMasks_[a] >> b) & 1u);
}

uint32_t Physics::LayerCollisionMask(int layer) {
    // Out-of-range layers wrap instead of being refused: 33 reads layer 1.
    return layerMasks_[layer & 31];
}

}  // namespace sw
