#pragma once
// Objects that follow the run transition. OnOffAnimControl shows its three objects while the
// in-run panel's fade ("1N_CanvasButton2") is on its way back and the transition runs reversed;
// Off() hides them. OnOffAnimControl2 keeps its object active exactly while its transition's
// return has finished (OnPlay).

#include "engine/core/Engine.h"

namespace sw {

class AnimControl;
class LerpNew1;

class OnOffAnimControl : public Component {
  public:
    Ref<LerpNew1> change1;
    Ref<AnimControl> change2;
    Ref<GameObject> AnimTarget1;  // "1N_CanvasButton2"
    Ref<GameObject> AnimTarget2;  // "AnimPlay"
    Ref<GameObject> TargetObj1, TargetObj2, TargetObj3;

    void Off();

    void Start() override;
    void Update() override;
};

class OnOffAnimControl2 : public Component {
  public:
    Ref<AnimControl> change;
    Ref<GameObject> AnimTarget;
    Ref<GameObject> TargetObj1;

    void Start() override;
    void Update() override;
};

}  // namespace sw
