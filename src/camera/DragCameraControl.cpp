/*
 * Applies the parity of the press count to the pan camera every frame, and separately disables the
 * pan component while another object is enabled.
 */
#include "camera/DragCameraControl.h"

#include <cmath>

#include "camera/PerspectivePan.h"

namespace sw {

void DragCameraControl::Awake() {
    check = 0;
    // The camera is made with the stage; give it a moment.
    Ref<DragCameraControl> self(this);
    // Until this lookup succeeds pan is null and Update does nothing.
    Invoke(
        [self] {
            if (!self) return;
            self->camera = GameObject::Find("Main Camera");
            self->pan = ComponentOf<PerspectivePan>(self->camera);
        },
        0.2f);
}

void DragCameraControl::Update() {
    if (!pan) return;
    // Odd counts mean on: 0 and 2 are off, 1 and 3 on.
    const bool on = std::fmod(check, 2.0f) == 1;
    if (on)
        pan->dragOn();
    else
        pan->dragOff();
    if (inside) inside->SetActive(on);
}

void PersPanCamera_OnOff::Awake() {
    Transform* t = transform;
    // Stops early when there are fewer than three ancestors, leaving MainCam null.
    for (int i = 0; i < 3 && t; ++i) t = t->Parent();
    MainCam = t ? t->gameObject : nullptr;
    _PerPan = ComponentOf<PerspectivePan>(MainCam);
    if (_PerPan) _PerPan->SetEnabled(false);
}

void PersPanCamera_OnOff::OnEnable() {
    if (_PerPan) _PerPan->SetEnabled(false);
}

void PersPanCamera_OnOff::OnDisable() {
    if (_PerPan) _PerPan->SetEnabled(true);
}

}  // namespace sw
