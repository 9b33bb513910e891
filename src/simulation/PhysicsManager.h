#pragma once
// Stage-wide solver settings, applied when the stage starts.

#include "engine/core/Engine.h"

namespace sw {

class PhysicsManager : public Component {
public:
    bool OverRidePhysics = false;
    bool OverrideDefaultContactOffset = false;
    int SolverIteration = 0;
    float ContactOffset = 0;

    void Start() override;
};

}  // namespace sw
