#pragma once
// The test run's controls: the start control (whose label says what a press does now), the
// stress-colour toggle and the way back to building.

#include "engine/core/Engine.h"

namespace sw {

class SingleBar;
class Text;

class InRunControls : public Component {
  public:
    Ref<SingleBar> start;   // on child 3 of "2N_RealButton2"
    Ref<SingleBar> stress;  // the stress-colour toggle
    Ref<Text> startLabel;
    Ref<Text> startIcon;

    void PressStart();
    void PressStress();
    void PressBack();

    void Start() override;
    void Update() override;
};

}  // namespace sw
