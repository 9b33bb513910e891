/*
 * Brackets a press of button 0 with a zoom stop and the ButtonHold flag, and takes both back on
 * release or when the component is disabled.
 */
#include "stage/ButtonTouch.h"

#include "camera/PerspectivePan.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvent.h"
#include "stage/BridgeSetup.h"

namespace sw {

void ButtonTouch::Start() {
    if (!ScriptZoom)
        if (Camera* cam = Camera::Main()) ScriptZoom = cam->gameObject->GetComponent<PerspectivePan>();
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

void ButtonTouch::OnPointerDown(const PointerEvent& e) {
    if (e.button != 0) return;
    buttonPressed = true;
    if (ScriptZoom) ScriptZoom->ZoomStop();
    if (Setup) Setup->ButtonHold = true;
}

void ButtonTouch::OnPointerUp(const PointerEvent& e) {
    if (e.button != 0) return;
    Release();
}

void ButtonTouch::OnDisable() {
    // Disabling an idle button must not call Release, which would clear ButtonHold while another
    // button is being held.
    if (buttonPressed) Release();
}

void ButtonTouch::Release() {
    buttonPressed = false;
    if (ScriptZoom) ScriptZoom->ZoomStart();
    if (Setup) Setup->ButtonHold = false;
}

}  // namespace sw
