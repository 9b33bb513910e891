/*
 * Two components tie the failure panel to the hint. One waits for the hint button to exist and
 * then presses it through its click event, unless the hint is already on. The other reads the
 * failure count whenever it is enabled, and either shows its two graphics and starts a timed fade
 * or hides them at full alpha. A coroutine only sets a flag; the alpha itself moves in Update.
 */
#include "shell/HintRemind.h"

#include <algorithm>

#include "engine/core/Hierarchy.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "shell/SingleBarHint.h"
#include "stage/BridgeSetup.h"

namespace sw {

void HintFailed::Start() {
    if (!HintDisp) HintDisp = ChildOf(gameObject, 5);
}

void HintFailed::CallHint() {
    StartCoroutine(WaitForTarget(), "WaitForTarget");
}

Routine HintFailed::WaitForTarget() {
    while (!HintTarget) co_await NextFrame{};
    // Tested after the wait, so the hint's state at the moment of the press decides.
    if (toggle && toggle->Active) co_return;
    HintTarget->onClick.Invoke();
}

void HintRemind::Start() {
    if (!setup) setup = ComponentOf<BridgeSetup>(GameObject::Find("BridgeSetup"));
}

void HintRemind::OnEnable() {
    // Looks the setup up without relying on Start, as the reference may still be empty here.
    BridgeSetup* s = setup ? setup.get() : ComponentOf<BridgeSetup>(GameObject::Find("BridgeSetup"));
    if (s && s->HintRemindInt == 2) {
        for (Graphic* g : {Child1.get(), Child2.get()})
            if (g) g->gameObject->SetActive(true);
        StartCoroutine(WaitFade(), "WaitFade");
    } else {
        ResetHint();
    }
}

void HintRemind::ResetHint() {
    for (Graphic* g : {Child1.get(), Child2.get()})
        if (g) g->gameObject->SetActive(false);
    FadeOut = false;
    fading_ = false;
    SetAlpha(1);
}

Routine HintRemind::WaitFade() {
    co_await WaitForSeconds{3};
    FadeOut = true;
}

float HintRemind::Alpha() const {
    if (Child2) return Child2->color.a;
    return Child1 ? Child1->color.a : 0;
}

void HintRemind::SetAlpha(float a) {
    for (Graphic* g : {Child1.get(), Child2.get()})
        if (g) g->color = Color(1, 1, 1, a);
}

// Each fade begins at the current alpha, so a change of direction never jumps. F is tested last
// and therefore wins over FadeOut within the same frame.
void HintRemind::Update() {
    auto start = [this](float target) {
        from_ = Alpha();
        to_ = target;
        length_ = 1;
        t_ = 0;
        fading_ = true;
    };
    if (FadeOut) start(0);
    if (Input::GetKeyUp(KeyCode::F)) start(1);
    if (!fading_) return;
    t_ += Time::deltaTime / length_;
    SetAlpha(from_ + std::clamp(t_, 0.0f, 1.0f) * (to_ - from_));
    if (t_ >= 1) fading_ = false;
}

}  // namespace sw
