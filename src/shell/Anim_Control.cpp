/*
 * Moves the tutorial on by counting beams. WaitFind stores the number of children of
 * BridgeBeamsContainer in Current_TutorialCount, and FirstComplete and MaterialOK choose which
 * change method turns that count into an animation value and a text index.
 */
#include "shell/Anim_Control.h"

#include "shell/Text_Tutorial_Control.h"
#include "stage/SnapTutorControl.h"

namespace sw {

void Anim_Control::Awake() {
    if (!SnapControl) SnapControl = GetComponent<SnapTutorControl>();
    if (!TextTutor) TextTutor = GetComponent<Text_Tutorial_Control>();
}

void Anim_Control::SetAnim(int value) { changeAnim_ = value; }

void Anim_Control::ShowText(int index) {
    shownText_ = index;
    if (TextTutor) TextTutor->ChangeText(index);
}

void Anim_Control::changeFirst() {
    SetAnim(1);
    if (SnapControl) {
        SnapControl->UnlockSnap1();
        SnapControl->UnlockAnchor1();
    }
}

void Anim_Control::changeAnimation() {
    SetAnim(Current_TutorialCount + 1);
    ShowText(Current_TutorialCount);
}

// The offsets pick a separate range of steps: with 2 beams this gives animation 12 and text 8,
// where changeSteel gives 13 and 10.
void Anim_Control::changeBackFirst() {
    SetAnim(Current_TutorialCount + 10);
    ShowText(Current_TutorialCount + 6);
}

void Anim_Control::changeSteel() {
    SetAnim(Current_TutorialCount + 11);
    ShowText(Current_TutorialCount + 8);
}

void Anim_Control::changeAnimationDelete() { SetAnim(4); }

void Anim_Control::StartWaitFind() { StartCoroutine(WaitFind(), "WaitFind"); }

Routine Anim_Control::WaitFind() {
    // The count is taken 0.2 seconds later, so a beam that joins the container in that time is
    // included.
    co_await WaitForSeconds{0.2f};
    GameObject* beams = GameObject::Find("BridgeBeamsContainer");
    ChildCount = beams ? beams->transform.ChildCount() : 0;
    Current_TutorialCount = ChildCount;
    if (!FirstComplete)
        changeAnimation();
    else if (MaterialOK)
        changeSteel();
    else
        changeBackFirst();
    ++waitFinds_;
}

}  // namespace sw
