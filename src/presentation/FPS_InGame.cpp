/*
 * Chooses how many game frames go by for each drawn one and hands that to the engine's pacing.
 * Start gathers the camera, stage and vehicle components; Update reads their state, picks 1, 2 or
 * 4 or keeps the last value, and shows the number on the indicator. The slide flag is not worked
 * out here: the tool panel sets it from outside.
 */
#include "presentation/FPS_InGame.h"

#include <string>

#include "camera/Lerper2.h"
#include "engine/core/FramePacing.h"
#include "engine/core/Hierarchy.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "presentation/FrameRateManager.h"
#include "stage/BridgeSetup.h"
#include "vehicles/CarControl_Connect.h"

namespace sw {

void FPS_InGame::Start() {
    if (!_lerperObject) _lerperObject = GameObject::Find("Main Camera");
    if (!_lerperScript) _lerperScript = ComponentOf<Lerper2>(_lerperObject);
    if (!_setupObject) _setupObject = GameObject::Find("BridgeSetup");
    if (!_setupScript) _setupScript = ComponentOf<BridgeSetup>(_setupObject);
    if (!_frameRateManager)
        _frameRateManager = ComponentOf<FrameRateManager>(GameObject::Find("Advanced FPS Counter"));
    if (!StartVehicle) StartVehicle = ChildOf(ChildOf(GameObject::Find("1N_CanvasButton2"), 0), 0);
    if (!carControl) carControl = FindObjectOfType<CarControl_Connect>();
    FramePacing::vSyncCount = 0;
    renderInterval = 4;
    FramePacing::renderFrameInterval = renderInterval;
    if (_frameRateManager) DefaultFrame = _frameRateManager->TargetFrameRate;
}

bool FPS_InGame::ScreenTouched() {
    // The mouse wheel zooms the view as a pinch does on a touch screen.
    return Input::GetMouseButton(0) || Input::TouchCount() > 0 || Input::MouseScrollDelta().y != 0;
}

void FPS_InGame::Show() {
    if (_indicator) _indicator->text = "Frame :" + std::to_string(renderInterval);
}

void FPS_InGame::Update() {
    _animatedTransisi = _lerperScript && _lerperScript->Enabled();
    OnPlay = _setupScript && _setupScript->OnOff2;
    // A run with a vehicle is settled here, so touches and camera moves don't affect it: 1 with
    // the ignition on, 2 with it off.
    if (OnPlay && carControl) {
        renderInterval = carControl->IgnitionEngine ? 1 : 2;
        FramePacing::renderFrameInterval = renderInterval;
        Show();
        return;
    }
    // During a camera transition, or in a run without a drive controller, this is skipped and the
    // last interval stays.
    if (!OnPlay && !_animatedTransisi) {
        if (_MoveSlowlyTransisi)
            renderInterval = 2;
        else
            renderInterval = ScreenTouched() ? 2 : 4;
    }
    FramePacing::renderFrameInterval = renderInterval;
    Show();
}

}  // namespace sw
