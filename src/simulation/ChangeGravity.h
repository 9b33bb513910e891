#pragma once
// A test-bench aid: sets world gravity to (0, IncreaseG, 0) every frame; G adds 1. A scene that
// carries it must set IncreaseG, since it replaces gravity outright.

#include "engine/core/Engine.h"

namespace sw {

class ChangeGravity : public Component {
public:
    float IncreaseG = 0;

    void Update() override;
};

}  // namespace sw
