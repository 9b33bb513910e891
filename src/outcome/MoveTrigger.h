#pragma once
// The ship trigger switch of a beam: while building the beam carries a 2D box; in a run on a
// hydraulic stage its ship trigger is armed with a tall thin capsule instead, so the ship meets
// the beam wherever it crosses the gap.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class MoveTrigger : public Component {
public:
    float SizeX = 0;  // the 2D box's size when created (recorded, never applied)
    float SizeY = 0;
    float PosZ = 0;   // local z when created
    Ref<GameObject> Collider3D;  // carries the beam's TriggerShip
    bool IsHydraulic = false;
    Ref<BridgeSetup> Setup;

    void InPlay();
    void InSetup();

    void Awake() override;

private:
    bool HydraulicMap();
};

}  // namespace sw
