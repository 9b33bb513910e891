#pragma once
// The swing slider of a run: turning it swings the camera about its vertical axis (Multiplier
// degrees per unit of slider travel, none at the middle) and shifts the pan window the other
// way, so the camera looks at the bridge from a side. The slider back at the middle restores the
// view and the window; so does switching the swing off.

#include "engine/core/Engine.h"

namespace sw {

class Camera;
class PerspectivePan;
class Slider;

class CameraMovement : public Component {
  public:
    Ref<Camera> cam;
    Ref<GameObject> target;  // the orbit centre of the drag variant
    float distanceToTarget = 10;
    float Multiplier = 40;  // degrees of swing per unit of slider travel
    Ref<PerspectivePan> PersPan;
    Ref<Slider> SlideMove;  // 0 .. 1
    bool SetZero = false;
    float LimitAngle = 30;
    float CurrentAngle = 0;
    int Arah = 1;  // the slider's last direction
    float LastSlideValue = 0.5f;
    float ValueRotate = 0;           // current swing, degrees
    Vec3 prevQuer;                   // the camera's local angles with no swing
    float PosXmin = 0, PosXmax = 0;  // the pan window with no swing
    float distanceXpersPan = 0;      // its width
    // The drag-orbit variant's state (viewport units, degrees).
    Vec3 newPosition, previousPosition, newPosition2, previousPosition2, direction;
    float rotationAroundYAxis = 0;

    // One slider value: the swing and the window shift it asks for.
    void OnSlide(float v);
    // The drag-orbit variant (no caller in the game): follows the slider's direction and swings
    // about `target` while the pointer is held, within LimitAngle.
    void Intilize_MoveCamera();
    void ChangeCamera();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool listening_ = false;
    bool recorded_ = false;
};

}  // namespace sw
