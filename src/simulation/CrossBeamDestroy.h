#pragma once
// Crossing check of a new beam, on its probe along the bar (a 2D body with a 2D box trigger):
// a beam released across a "2DTrig" collider is removed, unless its end check already removes
// it; an accepted beam drops the probe and switches on its 2D outline.

#include "engine/core/Engine.h"

namespace sw {

class AudioManager;

class CrossBeamDestroy : public Component {
  public:
    bool Delete = false;
    Ref<GameObject> Beam;     // the beam root (with its Destroyer)
    Ref<GameObject> BeamObj;  // the bar
    Ref<GameObject> Beam2D;   // the 2D outline, switched on once accepted
    Ref<GameObject> End2D;    // the check point whose DetectBeamDestroy is consulted
    Ref<AudioManager> Audio;

    void Excute();

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace sw
