/*
 * Enters joints into the current physics world and takes them out, finds the body a joint belongs
 * to, and snapshots the fields that decide whether its Box2D joint is still up to date.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Joint::OnDisable() {
    // Leaves the world it joined, which need not be the current one any more.
    if (world_) world_->Remove(this);
}

Rigidbody* Joint::OwnBody() const {
    if (ownBody_) return ownBody_;
    for (const Transform* t = transform; t; t = t->Parent())
        for (auto& comp : t->gameObject->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

Joint::Made Joint::Fields(Rigidbody* own, Rigidbody* other) const {
    Made m;
    m.own = own;
    m.other = other;
    m.anchor = anchor;
    m.axis = axis;
    m.autoConfigure = autoConfigureConnectedAnchor;
    m.enableCollision = enableCollision;
    // With automatic set-up the connected anchor is ours to write, not a change.
    if (!autoConfigureConnectedAnchor) m.connectedAnchor = connectedAnchor;
    // Under automatic set-up connectedAnchor stays at its default here, so snapshots compare equal
    // wherever the field is moved.
    return m;
}

}  // namespace sw
