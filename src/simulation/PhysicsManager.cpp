/*
 * Writes engine-wide defaults, each behind its own switch, so a switch left off keeps the value
 * already there.
 */
#include "simulation/PhysicsManager.h"

#include "engine/physics/Physics.h"

namespace sw {

void PhysicsManager::Start() {
    if (OverRidePhysics) Physics::defaultSolverIterations = SolverIteration;
    if (OverrideDefaultContactOffset) Physics::defaultContactOffset = ContactOffset;
}

}  // namespace sw
