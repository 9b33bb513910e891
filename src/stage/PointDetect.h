#pragma once
// The 2D point detector: knows while building whether a node's left half lies on it and shows
// Obj1 meanwhile.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class PointDetect : public Component {
public:
    Ref<GameObject> Obj1;
    bool Check = false;
    Ref<BridgeSetup> Setup;

    void Start() override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace sw
