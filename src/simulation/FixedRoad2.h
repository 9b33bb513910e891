#pragma once
// Welds its body to TargetJoint's body on demand (OnJoint) and lets go again (InSetup).

#include "engine/core/Engine.h"

namespace sw {

class FixedJoint;

class FixedRoad2 : public Component {
public:
    Ref<GameObject> TargetJoint;

    void OnJoint();
    void InSetup();

private:
    Ref<FixedJoint> joint_;
};

}  // namespace sw
