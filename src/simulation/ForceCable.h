#pragma once
// The joint forces at a cable's two ends, scaled by the stage's cable colour multiplier; the
// cable simulation reads their sum. Frozen once an end has broken, and outside a run.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class HingeController;

class ForceCable : public Component {
  public:
    Ref<GameObject> JointStart;  // the cable's two end nodes
    Ref<GameObject> JointEnd;
    float StartForce = 0;
    float EndForce = 0;
    Ref<BridgeSetup> Setup;
    Ref<HingeController> Snap3d1;
    Ref<HingeController> Snap3d2;
    float ColorMultiplier = 0;  // the controller's ColorMultiCable

    void Awake() override;
    void Update() override;
};

}  // namespace sw
