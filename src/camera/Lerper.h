#pragma once
// Panel fades that follow the transitions between building and the test run: each blends the
// opacity of its panel's canvas group from startPos to endPos (forward) or back (backward) over
// timeToMove seconds. They differ only in what starts each direction:
//   Lerper, SecondLerper  forward once the transition clip is past its middle and MovingOn has
//                         armed it, backward at the next such moment; hidden while the run-start
//                         clip has ended;
//   LerpNew1              forward once the run-start clip has ended, backward once it is undone;
//   Lerper3               forward while building, backward a second into a run;
//   LerperDraw            forward in a run, backward a second after the return to building; it
//                         fades to nothing after its first fade and hides its objects in a run.
// The moments that start a fade pass quickly (the clip's second half, a delay's end), so a fade,
// once begun, runs to its end.

#include "engine/core/Engine.h"

namespace sw {

class AnimControl;
class BridgeSetup;

class FadeBase : public Component {
  public:
    float startPos = 0;     // opacity at the start of the forward fade
    float endPos = 1;       // ... and at its end
    Ref<GameObject> Panel;  // carries the canvas group
    bool moving = false;    // the forward fade is armed
    bool moving1 = false;   // the backward fade is armed
    float currentTime = 0;
    float timeToMove = 2;
    float startTime = 0;      // when created (informational)
    float totalDistance = 0;  // endPos - startPos when created (informational)

    // The panel's opacity (1 without a canvas group).
    float Alpha() const;
    // 1 while the forward fade runs, -1 while the backward one does, else 0.
    int Fading() const { return fading_; }

    void Awake() override;

  protected:
    void SetAlpha(float a);
    // One frame of the fade that runs; true in the frame it reaches its end.
    bool StepFade();
    void Begin(int direction);
    int fading_ = 0;
};

// Follows the transition clips on "AnimPlay".
class Lerper : public FadeBase {
  public:
    Ref<AnimControl> change;
    Ref<GameObject> AnimTarget;  // "AnimPlay" unless set

    void MovingOn();

    void Start() override;
    void Update() override;
};

class SecondLerper : public Lerper {};

class LerpNew1 : public FadeBase {
  public:
    Ref<AnimControl> change;
    Ref<GameObject> AnimTarget;  // "AnimPlay", always looked up by name

    void Start() override;
    void Update() override;
};

// Follow the phase of the stage controller.
class Lerper3 : public FadeBase {
  public:
    Ref<BridgeSetup> change;
    bool Delay = false;  // a second of the run has passed

    void Start() override;
    void Update() override;

  private:
    bool waiting_ = false;
};

class LerperDraw : public FadeBase {
  public:
    Ref<BridgeSetup> change;
    bool Delay = false;  // a second of building has passed since the return
    Ref<GameObject> Object1, Object2, Object3, Object4, Object5;  // hidden in a run once faded out
    Ref<GameObject> OtherObject1;

    void Start() override;
    void Update() override;

  private:
    bool waiting_ = false;
};

}  // namespace sw
