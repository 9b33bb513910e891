#pragma once
// Occupancy trigger of a node variant without split bodies: counts the beam ends' 2D triggers
// while building, shows the occupied marker and its extra models, and re-tags the node. An
// anchor's 2D area removes it.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class SnapOffNon : public Component {
public:
    Ref<GameObject> Snap1;
    Ref<GameObject> Delete;
    Ref<GameObject> Obj3D;
    Ref<BridgeSetup> Setup;
    int inTrigger = 0;

    void Trigger();

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace sw
