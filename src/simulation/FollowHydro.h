#pragma once
// A sliding part of a ram's model (the body tube or the inner rod): it moves along the ram by
// the stroke so far, so the rod comes out of the tube as the ram extends.

#include "engine/core/Engine.h"

namespace sw {

class HydraulicComponent;

class FollowHydro : public Component {
  public:
    Ref<GameObject> Hydro;  // carries the HydraulicComponent
    Ref<HydraulicComponent> HydroScript;
    float Length = 0;
    bool Inside = false;  // part of the inner rod
    bool Rev = false;     // part of a reversed ram

    // How far a part moves per unit of stroke.
    static float Factor(bool inside, bool reversed);

    void Start() override;
    void Update() override;
};

}  // namespace sw
