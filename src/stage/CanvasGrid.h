#pragma once
// The grid overlay of the building screen: shown while building, hidden in the test run, with
// three brightness levels that the grid button cycles and the settings keep ("Grid").

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class CanvasGrid : public Component {
public:
    Ref<GameObject> Panel;
    Ref<GameObject> ParentBar;
    Ref<GameObject> Bar2;
    Ref<GameObject> Bar3;
    float Count = 0;
    bool Click = false;
    Ref<BridgeSetup> Setup;
    Ref<GameObject> GridTarget;

    void Start() override;
    void Update() override;
    // The grid button: save the next level (0 -> 1 -> 2 -> 0) and apply it.
    void Klik();
    void ApplyLevel(int level);
};

}  // namespace sw
