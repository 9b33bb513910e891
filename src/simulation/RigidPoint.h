#pragma once
// One side body of a grid node (Kanan or Kiri): free in a run, held in place and put back at
// its building pose otherwise. The rotation is put back a second time a second later, once
// whatever the first restore set turning has died down.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class RigidPoint : public Component {
public:
    Vec3 originalPos;
    Quat originalRot;
    Ref<BridgeSetup> Setup;

    void OnPlay();
    void OnSetup();
    void Kinematik();

    void Awake() override;

private:
    Routine RestoreRotationLater(float seconds);
};

}  // namespace sw
