#pragma once
// Fades a branch of the interface in for one phase and out for the other: the building panels
// leave as soon as the run-start transition begins and come back with the return, the in-run
// panels show while the run goes on. Hidden branches take no presses. Runs on the frame time.
// Where another fade owns the group's opacity, it only lets presses through while the branch is
// wanted and mostly shown.

#include "engine/core/Engine.h"

namespace sw {

class AnimControl;
class BridgeSetup;
class CanvasGroup;

class PhaseFade : public Component {
  public:
    bool showInRun = false;  // false: a building panel
    float fadeSeconds = 0.25f;
    bool fades = true;       // false: another component fades the group; this one only follows it
    Ref<CanvasGroup> group;  // on its own object unless set
    Ref<BridgeSetup> setup;
    Ref<AnimControl> anim;  // "AnimPlay"

    // Whether the branch is wanted on screen now (the fade may still be under way).
    bool Wanted() const;

    void Start() override;
    void Update() override;
};

}  // namespace sw
