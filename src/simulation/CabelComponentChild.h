#pragma once
// The rope drawn along a cable during the run, updated every physics step. The beam's cable
// switch enables it when the run starts and sets its segment count from the cable's length
// first; the count takes effect once, the first time the component runs, and then holds for
// the whole stage. A second line (line2) repeats it behind the first: the cable pair of a deck.

#include "simulation/CableRope.h"

namespace sw {

class CabelComponentChild : public CableRope {
  public:
    Ref<LineRenderer> line2;
    float line2Depth = 0.45f;  // how far behind the first line the second runs (z)

    void FixedUpdate() override;

  protected:
    void AfterDraw() override;
    void HintPulse() override;
};

}  // namespace sw
