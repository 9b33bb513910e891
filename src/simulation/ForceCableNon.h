#pragma once
// The joint forces of a cable whose ends use the trigger snappers; in a run a broken end hides
// the whole cable and shows its break effect, and building brings it back.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class PointDetect3DNon;

class ForceCableNon : public Component {
  public:
    Ref<GameObject> JointStart;
    Ref<GameObject> JointEnd;
    float StartForce = 0;
    float EndForce = 0;
    Ref<BridgeSetup> Setup;
    Ref<PointDetect3DNon> Snap3d1;
    Ref<PointDetect3DNon> Snap3d2;
    Ref<GameObject> Beam;      // the cable's 2D body
    Ref<GameObject> obj3d;     // its 3D model
    Ref<GameObject> Particle;  // its break effect

    void Awake() override;
    void Update() override;
};

}  // namespace sw
