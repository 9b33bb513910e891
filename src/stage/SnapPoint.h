#pragma once
// A point a beam can start or end on: either a fixed base point of the stage or one of the two
// ends of a placed beam. Lights up its object's renderer under the pointer while it can be used,
// and passes a joint break on to its beam.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class BridgeBeam;

class SnapPoint : public Component {
public:
    bool isBase = false;
    bool isBaseTerrain = false;
    Ref<BridgeSetup> bridgeSetupParent;
    Ref<BridgeBeam> bridgeBeamParent;
    bool AnchorTrig = false;
    Vec3 originalScale;
    sw::Color highlightColor;
    sw::Color originalColor;
    Ref<GameObject> kObject;
    bool Hydro = false;

    void Kill();

    void Start() override;
    void OnMouseOver() override;
    void OnMouseExit() override;
    void OnDisable() override;
    void OnJointBreak(float breakForce) override;

  private:
    void Unlight();
    bool started_ = false;
};

}  // namespace sw
