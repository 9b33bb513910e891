/*
 * A free point moves by its own inertia and gravity, a bound one is placed on its object; both
 * keep the last position first.
 */
#include "simulation/CableParticle.h"

#include "engine/physics/Rigidbody.h"

namespace sw {

void CableParticle::Bind(GameObject* target) {
    _boundTo = target;
    _boundRigid = target ? target->GetComponent<Rigidbody>() : nullptr;
    // Equal positions mean no implied velocity.
    if (target) _position = _oldPosition = target->transform.Position();
}

void CableParticle::UpdateVerlet(Vec3 gravityStep, float h) {
    if (IsFree()) {
        // From 1.9 to 2.0 with a gravity step of -0.004, the next position is 2.096.
        Vec3 next = _position + (_position - _oldPosition) + gravityStep;
        _oldPosition = _position;
        _position = next;
        return;
    }
    _oldPosition = _position;
    Rigidbody* rb = _boundRigid;
    if (rb && rb->IsActiveAndEnabled()) {
        // Where the body will be by the time this is drawn.
        float ahead = rb->interpolation == RigidbodyInterpolation::Interpolate ? h / 2 : h;
        _position = rb->Position() + rb->Velocity() * ahead;
    } else {
        _position = _boundTo->transform.Position();
    }
}

}  // namespace sw
