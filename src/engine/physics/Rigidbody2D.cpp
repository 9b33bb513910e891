/*
 * Enters the body in the current 2D world while enabled, if there is one.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld2D.h"

namespace sw {

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->Add(this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Remove(this);
}

}  // namespace sw
