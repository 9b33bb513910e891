#pragma once
// On an anchor body: hangs an incoming beam end's hinge on itself, shows Obj1 while one hangs
// there, and frees or freezes its body between the phases like the node detector.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class PointDetectAnchor3D : public Component {
public:
    bool Check = false;
    Ref<GameObject> Obj1;
    bool Dis1 = false;
    Ref<BridgeSetup> Setup;
    Vec3 originalPos;

    void Kinematik();

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace sw
