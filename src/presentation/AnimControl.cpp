#include "presentation/AnimControl.h"

#include "engine/ui/CanvasGroup.h"

namespace sw {

void AnimControl::Start() {
    Panel = GameObject::Find("4N_PanelBlack");
    PlayClip(false);
}

void AnimControl::PlayClip(bool second) {
    // Asking for the clip that is playing lets it run on; another one starts from its beginning.
    if (second == playingSecond_ && elapsed_ > 0) return;
    playingSecond_ = second;
    elapsed_ = 0;
}

float AnimControl::NormalizedTime() const {
    float length = CurrentClip().seconds;
    return length > 0 ? elapsed_ / length : 2.0f;
}

void AnimControl::Update() {
    elapsed_ += Time::deltaTime;
    const float t = NormalizedTime();
    if (t > 1) {
        Finished3 = false;
        Finished = true;
    }
    OnPlay = t > 1 && !Reversed && ToAnimPasif;
    if (t > 0.5f && t < 1) Finished3 = true;
    if (Reversed && Finished) Finished2 = true;
    // A panel without a fade of its own is fully shown.
    auto* group = Panel ? Panel->GetComponent<CanvasGroup>() : nullptr;
    float opacity = group ? group->alpha : 1.0f;
    if (opacity > 0.35f && !Reversed) {
        ToAnimPasif = true;
        PlayClip(false);
    }
}

void AnimControl::Reverse() {
    // The return clip's end no longer holds; left set until the next frame, a flight that
    // starts in this frame would take the return for done and land at once.
    OnPlay = false;
    ToAnimPasif = false;
    Reversed = true;
    Finished = false;
    PlayClip(true);
}

void AnimControl::Play() {
    Finished2 = false;
    Reversed = false;
    // The return clip plays from its start even when the run-start clip never ran (a run begun
    // without the Play control): otherwise its old end would count as this return's.
    OnPlay = false;
    playingSecond_ = false;
    elapsed_ = 0;
}

}  // namespace sw
