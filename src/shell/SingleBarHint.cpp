/*
 * Turns a count of presses into what is shown: Call and AdsFinished add to it, and Update applies
 * its parity each frame.
 */
#include "shell/SingleBarHint.h"

#include "engine/core/Hierarchy.h"
#include "engine/ui/Button.h"
#include "presentation/ColorLerp.h"
#include "presentation/MoveSlowly.h"
#include "stage/BridgeSetup.h"

namespace sw {

void SingleBarHint::Start() {
    if (!HintDisp) HintDisp = ChildOf(GameObject::Find("D_CanvasDisp"), 5);
    // Searched under HintDisp, so that reference has to be filled first.
    if (!CloseButton) CloseButton = ComponentOf<Button>(ChildOf(HintDisp, 0));
    if (!HintObject)
        if (auto* pulse = FindObjectOfType<ColorLerp>(true)) HintObject = pulse->gameObject;
    if (!setup) setup = FindObjectOfType<BridgeSetup>();
}

void SingleBarHint::Call() {
    AdmobApproved = true;
    Check += 1;
    if (_moveSLowly) _moveSLowly->ActiveMoveSlowly();
}

void SingleBarHint::AdsFinished() {
    Check += 1;
    AdmobApproved = true;
    ShowObject(HintDisp, false);
    if (CloseButton) CloseButton->onClick.Invoke();
}

bool SingleBarHint::Shown() const {
    return HintObject && HintObject->ActiveInHierarchy();
}

void SingleBarHint::Update() {
    const bool odd = static_cast<long long>(Check) % 2 == 1;
    Active = odd;
    ShowObject(Bar, odd);
    // Worked out anew each frame, so a hint hidden while OnOff2 is set comes back afterwards
    // without another press.
    ShowObject(HintObject, odd && !(setup && setup->OnOff2));
}

}  // namespace sw
