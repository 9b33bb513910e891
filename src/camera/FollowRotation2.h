#pragma once
// Copies a target's local Euler angles, plus an offset, onto its own object every frame.

#include "engine/core/Engine.h"

namespace sw {

class FollowRotation2 : public Component {
public:
    Vec3 offset;
    Ref<GameObject> target;  // the transform whose angles are copied

    void Update() override;
};

}  // namespace sw
