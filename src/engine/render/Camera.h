#pragma once
// The eye a scene is drawn from. Camera space follows the engine's convention: +z is forward
// (a camera at z = -10 with no rotation looks at the z = 0 plane), +x right, +y up on screen.
// The conversions below only need Screen::width/height, so they work on every backend,
// headless tests included (they tap at world points through them).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Matrix4x4.h"

namespace sw {

class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    bool orthographic = false;
    float orthographicSize = 5;  // half the visible height, world units

    // The first enabled camera on an active object tagged "MainCamera" (creation order), or null.
    static Camera* Main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> AllCameras();

    float Aspect() const;  // Screen width / height

    // Screen points are pixels with the origin at the bottom left; viewport points run 0..1.
    // In both, z is the distance in front of the camera along its forward axis.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // A ray from the near plane through the pixel (perspective: away from the eye; orthographic:
    // along the camera's forward axis).
    Ray ScreenPointToRay(Vec3 screenPixels) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    // GL view matrix (right-handed, looking along -z) and projection for this camera.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

  private:
    // Half extents of the view at distance 1 (perspective) or in world units (orthographic).
    void HalfExtents(float& halfWidth, float& halfHeight) const;
};

// Where a world point shows on the screen through the main camera (its x and y without one), in
// pixels, as pointer input reads them.
Vec2 MainCameraScreenPoint(Vec3 world);

}  // namespace sw
