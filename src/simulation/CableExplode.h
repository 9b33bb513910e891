#pragma once
// On a cable end node: when a joint there breaks, the drawn rope goes with it.

#include "engine/core/Engine.h"

namespace sw {

class CableExplode : public Component {
  public:
    Ref<GameObject> LineObj;

    void OnJointBreak(float breakForce) override;
};

}  // namespace sw
