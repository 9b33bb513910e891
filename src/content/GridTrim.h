#pragma once
// Keeps only the grid nodes a beam end may use: right after the grid is laid out, nodes outside
// every build area are removed, so the player sees just the points that can hold a beam.

#include <vector>

#include "content/StageData.h"
#include "engine/core/Engine.h"

namespace sw {

class GridTrim : public Component {
public:
    std::vector<StageRect> areas;
    void Start() override;
};

}  // namespace sw
