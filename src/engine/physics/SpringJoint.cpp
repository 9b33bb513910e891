#include "engine/physics/SpringJoint.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace sw {

namespace {
// "No force": Box2D's spring keeps its old impulse when switched off, so in range it is left
// on at a stiffness too small to matter, which lets that impulse go at once.
constexpr float kSlack = 1e-6f;
}  // namespace

b2Joint* SpringJoint::Create(b2World* world, const Frame& f) {
    b2DistanceJointDef d;
    d.bodyA = f.bodyA;
    d.bodyB = f.bodyB;
    b2Vec2 a(f.anchorA[0], f.anchorA[1]), b(f.anchorB[0], f.anchorB[1]);
    d.localAnchorA = f.bodyA->GetLocalPoint(a);
    d.localAnchorB = f.bodyB->GetLocalPoint(b);
    // Box2D's own bounds are hard stops; ours are the spring's, so Box2D's are left wide open.
    d.length = (b - a).Length();
    d.minLength = 0;
    d.maxLength = 1e6f;
    d.stiffness = kSlack;
    d.damping = 0;
    d.collideConnected = f.collideConnected;
    return world->CreateJoint(&d);
}

float SpringJoint::CurrentDistance() const {
    return joint_ ? static_cast<b2DistanceJoint*>(joint_)->GetCurrentLength() : 0;
}

void SpringJoint::BeforeSubStep(float h) {
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    float lo = std::max(0.0f, minDistance), hi = std::max(lo, maxDistance);
    if (!std::isfinite(spring)) {
        lo = std::max(lo, b2_linearSlop);
        hi = std::max(hi, lo);
        if (hi - lo < 1e-6f) {
            // A rod of changing length (a ram): a spring as stiff as the sub-step allows,
            // critically damped, drives the ends to the length without lag; Box2D's own rigid
            // rod would only be put back by position correction, a step behind.
            float k = 0, c = 0;
            b2LinearStiffness(k, c, 0.25f / h, 1.0f, j->GetBodyA(), j->GetBodyB());
            if (std::fabs(j->GetLength() - lo) > 1e-6f || j->GetMinLength() != b2_linearSlop) {
                j->GetBodyA()->SetAwake(true);
                j->GetBodyB()->SetAwake(true);
            }
            j->SetMaxLength(1e6f);
            j->SetMinLength(b2_linearSlop);
            j->SetLength(lo);
            j->SetStiffness(k);
            j->SetDamping(c);
            return;
        }
        // A rope: tension only, held by Box2D's hard upper bound. Box2D keeps min <= max as the
        // bounds are set: open the floor, set the ceiling, then the floor.
        if (j->GetStiffness() != 0 || j->GetMinLength() != lo || j->GetMaxLength() != hi) {
            j->GetBodyA()->SetAwake(true);
            j->GetBodyB()->SetAwake(true);
            j->SetStiffness(0);
            j->SetDamping(0);
            j->SetMinLength(b2_linearSlop);
            j->SetMaxLength(hi);
            j->SetMinLength(lo);
        }
        return;
    }
    float d = j->GetCurrentLength();
    if (d < lo || d > hi) {
        float target = d < lo ? lo : hi;
        // A ram that changes its length moves a bridge that had gone to sleep.
        if (std::fabs(target - j->GetLength()) > 1e-5f || j->GetStiffness() == kSlack) {
            j->GetBodyA()->SetAwake(true);
            j->GetBodyB()->SetAwake(true);
        }
        j->SetLength(target);
        j->SetStiffness(std::max(spring, kSlack));
        j->SetDamping(std::max(0.0f, damper));
    } else {
        j->SetLength(d);
        j->SetStiffness(kSlack);
        j->SetDamping(0);
    }
}

}  // namespace sw
