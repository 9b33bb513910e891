#pragma once
// The joint marker of a beam end without 3D markers: hidden while the beam is in a run. The
// end's own mesh stays hidden.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;

class PointStarTrigNon : public Component {
public:
    Ref<BridgeBeam> ToOff;  // the beam found at creation
    Ref<GameObject> joint2D;

    void Awake() override;
    void Update() override;
};

}  // namespace sw
