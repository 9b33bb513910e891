/*
 * Raises a canvas group's opacity with elapsed game time, then rests until lerpCanvas sets that
 * time back to zero.
 */
#include "presentation/UICorrection.h"

#include "engine/ui/CanvasGroup.h"

namespace sw {

void UICorrection::Start() {
    BaseCurrent = GameObject::FindWithTag("UIslow");
    Canvas2 = GameObject::Find("CanvasButton2");
    Real2 = GameObject::Find("RealButton2");
}

void UICorrection::Update() {
    // A length of 0 returns here, so the division below never sees it.
    if (timeElapsed >= time) return;
    lerpvalue = Mathf::Clamp01(timeElapsed / time);
    if (canvas) canvas->alpha = lerpvalue;
    timeElapsed += Time::deltaTime;
}

void UICorrection::lerpCanvas() {
    lerpvalue = 0;
    timeElapsed = 0;
}

void UICorrection::ClearAlphaCanvas() { lerpvalue = 0; }

}  // namespace sw
