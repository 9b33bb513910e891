#pragma once
// On each beam end node: reacts when the physics breaks a joint there — sound, broken marks on
// itself and on the end's check point, the break effect, the log line, and the bolt model hidden.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class ExplosionScript;
class AudioManager;

class HingeController : public Component {
  public:
    Ref<GameObject> Checker2D;  // the end's check point (its CheckerPoint is marked broken)
    Ref<BridgeBeam> Setup;      // the BridgeBeam of BeamSetup
    Ref<ExplosionScript> Explode;
    Ref<GameObject> explodeObj;
    Ref<GameObject> BeamSetup;
    Ref<GameObject> Pack3D;  // bolt model drawn at the joint
    bool Broken = false;
    Ref<AudioManager> Audio;

    void Start() override;
    void OnJointBreak(float breakForce) override;
};

}  // namespace sw
