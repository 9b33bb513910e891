#pragma once
// The sliding tool panel. The first three objects tagged "UIslow" slide smoothly (one shared
// smoothing velocity) towards TargetCurrent, the raised (target1) or lowered (target2) place,
// and Set_UI follows them; once the first is closer than 11 units the slide ends, the component
// disables itself and the panel's controls are shown for where it came to rest. The controls
// set the flags and enable the component again for the next slide.
//
// Interface objects slide by their RectTransform's anchoredPosition (canvas units), others by
// their local position; a target and the objects it moves share one parent frame.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class MoveSlowly : public Component {
  public:
    bool Active = false;        // the panel is to be raised
    bool ActiveDelete = false;  // delete mode is on
    Ref<GameObject> TargetCurrent;
    std::vector<Ref<GameObject>> BaseCurrent;  // the objects tagged "UIslow"
    Ref<GameObject> target1;                   // raised: child 1 of child 0 of "6N_UIsetup"
    Ref<GameObject> target2;                   // lowered: child 2 of child 0 of "6N_UIsetup"
    float smoothTime = 0.3f;
    Vec3 velocity;
    float Distance = 0;
    bool BlockDelete = false;  // at rest in the lowered, non-delete layout
    float BasePos = 0;
    Ref<GameObject> Button1, Button2, ButtonDelete1, ButtonDelete2, RealButtonDelete1, RealButtonDelete2,
        PanelDisp, DragIcon;
    Ref<GameObject> _UIsetup;
    Ref<GameObject> Set_UI;  // follows the sliding objects
    Ref<Component> FPS_Control;
    bool isTutorial = false;

    void MoveUp();
    void MoveDown();
    void MoveUpDelete();
    void MoveDownDelete();
    void EnableActiveDelete() { BlockDelete = true; }

    // True while a slide runs (what the frame-rate policy reads as _MoveSlowlyTransisi).
    bool Transit() const { return transit_; }
    // How many slides have ended.
    int Arrivals() const { return arrivals_; }

    // Where an object sits for the slide (anchoredPosition or local position), and the reverse.
    static Vec3 SlidePosition(const GameObject* go);
    static void SetSlidePosition(GameObject* go, Vec3 p);

    void Start() override;
    void FixedUpdate() override;

  private:
    void Arrive();
    void TellFrameRate();
    bool transit_ = false;
    int arrivals_ = 0;
};

// Hides the panel object move_Slowly 0.1 s after StartCroutine, shows it 0.12 s after
// ActiveMoveSlowly (the hint button hands it the tool panel).
class ByPass_MoveSlowly : public Component {
  public:
    Ref<GameObject> move_Slowly;

    void StartCroutine();
    void ActiveMoveSlowly();
};

}  // namespace sw
