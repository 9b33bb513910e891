#pragma once
// The plain beam-end snapper (stages whose beams set NonHydroMap): while building, hangs the
// end's hinge on the node half or anchor body it touches; in a run it arms the break limit,
// and it rebuilds a broken hinge on the return to building.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;

class PointDetect3DNon : public Component {
public:
    bool Check = false;
    bool Dis1 = false;
    Ref<BridgeBeam> Setup;  // the BridgeBeam of BeamSetup
    Vec3 originalPos;
    Ref<GameObject> BeamSetup;
    bool Broken = false;
    bool AnchorPointBool = false;
    float TargetForce = 0;

    void Play();
    void Draw();
    void DrawBroke();

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnJointBreak(float breakForce) override;

private:
    void Attach(Collider* other);
    bool InTest() const;
};

}  // namespace sw
