/*
 * Carries out what the buttons of the pause, failure and finish panels do, and each frame decides
 * which of those panels may stay up. Start looks up scene objects by name and then takes scripts
 * from them; the handlers test a script before using it, so a scene that lacks one still works in
 * part. The ways back to building share BackToBuildingSequence, and both restarts go through
 * RestartStage with the code StageCode reads from the ScoreManager. Update compares the run state
 * in BridgeSetup with CurrentRunResult and hides what doesn't fit; it never opens a panel itself.
 */
#include "shell/Alternatif_CanvasDisp.h"

#include <cstdlib>
#include <filesystem>

#include "camera/CameraFlight.h"
#include "camera/Lerper.h"
#include "camera/Lerper2.h"
#include "camera/PerspectivePan.h"
#include "content/StageNavigation.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "outcome/RunOutcome.h"
#include "presentation/AnimControl.h"
#include "presentation/AudioManager.h"
#include "presentation/ColorLerp.h"
#include "presentation/OnOffAnimControl.h"
#include "progression/GameControl.h"
#include "progression/InstantiateNMap_prefab.h"
#include "progression/LevelLoad.h"
#include "progression/NewScriptBackNext.h"
#include "progression/SavedProgress.h"
#include "progression/ScoreIconManager.h"
#include "progression/ScoreManager.h"
#include "sharing/Desktop.h"
#include "sharing/ShareButton.h"
#include "shell/Alternatif_RealButton1.h"
#include "shell/CanvasControl.h"
#include "shell/HudKit.h"
#include "shell/Localization.h"
#include "shell/StageListPanel.h"
#include "shell/Toast.h"
#include "shell/ToolPanel.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/BridgeSetup.h"
#include "vehicles/NewPower.h"

namespace sw {

// Fields that are already set are left alone, so whatever was wired beforehand wins over the
// lookup by name. Objects come before scripts because each ComponentOf call reads an object field
// filled above it.
void Alternatif_CanvasDisp::Start() {
    GameObject* disp = GameObject::Find("D_CanvasDisp");
    if (!_audio) _audio = GameObject::Find("Audio");
    // The three panels are picked by their position under D_CanvasDisp, so reordering those
    // children would give the buttons the wrong panel wherever nothing was wired.
    if (!_pauseDisplay) _pauseDisplay = ChildOf(disp, 2);
    if (!failedPanel) failedPanel = ChildOf(disp, 1);
    if (!finishPanel) finishPanel = ChildOf(disp, 3);
    if (!_mainCamera) _mainCamera = GameObject::FindWithTag("MainCamera");
    if (!_bridgeSetup) _bridgeSetup = GameObject::Find("BridgeSetup");
    if (!_PanelBlack) _PanelBlack = GameObject::Find("4N_PanelBlack");
    if (!_animObject) _animObject = GameObject::Find("AnimPlay");
    if (!_canvasButton) _canvasButton = GameObject::Find("CanvasButton");
    if (!_realButton2) _realButton2 = GameObject::Find("2N_RealButton2");
    if (!_mapSceneManager) _mapSceneManager = GameObject::Find("MapSceneManager");
    if (!_realButton1) _realButton1 = ChildOf(GameObject::Find("6N_UIsetup"), 1);
    // Reads _canvasButton, so it has to stay below the line that finds it.
    if (!_materialObj) _materialObj = ChildOf(ChildOf(_canvasButton, 0), 6);
    if (!_MoveSlowly) _MoveSlowly = GameObject::Find("5N_TargetMoveSlowly2");
    if (!_audioScript) _audioScript = ComponentOf<AudioManager>(_audio);
    if (!_PersPanScript) _PersPanScript = ComponentOf<PerspectivePan>(_mainCamera);
    if (!_lerper2Script) _lerper2Script = ComponentOf<Lerper2>(_mainCamera);
    if (!_GUIbuilderScript) _GUIbuilderScript = ComponentOf<BridgeBuilderGUI>(_mainCamera);
    if (!_bridgeSetupScript) _bridgeSetupScript = ComponentOf<BridgeSetup>(_bridgeSetup);
    if (!_canvasControlScriptt) _canvasControlScriptt = ComponentOf<CanvasControl>(_PanelBlack);
    if (!_animControlScript) _animControlScript = ComponentOf<AnimControl>(_animObject);
    if (!_lerper1Script) _lerper1Script = ComponentOf<Lerper>(_canvasButton);
    if (!_onOffAnimScript) _onOffAnimScript = ComponentOf<OnOffAnimControl>(_realButton2);
    if (!_ShareScript) _ShareScript = ComponentOf<ShareButton>(_bridgeSetup);
}

// Empty when there is no ScoreManager to ask. RestartStage tests for that before it opens
// anything, while finish_Next passes the value on to NextStageCode as it is.
std::string Alternatif_CanvasDisp::StageCode() const {
    if (auto* score = ComponentOf<ScoreManager>(_mapSceneManager)) return score->SceneName;
    return "";
}

void Alternatif_CanvasDisp::Click() {
    if (_audioScript) _audioScript->ButtonClick();
}

// The shared way back from a run for failed_Resume, failed_Hint and finish_Back. The on/off
// animation is switched off before BackToBuilding is called; without that script the return still
// happens.
void Alternatif_CanvasDisp::BackToBuildingSequence() {
    if (_onOffAnimScript) _onOffAnimScript->Off();
    BackToBuilding();
}

// The test for an empty code comes first, so OpenStage never gets one, and both failures end in
// the same message. The callers have closed their panel by now, so the toast is what tells the
// player why the stage didn't restart.
void Alternatif_CanvasDisp::RestartStage() {
    const std::string code = StageCode();
    if (code.empty() || !OpenStage(code))
        if (Toast* toast = Toast::Current()) toast->Show(Tr("This stage could not be opened: see the log"));
}

void Alternatif_CanvasDisp::failed_Resume() {
    ShowObject(failedPanel, false);
    BackToBuildingSequence();
    ShowObject(_MoveSlowly, true);
}

void Alternatif_CanvasDisp::failed_Restart() {
    // The stage starts again from an empty bridge.
    ShowObject(failedPanel, false);
    Click();
    RestartStage();
}

void Alternatif_CanvasDisp::failed_Hint() {
    ShowObject(failedPanel, false);
    BackToBuildingSequence();
    // hint_Button works as a toggle, so it is pressed only while the hint is hidden; with the hint
    // already up, the press would take it away again.
    if (buildingBar && !buildingBar->HintShown()) buildingBar->hint_Button();
}

// The stage loader comes first, and the stage list steps in only where there is no LevelLoad. The
// failure panel is handed to the list instead of being hidden here.
void Alternatif_CanvasDisp::failed_Menu() {
    Click();
    if (auto* loader = ComponentOf<LevelLoad>(_mapSceneManager))
        loader->LoadLevel();
    else if (stageList)
        stageList->Open(failedPanel);
}

// Reverses Alternatif_RealButton1::Menu_Button, which stops the zoom, forbids drawing, hides the
// bar and _MoveSlowly and dims the icons. A step added to one needs its counterpart in the other.
// pause_Restart passes false for allowDraw, so drawing is not switched on for the moment before
// the stage opens again.
void Alternatif_CanvasDisp::ResumeCommon(bool allowDraw) {
    ShowObject(_pauseDisplay, false);
    ShowObject(_realButton1, true);
    if (_changeColor) {
        _changeColor->IncreaseMaterial();
        _changeColor->IncreaseColor1();
        _changeColor->IncreaseColor2();
    }
    Click();
    if (_buttonMaterial) _buttonMaterial->interactable = true;
    if (_changeColor) _changeColor->IncreaseAnimMaterial();
    if (_PersPanScript) _PersPanScript->ZoomStart();
    if (allowDraw && _bridgeSetupScript) _bridgeSetupScript->AllowDraw();
    if (_audioScript) _audioScript->UpdateVolume();
    ShowObject(_MoveSlowly, true);
}

void Alternatif_CanvasDisp::pause_Resume() {
    ResumeCommon(true);
}

void Alternatif_CanvasDisp::pause_Restart() {
    ResumeCommon(false);
    RestartStage();
}

// Leaving through the stage loader also calls CountadsRate; going to the stage list does not. The
// volume is updated either way.
void Alternatif_CanvasDisp::pause_Menu() {
    if (auto* loader = ComponentOf<LevelLoad>(_mapSceneManager)) {
        loader->LoadLevel();
        if (auto* rating = ComponentOf<CountAdsRate>(_mapSceneManager)) rating->CountadsRate();
    } else if (stageList) {
        stageList->Open(_pauseDisplay);
    }
    if (_audioScript) _audioScript->UpdateVolume();
}

void Alternatif_CanvasDisp::finish_Share() {
    Click();
    ShareButton* share = _ShareScript.get();
    if (!share) {
        if (Toast* toast = Toast::Current()) toast->Show(Tr("No picture to save"));
        return;
    }
    // The stage code and the callback are set on every press and before ClickShare, so the result
    // is reported for the stage that is open now.
    share->stageCode = StageCode();
    // The callback holds a Ref instead of a bare this and tests it before use, for an answer that
    // arrives after this component is gone.
    Ref<Alternatif_CanvasDisp> self(this);
    share->onShared = [self](const ShareButton::Shared& r) {
        if (self) self->Shared(r);
    };
    share->ClickShare();
}

// Receives the outcome from ShareButton. A failure returns before sharedFile_ changes, so
// LastSharedFile and finish_OpenFolder still refer to the last picture that was saved.
void Alternatif_CanvasDisp::Shared(const ShareButton::Shared& r) {
    Toast* toast = Toast::Current();
    if (!r.saved) {
        Log::Warning("The picture could not be saved: " + r.error);
        if (toast) toast->Show(Tr("The picture could not be saved: see the log"));
        return;
    }
    sharedFile_ = r.file.string();
    ShowObject(openFolderButton, true);
    // The folder as the player knows it: under the home folder, from "~".
    std::string where = r.file.parent_path().string();
    // Only an absolute HOME is used. The size and slash tests make sure that a whole folder name
    // matched: with HOME at /home/me, /home/me/Pictures becomes ~/Pictures, while
    // /home/me2/Pictures has a 2 where the slash should be and stays as it is.
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        const std::string h = std::filesystem::path(home).lexically_normal().string();
        if (where.size() > h.size() && where.compare(0, h.size(), h) == 0 && where[h.size()] == '/')
            where = "~" + where.substr(h.size());
    }
    if (toast)
        toast->Show(r.onClipboard ? Tr("Picture saved in {0}; the invitation is on the clipboard", where)
                                  : Tr("Picture saved in {0}", where));
}

void Alternatif_CanvasDisp::finish_OpenFolder() {
    Click();
    // The folder of the last saved picture wins; ShareFolder is asked only while nothing has been
    // saved.
    const std::filesystem::path dir =
        sharedFile_.empty() ? ShareButton::ShareFolder() : std::filesystem::path(sharedFile_).parent_path();
    std::string error;
    if (!OpenExternal(dir.string(), &error)) {
        Log::Warning("The pictures folder could not be opened: " + error);
        if (Toast* toast = Toast::Current()) toast->Show(Tr("The folder could not be opened: see the log"));
    }
}

void Alternatif_CanvasDisp::finish_Next() {
    Click();
    // The stage loader goes on to the next stage of the map (or the one the map browser chose).
    if (auto* nav = ComponentOf<NewScriptBackNext>(finishPanel)) {
        nav->CountFinish();
        nav->NextSceneAds();
        return;
    }
    // Without that component the next code comes from NextStageCode. An empty one means there is
    // no stage to go on to, and the player gets the map instead.
    const std::string next = NextStageCode(StageCode());
    if (next.empty()) {
        finish_Map();
        return;
    }
    // The label changes before OpenStage and is put back if opening fails, so the button doesn't
    // go on announcing a stage that isn't coming.
    if (nextLabel) nextLabel->text = Tr("Preparing Next Stage");
    if (!OpenStage(next)) {
        if (nextLabel) nextLabel->text = Tr("Next Stage");
        if (Toast* toast = Toast::Current()) toast->Show(Tr("This stage could not be opened: see the log"));
    }
}

void Alternatif_CanvasDisp::finish_Back() {
    Click();
    if (_lerper2Script) {
        _lerper2Script->FinishDisp = false;
        _lerper2Script->FinishDisp2 = false;
    }
    ShowObject(finishPanel, false);
    BackToBuildingSequence();
    // The vehicles may finish again once they are back at their start.
    Invoke(
        [] {
            // The vehicles are looked up when the second is over, not when the button is pressed,
            // so the loop meets those that exist by then. The lambda captures nothing and so
            // doesn't depend on this component.
            for (NewPower* p : FindObjectsOfType<NewPower>(true)) p->OffFinish2();
        },
        1.0f);
}

void Alternatif_CanvasDisp::finish_Map() {
    Click();
    if (auto* browser = ComponentOf<InstantiateNMap_prefab>(ChildOf(GameObject::Find("D_CanvasDisp"), 7))) {
        // Set before OpenMap, so the browser already knows which panel it lies over when it opens.
        browser->over = finishPanel;
        browser->OpenMap();
    } else if (stageList)
        stageList->Open(finishPanel);
}

// Counts the pause panel along with the two results. A panel that was never found adds nothing.
int Alternatif_CanvasDisp::ResultPanelsShown() const {
    int n = 0;
    for (GameObject* p : {_pauseDisplay.get(), failedPanel.get(), finishPanel.get()})
        if (p && p->ActiveSelf()) ++n;
    return n;
}

// The order matters. Panels that don't belong to the present state go first, then the outcome
// settles between failure and finish, and only then are the pause panel, the confirm panel and the
// warning judged, because they depend on what is left.
void Alternatif_CanvasDisp::Update() {
    BridgeSetup* s = _bridgeSetupScript;
    // OnOff2 is true during a run. A missing BridgeSetup counts as building.
    const bool building = !s || !s->OnOff2;
    const bool listOpen = stageList && stageList->IsOpen();
    // With the stage list open while building, this step leaves the panels alone, since
    // failed_Menu and finish_Map open the list from one of them. A replay being watched hides both
    // in any case.
    if ((building && !listOpen) || progress::watchingReplay) {
        // The run's panels belong to the run.
        ShowObject(failedPanel, false);
        ShowObject(finishPanel, false);
    }
    if (!building) {
        const RunResult result = CurrentRunResult();
        if (result == RunResult::Passed) ShowObject(failedPanel, false);
        if (result == RunResult::Failed) ShowObject(finishPanel, false);
        // Both can still be up when the outcome is neither Passed nor Failed; the finish panel
        // then wins.
        if (failedPanel && finishPanel && failedPanel->ActiveSelf() && finishPanel->ActiveSelf())
            ShowObject(failedPanel, false);
    }
    // Read after the hiding above, so a panel closed a moment ago no longer counts.
    const bool result =
        (failedPanel && failedPanel->ActiveSelf()) || (finishPanel && finishPanel->ActiveSelf());
    if (result) {
        ShowObject(_pauseDisplay, false);
        ShowObject(confirmPanel, false);
    }
    const bool anyPanel = result || listOpen || (_pauseDisplay && _pauseDisplay->ActiveSelf()) ||
                          (confirmPanel && confirmPanel->ActiveSelf());
    if (anyPanel) ShowObject(warning, false);
    // The best stars saved for the stage, as the finish panel shows them.
    if (finishPanel && finishPanel->ActiveSelf() && bestStars)
        if (auto* score = ComponentOf<ScoreManager>(_mapSceneManager)) {
            // A negative SavedStar is shown as no stars: -1 becomes 0, 2 stays 2. This runs each
            // frame while the panel is up, so a score saved after it opened still appears.
            bestStars->ScoreIcon = std::max(score->SavedStar, 0);
            bestStars->UpdataScore();
        }
}

}  // namespace sw
