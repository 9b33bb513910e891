#pragma once
// The joint markers of a beam end: the 2D marker while building; in a run the 3D marker of each
// node half the end hangs on. The end's own mesh stays hidden.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class PointDetectSnap3D;

class PointStartTrig : public Component {
public:
    Ref<BridgeSetup> ToOff;
    Ref<PointDetectSnap3D> Snap3D;
    Ref<GameObject> joint3DKiri;
    Ref<GameObject> joint3DKanan;
    Ref<GameObject> joint2D;

    void Start() override;
    void Update() override;
};

}  // namespace sw
