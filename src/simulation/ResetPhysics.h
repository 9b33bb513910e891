#pragma once
// Remembers a body's building pose so the return to building can put it back.

#include "engine/core/Engine.h"

namespace sw {

class ResetPhysics : public Component {
public:
    Vec3 position;
    Quat rotation;

    void UpdatePosition();
    void Reset();

    void Awake() override { UpdatePosition(); }
};

}  // namespace sw
