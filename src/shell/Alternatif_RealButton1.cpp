/*
 * Handles presses on the building bar and, each frame, keeps the hint's bridge and the pulse on
 * the hint button up to date. Start fills in whatever was not wired, objects before the scripts
 * read from them. Grid and brightness pass the press to one partner, while Menu_Button changes
 * several things at once and relies on the pause panel's handlers to undo them. hint_Button and
 * Update share remindSeen_, which silences the pulse until the failure count changes.
 */
#include "shell/Alternatif_RealButton1.h"

#include "camera/CameraFlight.h"
#include "camera/Lerper2.h"
#include "camera/PerspectivePan.h"
#include "engine/core/Hierarchy.h"
#include "engine/render/Camera.h"
#include "presentation/AudioManager.h"
#include "presentation/ColorLerp.h"
#include "presentation/MoveSlowly.h"
#include "shell/CanvasControl.h"
#include "shell/HintPieces.h"
#include "shell/HudKit.h"
#include "shell/SingleBarHint.h"
#include "stage/BridgeSetup.h"
#include "stage/CanvasGrid.h"

namespace sw {

void Alternatif_RealButton1::Start() {
    if (!_audio) _audio = GameObject::Find("Audio");
    if (!_pauseDisplay) _pauseDisplay = ChildOf(GameObject::Find("D_CanvasDisp"), 2);
    if (!_mainCamera)
        if (Camera* cam = Camera::Main()) _mainCamera = cam->gameObject;
    if (!_bridgeSetup) _bridgeSetup = GameObject::Find("BridgeSetup");
    if (!_GridObject) _GridObject = GameObject::Find("Grid-Layout");
    if (!_PanelBlack) _PanelBlack = GameObject::Find("4N_PanelBlack");
    if (!_UIsetup) _UIsetup = GameObject::Find("6N_UIsetup");
    if (!_MoveSlowly) _MoveSlowly = GameObject::Find("5N_TargetMoveSlowly2");
    if (!BlockButton) BlockButton = ChildOf(GameObject::Find("2N_RealButton2"), 5);
    if (!_audioScript) _audioScript = ComponentOf<AudioManager>(_audio);
    if (!_PersPanScript) _PersPanScript = ComponentOf<PerspectivePan>(_mainCamera);
    if (!_lerper2Script) _lerper2Script = ComponentOf<Lerper2>(_mainCamera);
    if (!_bridgeSetupScript) _bridgeSetupScript = ComponentOf<BridgeSetup>(_bridgeSetup);
    if (!_canvasGrid) _canvasGrid = ComponentOf<CanvasGrid>(_GridObject);
    if (!_canvasControlScriptt) _canvasControlScriptt = ComponentOf<CanvasControl>(_PanelBlack);
    // Needs _UIsetup from above. Alternatif_CanvasDisp looks up the same child, so the bar hidden
    // here is the one it shows again on resume.
    if (!_realButton1) _realButton1 = ChildOf(_UIsetup, 1);
}

void Alternatif_RealButton1::Click() {
    if (_audioScript) _audioScript->ButtonClick();
}

// Each change made here has its reverse in Alternatif_CanvasDisp::ResumeCommon. One added without
// a partner there would outlast the pause.
void Alternatif_RealButton1::Menu_Button() {
    Click();
    ShowObject(_pauseDisplay, true);
    if (_PersPanScript) _PersPanScript->ZoomStop();
    if (_bridgeSetupScript) _bridgeSetupScript->NotAllowDraw();
    ShowObject(_MoveSlowly, false);
    // The bar and the icons behind the panel; pause_Resume brings them back.
    ShowObject(_realButton1, false);
    if (_changeColor) {
        _changeColor->DecreaseColorMaterial();
        _changeColor->DecreaseColor1();
        _changeColor->DecreaseColor2();
        _changeColor->DecreaseAnimMaterial();
    }
}

void Alternatif_RealButton1::Grid_Button() {
    if (_canvasGrid) _canvasGrid->Klik();
    Click();
}

void Alternatif_RealButton1::Brightness_Button() {
    if (_canvasControlScriptt) _canvasControlScriptt->Klik();
    Click();
}

void Alternatif_RealButton1::hint_Button() {
    Click();
    // Set whether this press shows or hides the hint: either way the player has found the button,
    // and Update stops the pulse.
    remindSeen_ = true;
    // The tool panel stays, so the player can build along the hint.
    if (_moveParentScript) _moveParentScript->MoveChild();
    if (hintToggle) hintToggle->Call();
}

bool Alternatif_RealButton1::HintShown() const {
    return hintToggle && hintToggle->Shown();
}

void Alternatif_RealButton1::Update() {
    BridgeSetup* s = _bridgeSetupScript;
    if (!s) return;
    // A hint pressed while its scene was still loading shows the bridge once it is there.
    if (hintToggle && hintToggle->Active && _moveParentScript && _moveParentScript->Moved() == 0)
        _moveParentScript->MoveChild();
    // The failure count goes 1, 2, 1, 2 ...: every second failed run reminds of the hint, until
    // the hint is looked at.
    if (s->HintRemindInt != remindAt_) {
        // Any change of the count arms the reminder again. A second failure gives 2 and the pulse
        // starts; a look at the hint stops it; the next failure changes the count to 1 and clears
        // remindSeen_, so the 2 after that pulses again.
        remindAt_ = s->HintRemindInt;
        remindSeen_ = false;
    }
    const bool remind = s->HintRemindInt == 2 && !remindSeen_;
    // Decided anew each frame, so the pulse follows both the reminder and the hint without
    // hint_Button having to touch it.
    ShowObject(hintPulse, remind && !HintShown());
}

void Alternatif_RealButton1::Undo_Button() {
    Click();
}

void Alternatif_RealButton1::Play_Button() {
    StartTestRun();
}

void Alternatif_RealButton1::OffDrag() {
    if (_PersPanScript) _PersPanScript->dragOff();
}

}  // namespace sw
