#pragma once
// Node occupancy trigger driven from template events (Plus / Min): counts the beam ends lying
// on the node, shows its occupied marker, and when the node empties relocks it, restores its
// tags and switches its node component off. Enabling it arms the node's bodies; disabling it
// disarms them a tenth of a second later.

#include "engine/core/Engine.h"

namespace sw {

class NullFixed;
class BridgeSetup;

class SnapOff : public Component {
public:
    Ref<GameObject> Snap1;
    Ref<GameObject> Kanan;
    Ref<GameObject> Kiri;
    Ref<GameObject> SnapBase;
    Ref<GameObject> RedPoint;
    Ref<NullFixed> NullScript;
    Ref<BridgeSetup> Setup;
    int inTrigger = 0;

    void Plus();
    void Min();
    void Trigger();
    void TagChangerOn();
    void TagChangerOff();
    void DeleteBaseSnap();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Arm(bool on);
    Routine DisarmLater(float seconds);
};

}  // namespace sw
