#pragma once
// The failure panel's ways to the hint. HintFailed is its hint button: it waits for the building
// bar's hint button and presses it (unless the hint already shows). HintRemind is the short
// reminder that every second failed run adds to the panel: it shows with the panel when the
// stage's failure count is at 2, fades out after 3 s, and comes back while F is released.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class Button;
class Graphic;
class SingleBarHint;

class HintFailed : public Component {
  public:
    Ref<Button> HintTarget;  // the building bar's hint button
    Ref<GameObject> HintDisp;
    Ref<SingleBarHint> toggle;

    void CallHint();
    void Start() override;

  private:
    Routine WaitForTarget();
};

class HintRemind : public Component {
  public:
    Ref<Graphic> Child1;  // the glow around the panel's hint button
    Ref<Graphic> Child2;  // the reminder's words
    Ref<BridgeSetup> setup;
    bool FadeOut = false;

    void ResetHint();
    float Alpha() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    Routine WaitFade();
    void SetAlpha(float a);
    bool fading_ = false;
    float from_ = 1, to_ = 1, length_ = 1, t_ = 1;
};

}  // namespace sw
