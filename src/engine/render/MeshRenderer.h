#pragma once
// Draws the MeshFilter's mesh of the same object with the object's world matrix.

#include "engine/render/Renderer.h"

namespace sw {

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) { material = std::move(m); }

    void Collect(RenderQueue& queue) const override;
};

}  // namespace sw
