#pragma once
// On a node body: hangs an incoming beam end's hinge on itself (or on the node's right body when
// the end comes from the right), and frees its own body for a run once something hangs on it,
// putting it back in place when building resumes.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class PointDetect3D : public Component {
public:
    bool Check = false;
    bool Dis1 = false;
    Ref<BridgeSetup> Setup;
    Vec3 originalPos;
    Ref<GameObject> SnapKanan;
    float VektorOther = 0;
    float VektorThis = 0;

    void Kinematik();

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

// Frees a body that carries a beam end for the run (tag "Snaptag") and freezes it back at its
// building place afterwards; shared by the node and anchor detectors.
void FollowPhaseWithBody(Component& self, BridgeSetup* setup, bool check, bool& dis1, Vec3 originalPos);

}  // namespace sw
