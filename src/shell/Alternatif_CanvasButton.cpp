/*
 * Passes button presses on to the stage controller, each with a click sound. materialPress forbids
 * drawing; materialPressBack and the material handlers allow it again. Each material handler makes
 * its own change on the controller and then ends in Chosen.
 */
#include "shell/Alternatif_CanvasButton.h"

#include "engine/core/Hierarchy.h"
#include "presentation/AudioManager.h"
#include "shell/HudKit.h"
#include "stage/BridgeSetup.h"

namespace sw {

void Alternatif_CanvasButton::Start() {
    // Objects are looked up before the components read from them, and references that are already
    // set are kept.
    if (!_audio) _audio = GameObject::Find("Audio");
    if (!_bridgeSetup) _bridgeSetup = GameObject::Find("BridgeSetup");
    if (!_MoveSlowly) _MoveSlowly = GameObject::Find("5N_TargetMoveSlowly2");
    if (!_audioScript) _audioScript = ComponentOf<AudioManager>(_audio);
    if (!_bridgeSetupScript) _bridgeSetupScript = ComponentOf<BridgeSetup>(_bridgeSetup);
}

void Alternatif_CanvasButton::Click() {
    if (_audioScript) _audioScript->ButtonClick();
}

void Alternatif_CanvasButton::materialPress() {
    Click();
    if (_bridgeSetupScript) _bridgeSetupScript->NotAllowDraw();
}

// Leaves without a choice: drawing resumes and no material call is made, so the controller's
// material is not changed from here.
void Alternatif_CanvasButton::materialPressBack() {
    Click();
    if (_bridgeSetupScript) _bridgeSetupScript->AllowDraw();
    ShowObject(_MoveSlowly, true);
}

// The common end of the material handlers; a new handler has to call it too, or drawing stays
// forbidden after materialPress.
void Alternatif_CanvasButton::Chosen() {
    Click();
    if (_bridgeSetupScript) _bridgeSetupScript->AllowDraw();
    ShowObject(_MoveSlowly, true);
}

void Alternatif_CanvasButton::Road_allMaterial() {
    // The change comes first, so the new material is requested before drawing is allowed again.
    if (_bridgeSetupScript) _bridgeSetupScript->ChangeRoad();
    Chosen();
}
void Alternatif_CanvasButton::Beam1_allMaterial() {
    if (_bridgeSetupScript) _bridgeSetupScript->ChangeSteel1();
    Chosen();
}
void Alternatif_CanvasButton::Beam2_allMaterial() {
    if (_bridgeSetupScript) _bridgeSetupScript->ChangeSteel2();
    Chosen();
}
void Alternatif_CanvasButton::Cable_allMaterial() {
    if (_bridgeSetupScript) _bridgeSetupScript->ChangeCable();
    Chosen();
}
void Alternatif_CanvasButton::UpHydro_allMaterial() {
    if (_bridgeSetupScript) _bridgeSetupScript->Hydraulic();
    Chosen();
}
void Alternatif_CanvasButton::DownHydro_allMaterial() {
    if (_bridgeSetupScript) _bridgeSetupScript->RevHydraulic();
    Chosen();
}
void Alternatif_CanvasButton::LockUnlock_allMaterial() {
    if (_bridgeSetupScript) _bridgeSetupScript->LockUnlock();
    Chosen();
}

}  // namespace sw
