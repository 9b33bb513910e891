#pragma once
// The stage's ground: a row of heights, one per column, extruded into a strip with a front, a
// top and a back face. The same mesh is drawn and used as the ground collider.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class TerrainGenerator : public Component {
public:
    std::vector<float> heights;
    // x: column spacing; y: depth of the strip below the ground line; z: depth into the scene.
    Vec3 separation{1, -10, 2};

    // Builds the mesh from `heights` (the default valley when there are none) and hands it to
    // the object's mesh holder and mesh collider.
    void CreateTerrain();
    // The same with a new row of heights, which replaces `heights`.
    void CreateTerrain(const std::vector<float>& h);

    // High banks on both sides, a lower floor in the middle: used when a stage gives no heights.
    static std::vector<float> DefaultHeights();

    void Start() override;

private:
    void Build();
};

}  // namespace sw
