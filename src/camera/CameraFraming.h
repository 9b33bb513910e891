#pragma once
// Fits the stage's two views to the window's shape: the building view (target2) shows the whole
// of its rectangle, the test view (target1) the whole crossing from the start platform to where
// the traffic stops; room to spare goes to the sides and the sky. From the two it sets the pan camera's
// limits: the farthest zoom is the farther view's distance, the window at that zoom lets the view reach every
// part of the pan area, and it widens as the camera comes closer so that the pan area stays in reach at every
// zoom. Follows the window when it is resized.

#include "engine/core/Engine.h"

namespace sw {

class Camera;
class PerspectivePan;

// A rectangle of the bridge plane (world units).
struct ViewRect {
    Vec2 min, max;
    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Half() const { return (max - min) * 0.5f; }
    ViewRect Union(const ViewRect& o) const;
    ViewRect Grown(Vec2 margin) const;
};

class CameraFraming : public Component {
  public:
    ViewRect BuildView;                // shown whole by the building view
    ViewRect TestView;                 // shown whole by the test view
    ViewRect PanArea;                  // what the player may pan over (with both views added)
    bool BuildViewToPlatforms = true;  // widen the views to the start platforms at start
    bool TestViewToPlatforms = true;
    // Shares of the window's height kept for the interface at its top and bottom.
    float InsetTop = 0.2f;
    float InsetBottom = 0.06f;
    float Floor = -kInfinity;  // the lowest height worth showing (the ground's underside)
    float Nearest = 5;         // closest distance to the bridge plane
    float Farthest = 0;        // farthest distance, at least the views' (0: the views')
    Ref<Camera> Cam;
    Ref<PerspectivePan> Pan;
    Ref<GameObject> Target1;  // the test view
    Ref<GameObject> Target2;  // the building view

    // Places the views and sets the limits for the current window; the first time it also puts
    // the camera at the building view.
    void Apply();

    void Start() override;
    void Update() override;

  private:
    void WidenToPlatforms();
    int screenW_ = 0, screenH_ = 0;
    bool placed_ = false;
};

}  // namespace sw
