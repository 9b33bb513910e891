/*
 * Each frame copies the controller's run flag into onPlay and acts on it. During a run a one-shot
 * latch, once_update, opens the canvas and the camera movement; every frame outside a run closes
 * them and rearms the latch for the next one. Start looks up the references that Update relies on.
 */
#include "camera/SurroundCamera_Hub.h"

#include "camera/CameraMovement.h"
#include "camera/Lerper2.h"
#include "camera/PerspectivePan.h"
#include "engine/ui/Slider.h"
#include "stage/BridgeSetup.h"

namespace sw {

void SurroundCamera_Hub::Start() {
    if (!_mainCamera)
        if (GameObject* rig = GameObject::Find("CameraManager"))
            if (Transform* t = rig->transform.GetChild(0)) _mainCamera = t->gameObject;
    if (!_BSetup) _BSetup = FindObjectOfType<BridgeSetup>();
    _lerperScript = ComponentOf<Lerper2>(_mainCamera);
    _PersScript = ComponentOf<PerspectivePan>(_mainCamera);
    if (!_cameraMove_script) _cameraMove_script = ComponentOf<CameraMovement>(_mainCamera);
}

void SurroundCamera_Hub::Update() {
    onPlay = _BSetup && _BSetup->OnOff2;
    if (onPlay) {
        // A camera without a Lerper2 counts as landed, so the controls open on the first frame of
        // the run.
        const bool flying = _lerperScript && _lerperScript->Enabled();
        if (!flying && !once_update) {
            if (Canvas_Camera) Canvas_Camera->SetActive(true);
            if (_cameraMove_script) {
                _cameraMove_script->SetEnabled(true);
                // Done once per run: repeating it each frame would pull the slider back to 0.5
                // while the player drags it.
                if (_cameraMove_script->SlideMove) _cameraMove_script->SlideMove->SetValue(0.5f);
            }
            Allow_MoveCamera = true;
            once_update = true;
        }
        return;
    }
    if (Canvas_Camera) Canvas_Camera->SetActive(false);
    if (_cameraMove_script) _cameraMove_script->SetEnabled(false);
    Allow_MoveCamera = false;
    once_update = false;
}

void SurroundCamera_Hub::Disable_PersPanCamera() {
    if (!_PersScript) return;
    _PersScript->onMovingCamera = true;
    _PersScript->StopPan = true;
}

void SurroundCamera_Hub::Enable_PersPanCamera() {
    if (_PersScript) _PersScript->onMovingCamera = false;
}

}  // namespace sw
