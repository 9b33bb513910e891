#pragma once
// Developer read-out: shows the magnitude of the spring joint's current force in SpringForce.

#include "engine/core/Engine.h"

namespace sw {

class SpringJoint;

class cekspring : public Component {
public:
    Ref<SpringJoint> Spring;
    float SpringForce = 0;

    void Update() override;
};

}  // namespace sw
