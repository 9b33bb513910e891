#pragma once
// The first-stage tutorial's step controller on "Tutorial_Control". After each beam release the
// stage controller starts WaitFind, which counts the placed beams and moves the tutorial on.
// Each step sets the value the tutorial animation plays ("ChangeAnim") and the instruction text
// shown (through the Text_Tutorial_Control beside it); the animator that plays the step comes
// with the tutorial screens.

#include "engine/core/Engine.h"

namespace sw {

class SnapTutorControl;
class Text_Tutorial_Control;

class Anim_Control : public Component {
public:
    Ref<Component> Anim_;  // the tutorial's animator
    Ref<SnapTutorControl> SnapControl;
    Ref<Text_Tutorial_Control> TextTutor;
    int ChildCount = 0;
    int Current_TutorialCount = 0;
    bool FirstComplete = false;
    bool MaterialOK = false;

    void changeFirst();
    void changeAnimation();
    void changeBackFirst();
    void changeSteel();
    void changeAnimationDelete();
    // The beam-release step (the tutorial's own buttons call it; the stage controller starts
    // the same routine directly).
    void mouseRelease() { StartWaitFind(); }
    void StartWaitFind();
    Routine WaitFind();

    // What the tutorial was last told: the animator's "ChangeAnim" value and the instruction
    // text shown (-1 before any), and how many times WaitFind has finished.
    int ChangeAnim() const { return changeAnim_; }
    int ShownText() const { return shownText_; }
    int WaitFindCount() const { return waitFinds_; }

    void Awake() override;

private:
    void SetAnim(int value);
    void ShowText(int index);
    int changeAnim_ = 0;
    int shownText_ = -1;
    int waitFinds_ = 0;
};

}  // namespace sw
