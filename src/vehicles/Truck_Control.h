#pragma once
// The trailer of an articulated truck: 1.5 s after the stage starts it takes its mass from the
// tractor's set-up (as heavy as the tractor's body, car suspension on wheels of a tenth of
// that), and it is put back to the pose it was created in when the run supervisor resets.

#include "engine/core/Engine.h"

namespace sw {

class Adjust_Vehicle;
class WheelCollider;

class Truck_Control : public Component {
public:
    Ref<Adjust_Vehicle> adjust_Vh;  // the first vehicle set-up of the scene: the tractor's
    Ref<WheelCollider> wheel1;
    Ref<WheelCollider> wheel2;
    Ref<WheelCollider> wheel3;
    Ref<WheelCollider> wheel4;
    float ThisTrailer_Mass = 0;
    float _massWheel = 0;
    float _Spring = 0;
    float _Damper = 0;
    Vec3 originalPosition;
    Quat originalRotation;

    void ResetPosition();
    void AdjustingWheel();

    void Awake() override;
    void Start() override;
};

}  // namespace sw
