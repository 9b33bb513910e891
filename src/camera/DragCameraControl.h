#pragma once
// The drag toggle of the building bar: each press flips one-finger dragging between drawing
// (the start) and panning, shown by its "on" mark. PersPanCamera_OnOff, on an interface object
// below the camera, keeps the pan camera off for as long as that object is shown.

#include "engine/core/Engine.h"

namespace sw {

class PerspectivePan;

class DragCameraControl : public Component {
  public:
    Ref<GameObject> camera;  // "Main Camera"
    Ref<GameObject> inside;  // the toggle's "on" mark
    float check = 0;         // presses so far
    Ref<PerspectivePan> pan;

    void ChangeDrag() { check += 1; }

    void Awake() override;
    void Update() override;
};

class PersPanCamera_OnOff : public Component {
  public:
    Ref<GameObject> MainCam;  // three parents up
    Ref<PerspectivePan> _PerPan;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sw
