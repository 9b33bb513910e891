#pragma once
// A beam's ship trigger on hydraulic stages: when the ship runs into the beam it stops the ship,
// shows the collision notice and marks the beam (a struck steel beam keeps pulsing between
// purple and red for the rest of the run).

#include "engine/core/Engine.h"

namespace sw {

class MoveShip;
class Collider;

class TriggerShip : public Component {
public:
    Ref<GameObject> Beam;  // the beam body whose colour marks the collision
    Ref<MoveShip> Ship;
    bool Destroy1 = false;  // the ship has run into this beam
    bool Aktif = false;     // armed for the run
    Ref<GameObject> Go;      // the object tagged "ShipCollide": the collision notice
    Ref<GameObject> GoText;  // its text
    float Adjust = 3;  // pulse rate, radians per second
    float Speed = 0;   // current pulse value
    float Color = 0;   // red channel of the pulse
    float Color2 = 0;  // blue channel of the pulse
    bool BBeam = false;  // steel beam
    bool Road = false;   // road deck
    bool Hydro = false;  // hydraulic ram

    // Back to the beam's own colours on the return to building.
    void ResetSetup();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace sw
