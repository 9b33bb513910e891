#pragma once
// A rigid axle drawn between two wheels: after every frame it rides at the wheels' mean height
// and tilts with their difference, and its visible wheels spin with the wheel colliders.

#include "engine/core/Engine.h"

namespace sw {

class WheelCollider;

class Axle : public Component {
public:
    Ref<WheelCollider> LeftWheelCollider;
    Ref<WheelCollider> RightWheelCollider;
    Ref<GameObject> LeftWheelView;   // children of the axle object
    Ref<GameObject> RightWheelView;
    float AngleMiltiplier = 45;      // tilt gain, degrees
    Vec3 LeftWheelPosition;          // world space at creation, the helper's space afterwards
    Vec3 RightWheelPosition;
    Ref<GameObject> TransformHelper;  // the axle's rest frame, beside it under its parent
    float Distance = 0;               // between the wheels at creation

    // The tilt in degrees for wheel heights in the helper's space.
    static float TiltDegrees(float leftY, float rightY, float distance, float gain);

    void Awake() override;
    void LateUpdate() override;

private:
    static Vec3 WheelPosition(WheelCollider* w);
};

}  // namespace sw
