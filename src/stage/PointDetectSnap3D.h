#pragma once
// On a beam end (stages whose beams set NonHydroMap): while building, hangs the end's hinge on
// the node half or anchor body it touches — a node's left half only when the beam lies to its
// right, the right half only when the beam lies to its left. In a run it arms the hinge's break
// limit; a break plays the sound, shows the effect and is logged.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class ExplosionScript;
class AudioManager;
class HingeJoint;

class PointDetectSnap3D : public Component {
public:
    bool Check = false;
    bool Dis1 = false;
    Ref<BridgeBeam> Setup;  // the BridgeBeam of BeamSetup
    Ref<ExplosionScript> Explode;
    Vec3 originalPos;
    Ref<GameObject> explodeObj;
    Ref<GameObject> BeamSetup;
    Ref<GameObject> Beam;  // the beam's bar
    float VektorBeam = 0;
    float VektorOther = 0;
    bool Broken = false;
    bool AnchorPointBool = false;
    bool RedTagKanan = false;
    bool RedTagKiri = false;
    float TargetForce = 0;
    Ref<AudioManager> Audio;

    void Play();
    void Draw();
    void DrawBroke();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnJointBreak(float breakForce) override;

private:
    void Attach(Collider* other);
    bool InTest() const;
};

}  // namespace sw
