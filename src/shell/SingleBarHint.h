#pragma once
// The hint's show-and-hide toggle: an odd number of presses shows the hint picture (the stage's
// hint holder) and the toggle's "on" mark, an even number hides both. The picture never shows
// during a test run.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class Button;
class ByPass_MoveSlowly;

class SingleBarHint : public Component {
  public:
    float Check = 0;
    Ref<GameObject> Bar;
    bool Active = false;
    bool AdmobApproved = false;
    Ref<GameObject> HintDisp;  // the hint offer panel: child 5 of "D_CanvasDisp"
    Ref<Button> CloseButton, OpenButton;
    Ref<GameObject> HintObject;
    Ref<ByPass_MoveSlowly> _moveSLowly;
    Ref<BridgeSetup> setup;

    void Call();
    // After a rewarded advertisement: the hint shows and the offer closes.
    void AdsFinished();
    // The hint is on screen now.
    bool Shown() const;

    void Start() override;
    void Update() override;
};

}  // namespace sw
