#pragma once
// Turns the frame's Draw2D quads into vertices and as few draws as keep their order: a new draw
// starts whenever the texture or the clip rectangle changes. Positions stay in pixels with the
// origin at the top left; backends map them to the screen.

#include <cstdint>
#include <vector>

#include "engine/render/Draw2D.h"
#include "engine/render/RenderQueue.h"

namespace sw {

struct OverlayDraw {
    TextureId texture = 0;
    Rect clip;  // pixels, origin top left; zero size = no clipping
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int quadCount = 0;
};

class OverlayBatch {
  public:
    // Quads of no area, no alpha or clipped away entirely are dropped.
    void Build(const std::vector<Quad2D>& quads);

    const std::vector<RenderVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<OverlayDraw>& Draws() const { return draws_; }
    int QuadCount() const { return static_cast<int>(vertices_.size() / 4); }

  private:
    std::vector<RenderVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<OverlayDraw> draws_;
};

}  // namespace sw
