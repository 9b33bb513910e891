#pragma once
// The stage-wide signals of the hydraulic rams: the first stroke starts with the run on a
// hydraulic stage, the return stroke when the ship has passed. Read on the physics step.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class HydroStart : public Component {
public:
    bool StartHydro = false;    // rams run their first stroke
    bool Reversehydro = false;  // rams run their return stroke
    bool HydraulicMap = false;  // copied from the stage controller when created
    Ref<BridgeSetup> Setup;
    bool UpdateCheck = false;

    // Called by the ship at the end of its course.
    void Back() { Reversehydro = true; }
    void OnHydro() { StartHydro = true; }

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace sw
