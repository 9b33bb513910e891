#pragma once
// The pause, failure and finish panels (children 2, 1 and 3 of "D_CanvasDisp") and their
// buttons. It also keeps the panels honest every frame: none of the run's result panels while
// building, exactly one result panel in a run (the first outcome of the run decides which),
// no pause panel over a result, and no cost warning over any panel.
//
// Until the menu and its stage loader exist, "menu" and the map browser open the stage list
// and "next" opens the next stage that has a stage file; "share" saves the finish picture into
// the data folder.

#include <string>

#include "engine/core/Engine.h"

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
class ShareButton;
class StageListPanel;
class ToolPanel;
class HintGhost;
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
    Ref<StageListPanel> stageList;
    Ref<ToolPanel> tools;
    Ref<HintGhost> hintStandIn;
    Ref<Text> nextLabel;
    Ref<ScoreIconManager> bestStars;

    void failed_Resume();
    void failed_Restart();
    void failed_Hint();
    void failed_Menu();
    void pause_Resume();
    void pause_Restart();
    void pause_Menu();
    void finish_Share();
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
    void ResumeCommon(bool allowDraw);
    std::string sharedFile_;
};

}  // namespace sw
