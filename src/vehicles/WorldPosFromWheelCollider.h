#pragma once
// Keeps a visible part (a wheel) on a wheel collider: after every frame it takes the wheel's
// world position (plus an offset in its parent's space) and, when asked, its rotation.

#include "engine/core/Engine.h"

namespace sw {

class WheelCollider;

class WorldPosFromWheelCollider : public Component {
public:
    Ref<WheelCollider> wheelCollider;
    bool SetPosition = false;
    bool SetRotation = false;
    Vec3 OffsetPosition;  // in the parent's space
    Vec3 Position;        // the wheel's last world pose
    Quat Rotation;

    void LateUpdate() override;
};

}  // namespace sw
