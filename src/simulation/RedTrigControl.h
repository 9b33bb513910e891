#pragma once
// On a beam's first check point: with the node-lock tool, toggles the split mark of the grid
// node the point was released on.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class RedTrigControl : public Component {
public:
    Vec3 Position;
    std::vector<Ref<GameObject>> TargetObj;  // the grid nodes, searched once

    void RedFire();

    void Start() override;

private:
    void Search();
    bool searched_ = false;
};

}  // namespace sw
