#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Joint::OnDisable() {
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

uint64_t Joint::Key(Rigidbody* own, Rigidbody* other) const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(&own, sizeof own);
    mix(&other, sizeof other);
    mix(&anchor, sizeof anchor);
    mix(&axis, sizeof axis);
    mix(&autoConfigureConnectedAnchor, sizeof autoConfigureConnectedAnchor);
    mix(&enableCollision, sizeof enableCollision);
    if (!autoConfigureConnectedAnchor) mix(&connectedAnchor, sizeof connectedAnchor);
    return h | 1;  // never 0, which means "no joint"
}

}  // namespace sw
