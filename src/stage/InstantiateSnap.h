#pragma once
// Lays out the stage's grid of nodes when the grid container starts, then lets every anchor
// remove the node it sits on.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class InstantiateSnap : public Component {
public:
    Prefab SnapointPrefabs;  // one grid node; may be swapped before the grid is built
    int width = 0;
    int height = 0;
    std::vector<Ref<GameObject>> Anchor;

    void Find();

    void Start() override;
};

}  // namespace sw
