#pragma once
// Draws the MeshFilter's mesh of the same object with the object's world matrix.

#include "engine/render/Renderer.h"

namespace sw {

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) { material = std::move(m); }

    // Copies of this mesh stacked at one spot (same place, size and colour, whatever their turn)
    // are drawn once: parts that show the same wherever several objects bring one, such as the
    // pin of every beam end meeting at a joint.
    bool oncePerSpot = false;

    void Collect(RenderQueue& queue) const override;
};

}  // namespace sw
