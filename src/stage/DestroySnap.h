#pragma once
// On an anchor: removes the free grid nodes lying on the anchor once the grid is built, then
// removes itself.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class DestroySnap : public Component {
public:
    std::vector<Ref<GameObject>> SnapObj;  // the free nodes, collected once

    void Execute();

private:
    bool collected_ = false;
};

}  // namespace sw
