#pragma once
// The stage camera's pan and zoom. For now it holds the switches the editor drives (a beam being
// drawn locks panning, the drag toggle and panels switch it) and the zoom state; the drag, pinch,
// wheel and window clamping of the camera itself come with the camera controls.

#include "engine/core/Engine.h"

namespace sw {

class Camera;
class BridgeSetup;

class PerspectivePan : public Component {
public:
    Vec3 touchStart;
    Ref<Camera> cam;
    float groundZ = 0;
    float zoomOutMin = 0;
    float zoomOutMax = 0;
    float PosXOutMin = 0;
    float PosXOutMax = 0;
    float PosYOutMin = 0;
    float PosYOutMax = 0;
    float CurrentZoom = 0;
    bool StopPan = false;
    float CekTouch = 0;
    float Increase = 0;
    float MultiplyIncrease = 0;
    Ref<BridgeSetup> Setup;
    Ref<GameObject> CamTarget;
    bool zoomlocked = false;
    bool onMovingCamera = false;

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

    void Awake() override;

private:
    bool SnapAllowed() const;
};

}  // namespace sw
