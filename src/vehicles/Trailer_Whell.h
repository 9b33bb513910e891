#pragma once
// The older trailer component: sets the trailer's centre of mass and keeps one wheel rolling
// freely with a token torque. Its pose reset and wheel alignment are bound by stage scenes.

#include "engine/core/Engine.h"

namespace sw {

class WheelCollider;

class Trailer_Whell : public Component {
public:
    Ref<GameObject> CenterOfMassa;
    float motorForce = 0;
    Ref<WheelCollider> frontLeftWheelCollider;
    Ref<WheelCollider> frontRightWheelCollider;
    Ref<WheelCollider> rearLeftWheelCollider;
    Ref<WheelCollider> rearRightWheelCollider;
    Ref<GameObject> frontLeftWheelTransform;
    Ref<GameObject> frontRightWheeTransform;
    Ref<GameObject> rearLeftWheelTransform;
    Ref<GameObject> rearRightWheelTransform;
    Vec3 originalPosition;
    Quat originalRotation;

    void ResetPosition();
    // The visible wheel to the wheel collider's world pose.
    static void UpdateSingleWheel(WheelCollider* wheelCollider, GameObject* wheel);
    void GetInput() {}
    void UpdateWheels() {}

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace sw
