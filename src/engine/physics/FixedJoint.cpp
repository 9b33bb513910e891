/*
 * Builds a Box2D weld from world-space anchors, each converted into its own body's frame.
 */
#include "engine/physics/FixedJoint.h"

#include <box2d/box2d.h>

namespace sw {

b2Joint* FixedJoint::Create(b2World* world, const Frame& f) {
    b2WeldJointDef d;
    d.bodyA = f.bodyA;
    d.bodyB = f.bodyB;
    d.localAnchorA = f.bodyA->GetLocalPoint({f.anchorA[0], f.anchorA[1]});
    d.localAnchorB = f.bodyB->GetLocalPoint({f.anchorB[0], f.anchorB[1]});
    // The present relative angle becomes the rest angle, so bodies welded askew aren't twisted
    // into line.
    d.referenceAngle = f.bodyB->GetAngle() - f.bodyA->GetAngle();
    d.stiffness = 0;  // rigid
    d.damping = 0;
    d.collideConnected = f.collideConnected;
    return world->CreateJoint(&d);
}

}  // namespace sw
