/*
 * Joins 2D shapes to the current 2D world while they are enabled and describes them as scaled
 * outlines. Outline sizes a box or circle around the scaled offset, and ParamsChanged reports an
 * edited size once by remembering the value it last saw.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace sw {

void Collider2D::OnEnable() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->Add(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Remove(this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // Once registered, the cached body is the answer even when null; the walk up the parents
    // serves only a collider in no world.
    if (world_) return body2D_;
    for (const Transform* t = transform; t; t = t->Parent())
        for (auto& comp : t->gameObject->Components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
                if (rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

void BoxCollider2D::Outline(Vec2 scale, Vec2* points, int& count, Vec2& center, float& circleRadius) const {
    // Box2D needs some area; a zero-sized box is a sliver.
    float hx = std::fmax(std::fabs(size.x * scale.x) * 0.5f, 0.005f);
    // fabs keeps mirrored objects' corners counter-clockwise: size 2 at scale -3 still gives a
    // half-size of 3.
    float hy = std::fmax(std::fabs(size.y * scale.y) * 0.5f, 0.005f);
    center = {offset.x * scale.x, offset.y * scale.y};
    points[0] = {center.x - hx, center.y - hy};
    points[1] = {center.x + hx, center.y - hy};
    points[2] = {center.x + hx, center.y + hy};
    points[3] = {center.x - hx, center.y + hy};
    count = 4;
    circleRadius = 0;
}

bool BoxCollider2D::ParamsChanged() {
    if (size == builtSize_) return false;
    builtSize_ = size;
    return true;
}

void CircleCollider2D::Outline(Vec2 scale, Vec2* /*points*/, int& count, Vec2& center,
                               float& circleRadius) const {
    center = {offset.x * scale.x, offset.y * scale.y};
    // The larger scale wins, since the shape stays round: radius 0.5 at scale (2, 3) gives 1.5.
    circleRadius = std::fmax(std::fabs(radius) * std::fmax(std::fabs(scale.x), std::fabs(scale.y)), 0.005f);
    count = 0;
}

bool CircleCollider2D::ParamsChanged() {
    if (radius == builtRadius_) return false;
    builtRadius_ = radius;
    return true;
}

}  // namespace sw
