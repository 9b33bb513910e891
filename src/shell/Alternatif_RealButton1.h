#pragma once
// The building bar: pause, grid, brightness, hint, undo and play. Its partners are wired when
// the stage is built (or found by name when it starts), so no button is dead at any moment.

#include "engine/core/Engine.h"

namespace sw {

class AudioManager;
class PerspectivePan;
class BridgeSetup;
class CanvasGrid;
class CanvasControl;
class Lerper2;
class ByPass_MoveSlowly;
class ChangeColor;
class MoveParents;
class SingleBarHint;

class Alternatif_RealButton1 : public Component {
  public:
    Ref<GameObject> _audio, _pauseDisplay, _mainCamera, _bridgeSetup, _GridObject, _PanelBlack, _UIsetup,
        _MoveSlowly, BlockButton;
    Ref<AudioManager> _audioScript;
    Ref<PerspectivePan> _PersPanScript;
    Ref<BridgeSetup> _bridgeSetupScript;
    Ref<CanvasGrid> _canvasGrid;
    Ref<CanvasControl> _canvasControlScriptt;
    Ref<MoveParents> _moveParentScript;  // brings the hint scene's bridge into the stage
    Ref<Lerper2> _lerper2Script;
    Ref<Component> _GoHintPrefabScript;
    Ref<ByPass_MoveSlowly> _byPassMove;
    Ref<SingleBarHint> hintToggle;  // shows and hides the hint's see-through bridge
    Ref<GameObject> _realButton1;   // the bar itself: hidden while the pause panel is up
    Ref<ChangeColor> _changeColor;  // dims the panels' icons behind the pause panel
    // Pulses on the hint button after every second failed run (the failure count the hint
    // reminder keeps), until the player looks at the hint.
    Ref<GameObject> hintPulse;

    void Menu_Button();
    void Grid_Button();
    void Brightness_Button();
    void hint_Button();
    void Undo_Button();
    void Play_Button();
    void OffDrag();
    // The hint's bridge is on screen.
    bool HintShown() const;

    void Start() override;
    void Update() override;

  private:
    void Click();
    int remindAt_ = 0;         // the failure count the reminder last saw
    bool remindSeen_ = false;  // the hint was looked at since
};

}  // namespace sw
