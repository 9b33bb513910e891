#pragma once
// Trailer wheels: the trailer's centre of mass from its marker, the visible wheels kept on
// their wheel colliders while the trailer moves, and a token torque so the wheels roll freely.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class Rigidbody;
class WheelCollider;

struct TrailerWheel {
    Ref<WheelCollider> wheelCollider;
    Ref<GameObject> wheelModel;  // the visible wheel

    void Torque(float t);
    void Brake(float t);
};

class Trailer_Whell_V2 : public Component {
public:
    Ref<Rigidbody> rigid;
    std::vector<TrailerWheel> trailerWheels;
    Ref<GameObject> COM;
    bool isSleeping = false;
    float timer = 0;  // counts down to 0; nothing raises it
    float brakeForce = 5000;

    void Start() override;
    void Update() override;

private:
    // False when a wheel has no model: the component is then disabled.
    bool AlignWheels();
};

}  // namespace sw
