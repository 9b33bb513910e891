#pragma once
// Welds a beam's start end to the body of its bar while building.

#include "engine/core/Engine.h"

namespace sw {

class FixedJoint;

class FixedController : public Component {
public:
    Ref<GameObject> TargetJoint;

    void OnJoint();
    // Drops the weld, then makes it again 0.1 s later.
    void InSetup();

private:
    Routine WaitForIt2(float seconds);
    Ref<FixedJoint> joint_;
};

}  // namespace sw
