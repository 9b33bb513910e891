#pragma once
// The force label of a steel beam: the mean of its two end forces, at the middle of the bar,
// shown while the stage controller has the beams show their forces (SetBeamsToShowForce). A
// label whose template does not ask for it removes itself.

#include "engine/core/Engine.h"

namespace sw {

class MaterialSteel1;
class Text;

class ForceBeam_Display : public Component {
  public:
    bool IsCalculate = false;
    Ref<MaterialSteel1> _Beam;
    int Value_Force = 0;
    Ref<Text> Value_text;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace sw
