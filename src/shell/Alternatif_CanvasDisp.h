#pragma once
// The pause, failure and finish panels (children 2, 1 and 3 of "D_CanvasDisp") and their
// buttons. It also keeps the panels honest every frame: none of the run's result panels while
// building, exactly one result panel in a run (the first outcome of the run decides which),
// no pause panel over a result, and no cost warning over any panel.
//
// Without the menu's stage loader, "menu" and the map browser open the stage list and "next"
// opens the next stage that has a stage file.

#include <string>

#include "engine/core/Engine.h"
#include "sharing/ShareButton.h"

namespace sw {

class AudioManager;
class PerspectivePan;
class BridgeSetup;
class CanvasControl;
class Lerper2;
class Lerper;
class AnimControl;
class OnOffAnimControl;
class BridgeBuilderGUI;
class ChangeColor;
class Button;
class StageListPanel;
class ToolPanel;
class Alternatif_RealButton1;
class Text;
class ScoreIconManager;
class ScoreManager;

class Alternatif_CanvasDisp : public Component {
  public:
    Ref<GameObject> _audio, _pauseDisplay, _mainCamera, _bridgeSetup, _PanelBlack, _animObject, _canvasButton,
        _realButton2, _mapSceneManager, _realButton1, _materialObj, _MoveSlowly;
    Ref<AudioManager> _audioScript;
    Ref<PerspectivePan> _PersPanScript;
    Ref<BridgeSetup> _bridgeSetupScript;
    Ref<CanvasControl> _canvasControlScriptt;
    Ref<Lerper2> _lerper2Script;
    Ref<AnimControl> _animControlScript;
    Ref<Lerper> _lerper1Script;
    Ref<OnOffAnimControl> _onOffAnimScript;
    Ref<BridgeBuilderGUI> _GUIbuilderScript;
    Ref<Component> _leveLoadScript;  // the stage loader, once the menu exists
    Ref<ChangeColor> _changeColor;
    Ref<Button> _buttonMaterial;
    Ref<Component> _countAdsRateScript;
    Ref<ShareButton> _ShareScript;

    // The panels and what they show.
    Ref<GameObject> failedPanel, finishPanel, confirmPanel, warning;
    Ref<GameObject> openFolderButton;  // on the finish panel, once a picture is saved
    Ref<StageListPanel> stageList;
    Ref<ToolPanel> tools;
    Ref<Alternatif_RealButton1> buildingBar;  // its hint button
    Ref<Text> nextLabel;
    Ref<ScoreIconManager> bestStars;

    void failed_Resume();
    void failed_Restart();
    void failed_Hint();
    void failed_Menu();
    void pause_Resume();
    void pause_Restart();
    void pause_Menu();
    // Saves a fresh picture in the pictures folder and puts the invitation on the clipboard.
    void finish_Share();
    // Opens the folder the pictures go to.
    void finish_OpenFolder();
    // The finish panel's navigation: the next stage, back to the bridge, the stage list.
    void finish_Next();
    void finish_Back();
    void finish_Map();

    // The result panels on screen now (the tests' "exactly one").
    int ResultPanelsShown() const;
    std::string StageCode() const;
    // Where the last shared picture went (empty before any).
    const std::string& LastSharedFile() const { return sharedFile_; }

    void Start() override;
    void Update() override;

  private:
    void Click();
    void BackToBuildingSequence();
    void RestartStage();
    void Shared(const ShareButton::Shared& r);
    void ResumeCommon(bool allowDraw);
    std::string sharedFile_;
};

}  // namespace sw
