#pragma once
// The rope drawn along a cable while building, updated every frame (the run draws its own,
// CabelComponentChild).

#include "simulation/CableRope.h"

namespace sw {

class CableComponent : public CableRope {
  public:
    void Update() override;
};

}  // namespace sw
