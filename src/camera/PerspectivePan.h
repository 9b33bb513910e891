#pragma once
// The stage camera's pan and zoom. One finger (or the left button) drags the view by empty
// space, the right or middle button drags it anywhere; a pinch or the wheel zooms about the point
// under the fingers or the pointer. The camera stays inside a window that widens as it zooms in.
// A press that starts a beam draws instead of panning; a beam being drawn, the drag toggle and
// the panels switch one-finger panning off (StopPan). Camera flights disable the component while
// they fly and hand the camera back where they leave it.

#include "engine/core/Engine.h"

namespace sw {

class Camera;
class BridgeSetup;

class PerspectivePan : public Component {
  public:
    Vec3 touchStart;  // world point under the pointer when it went down
    Ref<Camera> cam;
    float groundZ = 0;     // the plane drag points are taken on (the bridge's)
    float zoomOutMin = 0;  // farthest local z
    float zoomOutMax = 0;  // closest local z
    float PosXOutMin = 0;  // the window at zoom step 0
    float PosXOutMax = 0;
    float PosYOutMin = 0;
    float PosYOutMax = 0;
    float CurrentZoom = 0;       // the camera's local z
    bool StopPan = false;        // one-finger panning is suppressed
    float CekTouch = 0;          // 2 after a pinch until every finger is lifted
    float Increase = 0;          // zoom steps above zoomOutMin
    float MultiplyIncrease = 0;  // how much the window widens per zoom step
    Ref<BridgeSetup> Setup;
    Ref<GameObject> CamTarget;    // centre of the vertical window during a run
    bool zoomlocked = false;      // a beam is being drawn: the drag toggle is ignored
    bool onMovingCamera = false;  // a camera slide holds the camera

    // Pinch zoom per pixel of change in the fingers' distance; the wheel zooms one step a notch.
    static constexpr float kPinchStep = 0.01f;

    // A beam is being drawn (or a hold button is pressed): no panning, and the drag toggle is
    // ignored until ZoomStart.
    void ZoomStop();
    void ZoomStart();
    // The drag toggle; only while no beam is drawn and snapping is allowed.
    void dragOn();
    void dragOff();
    // Fully zoomed out; the window keeps its width until the next zoom input.
    void OriginZoom();
    void onScript() { SetEnabled(true); }
    void offScript() { SetEnabled(false); }

    // The point of the plane z under a screen point (pixels), or the ray's origin when the ray
    // runs parallel to it.
    Vec3 WorldAt(Vec2 screen, float z) const;
    Vec3 GetWorldPosition(float z) const;
    // Half widths of the window at the current zoom step.
    float WindowScale() const { return MultiplyIncrease * Increase + 1; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    bool SnapAllowed() const;
    void MoveBy(Vec3 worldDelta);
    void ZoomAbout(float steps, Vec2 screenPivot);
    void KeepInWindow();

    bool panPress_ = false;  // the held primary press began off the interface while enabled
    int pressFrame_ = 0;
    bool dragPress_ = false;  // the held right or middle press began off the interface
    Vec3 dragStart_;
};

}  // namespace sw
