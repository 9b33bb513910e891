#pragma once
// On a vehicle's centre-of-mass marker: StartMovingCOM shifts it through four positions over
// 4.5 s, forward toward EndMove while it sinks toward a quarter of its height, so the load of the
// vehicle moves during a run (the wheel driver copies the marker into the body's centre of mass
// every 0.1 s). In the side view a vehicle's forward axis is its local x.

#include "engine/core/Engine.h"

namespace sw {

class CarController;

class COM_Move : public Component {
  public:
    float StartMove = 0;
    float EndMove = 0;  // the marker's final forward offset
    float speed = 0;
    float lerpValue = 0;
    float timeElapsed = 0;
    bool Active = false;
    Vec3 Position_Asli;  // the marker's local position when created
    Ref<CarController> carControl;

    // Begins the sequence; a second call starts a second sequence beside the first.
    void StartMovingCOM();
    void ResetPosition();

    void Awake() override;
    void OnEnable() override;

  private:
    Routine Sequence();
    void Place(float forward, float height);
};

}  // namespace sw
