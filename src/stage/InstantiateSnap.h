#pragma once
// Lays out the stage's grid of nodes when the grid container starts, then lets every anchor
// remove the node it sits on.

#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class InstantiateSnap : public Component {
public:
    Prefab SnapointPrefabs;  // one grid node; may be swapped before the grid is built
    int width = 0;
    int height = 0;
    // Where a node may stand (empty: everywhere). A stage keeps only the points a beam end may
    // use, and nodes that would be removed at once are never made: the full grid of the largest
    // stage would be thousands of nodes.
    std::function<bool(Vec3)> keep;
    std::vector<Ref<GameObject>> Anchor;

    void Find();

    void Start() override;
};

}  // namespace sw
