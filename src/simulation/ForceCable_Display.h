#pragma once
// The force label of a cable: its start force plus half its end force, over the multiplier,
// shown while the stage controller has the beams show their forces (SetBeamsToShowForce). A
// label whose template does not ask for it removes itself.

#include "engine/core/Engine.h"

namespace sw {

class ForceCable;
class Text;

class ForceCable_Display : public Component {
  public:
    bool IsCalculate = false;
    Ref<ForceCable> _Cable;
    int Value_Force = 0;
    Ref<Text> Value_text;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace sw
