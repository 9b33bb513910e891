#pragma once
// Placement check of a new beam's end, on its first check point (with a 2D body and a 2D box
// trigger): an end outside every "AreaSnap" area or on a "2DTrig" collider gets the beam
// removed at release; an accepted end drops its 2D parts and this check.

#include "engine/core/Engine.h"

namespace sw {

class AudioManager;

class DetectBeamDestroy : public Component {
  public:
    bool Delete = false;      // touches a "2DTrig" collider
    Ref<GameObject> Beam;     // the beam root (with its Destroyer)
    Ref<GameObject> BeamObj;  // the bar
    bool Area = false;        // lies in an "AreaSnap" area
    Ref<AudioManager> Audio;

    void Excute();

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

  private:
    int areas_ = 0;   // "AreaSnap" areas it is inside
    int barred_ = 0;  // "2DTrig" colliders it touches
};

}  // namespace sw
