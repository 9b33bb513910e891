#pragma once
// The animated stand of the vehicle test bench: it steps through its regimes, and its animation
// follows the current regime index.

#include "engine/core/Engine.h"

namespace sw {

class InteractionStand : public Component {
  public:
    int RegimesCount = 0;
    int CurrentRegimeIndex = 0;
    int AnimatorRegime = 0;  // the stand's animation parameter "CurrentRegimeIndex"

    void SetNextRegime();
};

}  // namespace sw
