#pragma once
// The grid overlay and its button: three levels of line brightness, saved under "Grid" (0, 1,
// 2). Each press of the button goes to the next level (0 -> 1 -> 2 -> 0) and the button's bars
// show it. The overlay shows only while building.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class CanvasGrid : public Component {
  public:
    Ref<GameObject> Panel;
    Ref<GameObject> ParentBar;  // the button's level bars: child 1 is Bar2, child 2 Bar3
    Ref<GameObject> Bar2;
    Ref<GameObject> Bar3;
    float Count = 0;
    bool Click = false;  // apply the saved level when the stage starts
    Ref<BridgeSetup> Setup;
    Ref<GameObject> GridTarget;  // the overlay; its renderers' material takes the colours

    // The grid button.
    void Klik();
    // Shows `level` on the overlay and the bars; a level other than 0, 1 or 2 changes nothing.
    void ApplyLevel(float level);
    static float NextLevel(float level);

    void Start() override;
    void Update() override;
};

}  // namespace sw
