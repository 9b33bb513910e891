/*
 * Fades panels in and out on flags read from the animation and stage controllers. Each Update
 * begins a fade only while none is running, then lets StepFade advance it. Beginning a fade clears
 * its arming flag, so a condition that stays true cannot restart it. The end of a fade, or the
 * opacity it leaves, arms what may come next.
 */
#include "camera/Lerper.h"

#include "engine/ui/CanvasGroup.h"
#include "presentation/AnimControl.h"
#include "stage/BridgeSetup.h"

namespace sw {

// ---------------------------------------------------------------- shared

void FadeBase::Awake() {
    startTime = static_cast<float>(Time::time);
    totalDistance = endPos - startPos;
}

float FadeBase::Alpha() const {
    auto* group = ComponentOf<CanvasGroup>(Panel);
    return group ? group->alpha : 1.0f;
}

void FadeBase::SetAlpha(float a) {
    if (auto* group = ComponentOf<CanvasGroup>(Panel)) group->alpha = a;
}

void FadeBase::Begin(int direction) {
    fading_ = direction;
    currentTime = 0;
}

bool FadeBase::StepFade() {
    if (fading_ == 0) return false;
    const float a = fading_ > 0 ? startPos : endPos, b = fading_ > 0 ? endPos : startPos;
    // A timeToMove of zero or less finishes on the first step. Otherwise 0.5 s of 2 s gives t =
    // 0.25, so a backward fade from 1 to 0 shows 0.75.
    const float t = timeToMove > 0 ? Mathf::Clamp01(currentTime / timeToMove) : 1.0f;
    SetAlpha(a + t * (b - a));
    // Time advances after the opacity is set, so the first frame shows the exact start value.
    currentTime += Time::deltaTime;
    if (t < 1) return false;
    currentTime = 0;
    fading_ = 0;
    return true;
}

// ---------------------------------------------------------------- Lerper, SecondLerper

void Lerper::Start() {
    if (!AnimTarget) AnimTarget = GameObject::Find("AnimPlay");
    change = ComponentOf<AnimControl>(AnimTarget);
}

void Lerper::MovingOn() {
    currentTime = 0;
    moving = true;
}

void Lerper::Update() {
    if (!change) return;
    if (change->Finished2) {
        // Drops a running fade but leaves moving and moving1 alone, so an armed fade can still
        // begin later.
        fading_ = 0;
        SetAlpha(0);
        return;
    }
    if (fading_ == 0 && change->Finished3) {
        if (moving) {
            moving = false;
            Begin(1);
        } else if (moving1) {
            moving1 = false;
            Begin(-1);
        }
    }
    // Saved first because StepFade clears fading_ in the frame the fade ends.
    const int direction = fading_;
    if (StepFade() && direction > 0) moving1 = true;
}

// ---------------------------------------------------------------- LerpNew1

void LerpNew1::Start() {
    AnimTarget = GameObject::Find("AnimPlay");
    change = ComponentOf<AnimControl>(AnimTarget);
}

void LerpNew1::Update() {
    if (!change) return;
    if (fading_ == 0) {
        if (change->Finished2 && moving) {
            moving = false;
            Begin(1);
        } else if (!change->Finished2 && moving1) {
            moving1 = false;
            Begin(-1);
        }
    }
    const int direction = fading_;
    // Whichever direction just ended arms the opposite one, so the fades alternate.
    if (StepFade()) (direction > 0 ? moving1 : moving) = true;
}

// ---------------------------------------------------------------- Lerper3

void Lerper3::Start() {
    if (!change) change = FindObjectOfType<BridgeSetup>();
}

void Lerper3::Update() {
    if (!change) return;
    const bool run = change->OnOff2;
    if (!run) {
        Delay = false;
        waiting_ = false;
    } else if (!Delay && !waiting_) {
        waiting_ = true;
        Ref<Lerper3> self(this);
        Invoke(
            [self] {
                // Checked again because the run may have ended during the second's wait.
                if (self && self->change && self->change->OnOff2) self->Delay = true;
            },
            1.0f);
    }
    if (fading_ == 0) {
        if (!run && moving) {
            moving = false;
            Begin(1);
        } else if (run && Delay && moving1) {
            moving1 = false;
            Begin(-1);
        }
    }
    StepFade();
    // Arms from the opacity, not from StepFade's result, so a panel that has never faded is armed
    // too.
    if (fading_ == 0) (Alpha() != startPos ? moving1 : moving) = true;
}

// ---------------------------------------------------------------- LerperDraw

void LerperDraw::Start() {
    if (!change) change = FindObjectOfType<BridgeSetup>();
}

void LerperDraw::Update() {
    if (!change) return;
    const bool run = change->OnOff2;
    if (run) {
        Delay = false;
        waiting_ = false;
    } else if (!waiting_) {
        // Stays set until the next run, so each return to building schedules one wait.
        waiting_ = true;
        Ref<LerperDraw> self(this);
        Invoke(
            [self] {
                if (self && self->change && !self->change->OnOff2) self->Delay = true;
            },
            1.0f);
    }
    if (fading_ == 0) {
        if (run && moving) {
            moving = false;
            Begin(1);
        } else if (!run && Delay && moving1) {
            moving1 = false;
            // Used up here, allowing one backward fade per return.
            Delay = false;
            Begin(-1);
        }
    }
    // After its first fade the panel only ever fades out.
    if (StepFade()) endPos = 0;
    // The exact comparison works because a last step towards 0 computes a + (0 - a).
    if (Alpha() == 0) {
        moving = false;
        if (run)
            for (GameObject* o : {Object1.get(), Object2.get(), Object3.get(), Object4.get(), Object5.get()})
                if (o) o->SetActive(false);
    }
    // Unlike Lerper3, a panel resting at startPos arms nothing here.
    if (fading_ == 0 && Alpha() != startPos) moving1 = true;
}

}  // namespace sw
