#pragma once
// The spring joint that carries a cable in the run, between its two end nodes. While building
// its maximum distance follows the drawn length (99 % of it); the run keeps the distance it
// started with, so the cable pulls as soon as its ends are 99 % of the drawn length apart and
// goes slack when they come closer.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class SpringJoint;
class HingeController;

class Cable_Spring : public Component {
  public:
    Ref<BridgeBeam> suwo;  // the cable beam (of cekcek)
    Ref<GameObject> cekcek;
    Ref<GameObject> End;      // the other end node
    Ref<SpringJoint> Spring;  // between the two end nodes
    bool OnOff2 = false;      // the beam is in a run

    void Start() override;
    void Update() override;

  private:
    bool EndBroken(GameObject* end) const;
};

}  // namespace sw
