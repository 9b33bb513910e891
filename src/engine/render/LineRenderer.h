#pragma once
// A polyline drawn as a flat ribbon that turns to face the camera. Width and colour run from the
// start values to the end values along the line's length. With useWorldSpace false the points
// are in the object's local space and move with it.

#include <vector>

#include "engine/render/Renderer.h"

namespace sw {

class LineRenderer : public Renderer {
  public:
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    Color startColor = Color::White();
    Color endColor = Color::White();

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (and read as the origin).
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& points) { positions_ = points; }
    const std::vector<Vec3>& Positions() const { return positions_; }

    // The points in world space, as drawn.
    std::vector<Vec3> WorldPositions() const;

    // Width and colour at a fraction 0..1 of the line's length.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    void Collect(RenderQueue& queue) const override;

  private:
    std::vector<Vec3> positions_;
};

}  // namespace sw
