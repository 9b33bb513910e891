/*
 * Turns key presses into calls on the stage's panels. Update first reads which layers are open,
 * then gives Escape to the first one that applies, and passes on the other keys only when no panel
 * is in the way. Escape and Enter each end in a return, so one press does one thing.
 */
#include "shell/PanelKeys.h"

#include "camera/CameraFlight.h"
#include "engine/input/Input.h"
#include "presentation/AnimControl.h"
#include "shell/Alternatif_CanvasDisp.h"
#include "shell/Alternatif_RealButton1.h"
#include "shell/LanguageWindow.h"
#include "shell/SettingsWindow.h"
#include "shell/StageListPanel.h"
#include "shell/ToolPanel.h"
#include "stage/BridgeSetup.h"

namespace sw {

void PanelKeys::Update() {
    BridgeSetup* s = setup;
    // With Ctrl held nothing here reacts, Escape included.
    if (!s || Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl)) return;
    const bool paused = pausePanel && pausePanel->ActiveSelf();
    const bool confirming = confirmPanel && confirmPanel->ActiveSelf();
    const bool listing = stageList && stageList->IsOpen();
    // The pause panel is allowed for in the count: paused alone gives 1 > 1, false, so only a
    // further panel means results.
    const bool results = panels && panels->ResultPanelsShown() > (paused ? 1 : 0);
    auto* anim = ComponentOf<AnimControl>(GameObject::Find("AnimPlay"));
    const bool starting = anim && anim->Reversed && !s->OnOff2;  // the run is on its way
    // While a start is under way neither building nor OnOff2 holds, so a second Enter does nothing
    // and the letter keys are ignored.
    const bool building = !s->OnOff2 && !starting;

    auto* languages = ComponentOf<LanguageWindow>(GameObject::Find("LanguageCanvas"));
    auto* settings = ComponentOf<SettingsWindow>(GameObject::Find("SettingsCanvas"));
    const bool choosingLanguage =
        languages && languages->LanguageObject && languages->LanguageObject->ActiveSelf();
    // The windows over the pause panel close first, the top one first.
    if (Input::GetKeyDown(KeyCode::Escape) && (choosingLanguage || (settings && settings->IsOpen()))) {
        if (choosingLanguage)
            languages->CloseLanguageWIndow();
        else
            settings->Close();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (listing)
            stageList->Close();
        else if (confirming && tools)
            tools->CancelClearAll();
        else if (paused && panels)
            panels->pause_Resume();
        else if (building && !results && bar)
            bar->Menu_Button();
        return;
    }
    // Has to come after Escape, which works on these very panels.
    if (listing || confirming || paused || results) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        if (building && bar) {
            // Goes before Play_Button, so the tools are prepared when the run is started.
            if (tools) tools->PrepareForRun();
            bar->Play_Button();
        } else if (s->OnOff2) {
            BackToBuilding();
        }
        return;
    }
    if (!building || !bar) return;
    if (Input::GetKeyDown(KeyCode::G)) bar->Grid_Button();
    if (Input::GetKeyDown(KeyCode::B)) bar->Brightness_Button();
    if (Input::GetKeyDown(KeyCode::H)) bar->hint_Button();
    if (tools && Input::GetKeyDown(KeyCode::D)) {
        if (tools->DeleteMode())
            tools->LeaveDelete();
        else
            tools->EnterDelete();
    }
    if (tools && Input::GetKeyDown(KeyCode::M)) tools->OpenMaterials();
}

}  // namespace sw
