#pragma once
// The building screen's shade ("4N_PanelBlack"): a dark layer over the stage while building,
// in three levels saved under "Panel" (opacity 0.55, 0.65, 0.7). The building bar's brightness
// button goes to the next level (0 -> 1 -> 2 -> 0); its bars show the level, and the layer's
// fade out for the run starts from the level's opacity.

#include "engine/core/Engine.h"

namespace sw {

class LerpNew1;

class CanvasControl : public Component {
  public:
    Ref<GameObject> Panel;       // carries the canvas group whose opacity is set
    Ref<GameObject> ScrptAlpha;  // carries the fade
    Ref<GameObject> Bar2;
    Ref<GameObject> Bar3;
    float Count = 0;
    bool Click = false;
    Ref<LerpNew1> ScriptAlpha;

    // The opacity of a level; a negative value for a level that does not exist.
    static float LevelAlpha(float level);

    void Klik();
    // A level chosen directly (the settings window): kept and applied like a press.
    void SetLevel(float level);
    void Start() override;

  private:
    void Apply(float level);
};

}  // namespace sw
