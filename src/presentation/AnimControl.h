#pragma once
// The panel transition between building and the test run, on "AnimPlay". Reverse() plays the
// run-start clip (the building panels leave), Play() lets the return clip run (they come back);
// the flags say how far the current clip has got, and the camera flights and panel fades follow
// them. The clips are timed here; what moves with them is up to the panels.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

// One clip of the transition: its name and length in seconds of game time.
struct AnimClip {
    std::string name;
    float seconds = 1;
};

class AnimControl : public Component {
  public:
    Ref<GameObject> Panel;  // "4N_PanelBlack": the return clip may run while it is shown
    bool Reversed = false;
    bool Finished = false;
    bool Finished2 = false;  // the run-start clip has run to its end
    bool Finished3 = false;  // the current clip is past its middle
    bool ToAnimPasif = false;
    bool OnPlay = false;  // the return clip has run to its end
    // The return clip also opens the stage. It outlasts the flight back to the building view
    // (0.3 s smoothing), so the camera is there before the flight is let go.
    AnimClip AnimObj1{"Return", 1.2f};
    AnimClip AnimObj2{"RunStart", 0.5f};
    Ref<GameObject> Obj1;

    void Play();
    void Reverse();

    // Where the current clip is: 0 at its start, 1 at its end, beyond 1 once it has ended.
    float NormalizedTime() const;
    const AnimClip& CurrentClip() const { return playingSecond_ ? AnimObj2 : AnimObj1; }

    void Start() override;
    void Update() override;

  private:
    void PlayClip(bool second);
    bool playingSecond_ = false;
    float elapsed_ = 0;
};

}  // namespace sw
