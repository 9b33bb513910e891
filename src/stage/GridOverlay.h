#pragma once
// The grid overlay the grid button brightens: thin lines along every whole-unit row and column of
// the build areas (drawn in the overlay's "_MainColor") and the areas' outlines (in its
// "_SecondaryColor"), just behind the bridge plane.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class Material;

class GridOverlay : public Component {
  public:
    struct Area {
        Vec2 min, max;
    };
    std::vector<Area> areas;
    float lineWidth = 0.03f;
    float depth = 0.15f;  // behind the beams (z 0), in front of the far terrain

    // Builds the lines (a child "Lines" and a child "Outline", each with its renderer).
    void Build();
    // The outline takes the overlay's second colour.
    void LateUpdate() override;

  private:
    Ref<GameObject> lines_;
    Ref<GameObject> outline_;
};

}  // namespace sw
