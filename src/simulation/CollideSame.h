#pragma once
// On a beam's bar: any collision marks the beam as dropped; hitting a "BeamDestroyCollider"
// also sets off the break effect. The beam switches it with itself.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class ExplosionScript;

class CollideSame : public Component {
  public:
    Ref<ExplosionScript> explo;  // the ExplosionScript of explObj
    Ref<GameObject> BeamSetup;
    Ref<GameObject> explObj;
    Ref<BridgeBeam> Setup;  // the BridgeBeam of BeamSetup

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace sw
